#include "core/MarketNotification.h"

#include <utility>
#include <vector>

void MarketNotification::AddEvent(const std::string& key, Callback callback) {
    notices[key] = std::move(callback);
}

void MarketNotification::RemoveEvent(const std::string& key) {
    notices.erase(key);
}

void MarketNotification::SendMoneyNotice(double money) {
    // The listeners of this moment, looked up again before each call: a callback may change the registry.
    std::vector<std::string> keys;
    keys.reserve(notices.size());
    for (const auto& entry : notices)
        keys.push_back(entry.first);
    for (const std::string& key : keys) {
        const auto found = notices.find(key);
        if (found == notices.end() || !found->second) continue;
        // A copy, so that a listener that removes or replaces itself does not destroy the call it is in.
        const Callback callback = found->second;
        callback(money);
    }
}
