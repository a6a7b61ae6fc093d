#pragma once

#include <algorithm>
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

// A dictionary from text to Value that keeps its entries in the order they were added, as the
// save's zones must: the market builds its shops in the order the save lists them. Entries
// stay where they are when others are added, so a reference to one remains valid. Lookups walk
// the entries; a save holds a few dozen at most.
template <class Value>
class OrderedDictionary {
public:
    using Entry = std::pair<std::string, Value>;
    using iterator = typename std::deque<Entry>::iterator;
    using const_iterator = typename std::deque<Entry>::const_iterator;

    // The value under `key`, added at the end with its default when missing.
    Value& operator[](std::string_view key) {
        const auto found = find(key);
        if (found != end()) return found->second;
        return _entries.emplace_back(std::string(key), Value{}).second;
    }
    // The value under `key`; throws std::out_of_range when missing.
    Value& at(std::string_view key) { return Checked(find(key), key)->second; }
    const Value& at(std::string_view key) const { return Checked(find(key), key)->second; }

    iterator find(std::string_view key) {
        return std::find_if(begin(), end(), [key](const Entry& entry) { return entry.first == key; });
    }
    const_iterator find(std::string_view key) const {
        return std::find_if(begin(), end(), [key](const Entry& entry) { return entry.first == key; });
    }
    bool contains(std::string_view key) const { return find(key) != end(); }

    size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    iterator begin() { return _entries.begin(); }
    iterator end() { return _entries.end(); }
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }

    bool operator==(const OrderedDictionary&) const = default;

private:
    template <class Iterator>
    Iterator Checked(Iterator found, std::string_view key) const {
        if (found == _entries.end()) throw std::out_of_range("no entry \"" + std::string(key) + "\"");
        return found;
    }

    std::deque<Entry> _entries;
};
