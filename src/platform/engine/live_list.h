#pragma once
// LiveList<T>: every instance of T alive, in creation order. For the few
// render-data types the renderer reads every frame (cameras, lights, mesh
// renderers, render settings), walking this list is cheaper than searching
// the scenes and allocates nothing; callers filter by isActiveAndEnabled().
// A type adds itself in its constructor and removes itself in its destructor.

#include <algorithm>
#include <vector>

namespace td {

template <class T>
class LiveList {
  public:
    static const std::vector<T*>& All() { return Items(); }
    static void Add(T* item) { Items().push_back(item); }
    static void Remove(T* item) {
        auto& items = Items();
        items.erase(std::remove(items.begin(), items.end(), item), items.end());
    }
    // The first active-and-enabled instance, or null.
    static T* FirstLive() {
        for (T* t : Items())
            if (t->isActiveAndEnabled()) return t;
        return nullptr;
    }

  private:
    static std::vector<T*>& Items() {
        static std::vector<T*> items;
        return items;
    }
};

}  // namespace td
