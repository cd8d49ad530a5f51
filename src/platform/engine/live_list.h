#pragma once
// LiveList<T>: the instances of T that take part in some "all live X" walk
// (cameras, lights, mesh renderers, render settings, canvases, audio sources,
// driving controls), in the order they joined. One list per engine and type
// (a service, Engine::Service), so a new engine starts with every list empty.
//
// A member holds a Link and decides when it counts: render data and canvases
// join when constructed; mesh renderers, wheel tracks, stepped bodies and
// driving controls while enabled. Leaving is O(1) and
// keeps the order; a walk allocates nothing:
//
//   class Light : public Component {
//       LiveList<Light>::Link live_{this};  // joins now, leaves with the light
//   };
//   for (Light* light : LiveList<Light>::All()) ...
//
// A walk visits the members that were in the list when it began and are
// still in it; members that join during a walk wait for the next one.

#include <cstdint>
#include <vector>

#include "platform/engine/engine.h"

namespace td {

template <class T>
class LiveList {
    struct Entry;

  public:
    // Membership of one instance. Joins the list of the engine current at
    // the time; leaves it (if that engine is still alive) when destroyed.
    class Link {
      public:
        Link() = default;
        explicit Link(T* item) { Join(item); }
        ~Link() { Leave(); }
        Link(const Link&) = delete;
        Link& operator=(const Link&) = delete;

        // Into the current engine's list, at the end; nothing when already
        // in a list or when no engine runs.
        void Join(T* item) {
            if (list_) return;
            if (LiveList* list = Engine::CurrentService<LiveList>()) list->Add(item, this);
        }
        void Leave() {
            if (list_) list_->Remove(*this);
        }
        bool joined() const { return list_ != nullptr; }

      private:
        friend class LiveList;
        LiveList* list_ = nullptr;
        std::uint32_t index_ = 0;
    };

    class Iterator {
      public:
        T* operator*() const { return list_->entries_[index_].item; }
        Iterator& operator++() {
            ++index_;
            SkipHoles();
            return *this;
        }
        bool operator!=(const Iterator& other) const { return index_ != other.index_; }

      private:
        friend class LiveList;
        Iterator(const LiveList* list, std::uint32_t index, std::uint32_t end)
            : list_(list), index_(index), end_(end) {
            SkipHoles();
        }
        void SkipHoles() {
            while (index_ < end_ && !list_->entries_[index_].item) ++index_;
        }
        const LiveList* list_;
        std::uint32_t index_;
        std::uint32_t end_;
    };

    // One walk over the members; the list is not compacted while it lasts.
    class Walk {
      public:
        explicit Walk(const LiveList& list)
            : list_(list), end_(static_cast<std::uint32_t>(list.entries_.size())) {
            ++list_.walks_;
        }
        ~Walk() { --list_.walks_; }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;
        Iterator begin() const { return Iterator(&list_, 0, end_); }
        Iterator end() const { return Iterator(&list_, end_, end_); }

      private:
        const LiveList& list_;
        std::uint32_t end_;
    };

    LiveList() = default;
    ~LiveList() {
        // Members that outlive their engine find themselves in no list.
        for (Entry& e : entries_)
            if (e.link) e.link->list_ = nullptr;
    }
    LiveList(const LiveList&) = delete;
    LiveList& operator=(const LiveList&) = delete;

    // The current engine's list; with no engine, one that is always empty.
    static LiveList& Current() {
        if (LiveList* list = Engine::CurrentService<LiveList>()) return *list;
        static LiveList none;
        return none;
    }
    static Walk All() { return Walk(Current()); }
    // The first member that is active and enabled, or null.
    static T* FirstLive() {
        for (T* t : All())
            if (t->isActiveAndEnabled()) return t;
        return nullptr;
    }

    Walk members() const { return Walk(*this); }
    std::size_t size() const { return entries_.size() - holes_; }
    bool empty() const { return size() == 0; }

  private:
    struct Entry {
        T* item;
        Link* link;
    };
    static constexpr std::size_t kCompactAfter = 32;

    void Add(T* item, Link* link) {
        if (walks_ == 0 && holes_ >= kCompactAfter && holes_ * 2 >= entries_.size()) Compact();
        link->list_ = this;
        link->index_ = static_cast<std::uint32_t>(entries_.size());
        entries_.push_back({item, link});
    }
    void Remove(Link& link) {
        entries_[link.index_] = {nullptr, nullptr};
        link.list_ = nullptr;
        ++holes_;
        if (holes_ == entries_.size() && walks_ == 0) {
            entries_.clear();
            holes_ = 0;
        }
    }
    void Compact() {
        std::size_t kept = 0;
        for (const Entry& e : entries_) {
            if (!e.item) continue;
            e.link->index_ = static_cast<std::uint32_t>(kept);
            entries_[kept++] = e;
        }
        entries_.resize(kept);
        holes_ = 0;
    }

    std::vector<Entry> entries_;
    std::size_t holes_ = 0;
    mutable int walks_ = 0;
};

}  // namespace td
