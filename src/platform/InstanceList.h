#pragma once

#include <algorithm>
#include <vector>

// Every live object of one component type, in creation order. Renderers and ray casts
// visit these each frame instead of walking the whole scene tree. A type adds itself in
// its constructor and removes itself in its destructor, so the list never holds a dead
// pointer and empties as the world goes away.
template <class T>
class InstanceList {
public:
    static const std::vector<T*>& All() { return Items(); }
    static void Add(T* item) { Items().push_back(item); }
    static void Remove(T* item) {
        Items().erase(std::remove(Items().begin(), Items().end(), item), Items().end());
    }

private:
    static std::vector<T*>& Items() {
        static std::vector<T*> items;
        return items;
    }
};
