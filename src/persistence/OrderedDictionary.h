#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

// A dictionary from text to Value that keeps its entries in the order they were added, as the
// save's zones must: the market builds its shops in the order the save lists them. Entries
// stay where they are when others are added, so a reference to one remains valid. An index by
// key keeps lookups logarithmic, since a damaged or hostile file may hold a million entries.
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
        _index.emplace(std::string(key), _entries.size());
        return _entries.emplace_back(std::string(key), Value{}).second;
    }
    // The value under `key`; throws std::out_of_range when missing.
    Value& at(std::string_view key) { return Checked(find(key), key)->second; }
    const Value& at(std::string_view key) const { return Checked(find(key), key)->second; }

    iterator find(std::string_view key) {
        const auto found = _index.find(key);
        return found == _index.end() ? end() : begin() + static_cast<std::ptrdiff_t>(found->second);
    }
    const_iterator find(std::string_view key) const {
        const auto found = _index.find(key);
        return found == _index.end() ? end() : begin() + static_cast<std::ptrdiff_t>(found->second);
    }
    bool contains(std::string_view key) const { return find(key) != end(); }

    size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    iterator begin() { return _entries.begin(); }
    iterator end() { return _entries.end(); }
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }

    // Equal entries in the same order; the index follows from them.
    bool operator==(const OrderedDictionary& other) const { return _entries == other._entries; }

private:
    template <class Iterator>
    Iterator Checked(Iterator found, std::string_view key) const {
        if (found == _entries.end()) throw std::out_of_range("no entry \"" + std::string(key) + "\"");
        return found;
    }

    std::deque<Entry> _entries;
    // Each key's place in _entries.
    std::map<std::string, size_t, std::less<>> _index;
};
