#pragma once
// HandleTable: the slots behind Ref<T> (ref.h), one table per engine.
//
// A target (an object or a component) gets a slot the first time a Ref to it
// is made; objects nobody refers to never take one. When the target is
// destroyed (marked, not yet freed) its slot's generation moves on, so every
// Ref to it reads as empty from then on, and the slot goes back to the free
// list for the next target. Generations carry the table's serial in their top
// byte, so a Ref made under one engine does not read another engine's target.

#include <cstdint>
#include <vector>

#include "platform/engine/ref.h"

namespace td {

class HandleTable;

namespace detail {
// Where a target keeps its slot (a member of GameObject and Component).
struct SlotLink {
    HandleTable* table = nullptr;
    std::uint32_t index = 0;
};
}  // namespace detail

class HandleTable {
  public:
    HandleTable();
    ~HandleTable();  // targets still holding slots forget them
    HandleTable(const HandleTable&) = delete;
    HandleTable& operator=(const HandleTable&) = delete;

    // The table of the current engine (null when none runs); MakeCurrent
    // points every Ref at this table.
    static HandleTable* Current();
    void MakeCurrent();
    static void ClearCurrent();

    detail::HandleId Acquire(void* target, bool isComponent, detail::SlotLink& link);
    // The target is destroyed: its Refs read as empty from now on.
    void Retire(detail::SlotLink& link);

    int slotsInUse() const;

  private:
    void Publish();

    std::vector<detail::HandleSlot> slots_;
    std::vector<std::uint32_t> free_;
    std::uint32_t serial_;  // top byte of every generation
};

}  // namespace td
