#pragma once

#include <functional>
#include <map>
#include <string>

// The money-change notices: whoever must follow what the player can afford (the quick-jump tags, the tips
// over the world, the office's building tab) registers a callback under its own key, and the market sends
// the new amount after every change of the money. A listener may add or remove listeners, itself included,
// while it is called: a removed one is not called again, an added one hears from the next notice on.
class MarketNotification {
public:
    // What a listener hears: the money after the change.
    using Callback = std::function<void(double money)>;

    // Registers `callback` under `key`, replacing the one registered there before.
    void AddEvent(const std::string& key, Callback callback);
    // Forgets the callback under `key`; nothing happens when there is none.
    void RemoveEvent(const std::string& key);
    // Calls every registered callback with `money`, in key order.
    void SendMoneyNotice(double money);

    // Listener key to callback.
    std::map<std::string, Callback> notices;
};
