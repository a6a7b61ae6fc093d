#pragma once

#include <cstddef>
#include <vector>

// Every live object of one component type. Renderers and ray casts visit these each frame
// instead of walking the whole scene tree. A type adds itself in its constructor and
// removes itself in its destructor, so the list never holds a dead pointer and empties as
// the world goes away.
//
// The list is in creation order until the first removal: a removed item's place is taken
// by the last one, so that a market letting out thousands of customers does not walk the
// whole list for each of their meshes. Nothing that visits it may rely on its order.
template <class T>
class InstanceList {
public:
    static const std::vector<T*>& All() { return Items(); }
    static void Add(T* item) {
        auto& items = Items();
        item->InstanceList<T>::_instanceIndex = items.size();
        items.push_back(item);
    }
    static void Remove(T* item) {
        auto& items = Items();
        const size_t index = item->InstanceList<T>::_instanceIndex;
        if (index >= items.size() || items[index] != item) return;
        T* last = items.back();
        items[index] = last;
        last->InstanceList<T>::_instanceIndex = index;
        items.pop_back();
    }

private:
    static std::vector<T*>& Items() {
        static std::vector<T*> items;
        return items;
    }

    // Where this item stands in Items().
    size_t _instanceIndex = 0;
};
