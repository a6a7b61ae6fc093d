#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// The listeners of one interface event (a click, a value change, a gesture). Adding one
// returns an id, and the id is what removes it again, since functions cannot be compared.
// A listener linked to an object's lifetime token goes quiet once the object is gone, so a
// destroyed menu never hears a click meant for it.
//
// Listeners may add and remove listeners while the event runs: one removed meanwhile is not
// called any more, one added is called from the next Invoke on.
template <class... Args>
class UiEvent {
public:
    using ListenerId = int;

    ListenerId AddListener(std::function<void(Args...)> listener) {
        _entries.push_back({_nextId, std::move(listener), {}, false});
        return _nextId++;
    }
    // A listener that is dropped once `link` has expired.
    ListenerId AddListener(std::function<void(Args...)> listener, std::weak_ptr<const void> link) {
        _entries.push_back({_nextId, std::move(listener), std::move(link), true});
        return _nextId++;
    }
    void RemoveListener(ListenerId id) {
        _entries.erase(std::remove_if(_entries.begin(), _entries.end(),
                                      [id](const Entry& entry) { return entry.id == id; }),
                       _entries.end());
    }
    void RemoveAllListeners() { _entries.clear(); }

    void Invoke(Args... args) {
        std::vector<ListenerId> ids;
        ids.reserve(_entries.size());
        for (const auto& entry : _entries)
            ids.push_back(entry.id);
        for (ListenerId id : ids) {
            auto found = std::find_if(_entries.begin(), _entries.end(),
                                      [id](const Entry& entry) { return entry.id == id; });
            if (found == _entries.end()) continue;
            if (found->linked && found->link.expired()) {
                _entries.erase(found);
                continue;
            }
            // A copy: the listener may remove itself while it runs.
            auto listener = found->listener;
            listener(args...);
        }
    }

    int listenerCount() const { return static_cast<int>(_entries.size()); }

private:
    struct Entry {
        ListenerId id;
        std::function<void(Args...)> listener;
        std::weak_ptr<const void> link;
        bool linked;
    };

    std::vector<Entry> _entries;
    ListenerId _nextId = 1;
};
