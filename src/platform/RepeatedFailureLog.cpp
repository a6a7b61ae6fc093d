/*
 * Thins out repeated error messages by counting identical ones in a row, until a success resets
 * the counts.
 */
#include "platform/RepeatedFailureLog.h"

#include "platform/Log.h"

namespace {

bool IsPowerOfTwo(int count) {
    return count > 0 && (count & (count - 1)) == 0;
}

} // namespace

void RepeatedFailureLog::Failed(const std::string& message) {
    // Counts across different messages, while _repeats restarts with each new one: after A, A, B
    // they are 3 and 1.
    ++_failuresInARow;
    if (message != _lastMessage) {
        _lastMessage = message;
        _repeats = 1;
        Log::Error(message);
        return;
    }
    ++_repeats;
    if (IsPowerOfTwo(_repeats)) Log::Error(message, " (", _repeats, " times in a row)");
}

void RepeatedFailureLog::Succeeded() {
    if (_failuresInARow > 0)
        Log::Info(_subject, " works again after ", _failuresInARow, " failures in a row");
    _failuresInARow = 0;
    _repeats = 0;
    _lastMessage.clear();
}
