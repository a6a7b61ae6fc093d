#pragma once

#include <string>
#include <string_view>

// Logs a failure that keeps coming back without flooding the log: a full disk fails every
// save, minute after minute. The first failure is logged in full; the same failure again is
// logged at the 2nd, 4th, 8th, ... time in a row with its count; a different failure is
// logged at once, and the first success after failures says that the trouble is over.
class RepeatedFailureLog {
public:
    // `subject` names what fails and recovers in the messages ("saving").
    explicit RepeatedFailureLog(std::string subject) : _subject(std::move(subject)) {}

    // One more failure with this message.
    void Failed(const std::string& message);
    // The operation worked; logs the recovery when it had been failing.
    void Succeeded();

private:
    std::string _subject;
    std::string _lastMessage;
    int _repeats = 0;
    int _failuresInARow = 0;
};
