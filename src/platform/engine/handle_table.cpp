/*
 * Gives each referenced target a numbered slot and a generation, the pair a Ref holds instead of a
 * pointer. Acquire hands out the pair, and Retire clears the slot and moves its generation on, so
 * pairs given out earlier stop matching. The current table also publishes a raw view of its slots,
 * which must be renewed whenever the slots may have moved. Each target keeps a link back to its
 * slot, and table and target clear it when either goes first.
 */
#include "platform/engine/handle_table.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace td {
namespace {

constexpr std::uint32_t kGenerationBits = 24;
constexpr std::uint32_t kCountMask = (1u << kGenerationBits) - 1;

HandleTable* g_currentTable = nullptr;
std::uint32_t g_tablesMade = 0;

detail::HandleId AcquireFor(void* target, bool isComponent, detail::SlotLink& link) {
    // A target that already holds a slot stays with its own table, even if another one is current
    // now.
    HandleTable* table = link.table ? link.table : HandleTable::Current();
    if (!table) return {};
    return table->Acquire(target, isComponent, link);
}

}  // namespace

namespace detail {

HandleView g_handleView;

HandleId AcquireHandle(GameObject& object) {
    if (object.destroyed()) return {};
    return AcquireFor(&object, false, object.handle_);
}

HandleId AcquireHandle(Component& component) {
    if (component.engineState().destroyed) return {};
    return AcquireFor(&component, true, component.handle_);
}

void WarnStaleRead(const char* mangledTypeName) {
    int status = 0;
    // __cxa_demangle allocates with malloc, so the result is released with free. If it fails, the
    // mangled name is logged instead; on success "td::Transform" becomes "Transform".
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangledTypeName, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangledTypeName;
    if (name.rfind("td::", 0) == 0) name.erase(0, 4);
    Debug::LogWarning("a Ref<" + name +
                      "> was read after its target was destroyed; it reads as empty");
}

}  // namespace detail

// Serials run from 1 to 255 and fill the top byte: the first table gets 0x01000000. Zero is
// skipped, so no slot handed out here has generation 0.
HandleTable::HandleTable() : serial_(((g_tablesMade++ % 255u) + 1u) << kGenerationBits) {
    slots_.reserve(256);
    free_.reserve(64);
    slots_.push_back({});  // index 0: the empty Ref
}

HandleTable::~HandleTable() {
    for (detail::HandleSlot& s : slots_) {
        if (!s.target) continue;
        // Without this, a target that outlives the table would call Retire on freed memory from
        // its destructor.
        detail::SlotLink& link = s.isComponent ? static_cast<Component*>(s.target)->handle_
                                               : static_cast<GameObject*>(s.target)->handle_;
        link = {};
    }
    if (g_currentTable == this) ClearCurrent();
}

HandleTable* HandleTable::Current() {
    return g_currentTable;
}

void HandleTable::MakeCurrent() {
    g_currentTable = this;
    Publish();
}

void HandleTable::ClearCurrent() {
    g_currentTable = nullptr;
    detail::g_handleView = {};
}

void HandleTable::Publish() {
    if (g_currentTable != this) return;
    detail::g_handleView = {slots_.data(), static_cast<std::uint32_t>(slots_.size())};
}

detail::HandleId HandleTable::Acquire(void* target, bool isComponent, detail::SlotLink& link) {
    // Repeated calls for one target return the same pair, so all its Refs agree.
    if (link.table == this && link.index != 0) return {link.index, slots_[link.index].generation};
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back({nullptr, serial_ | 1u, false});
    }
    detail::HandleSlot& slot = slots_[index];
    slot.target = target;
    slot.isComponent = isComponent;
    link = {this, index};
    // push_back may have reallocated the slots, leaving the published pointer dangling.
    Publish();
    return {index, slot.generation};
}

void HandleTable::Retire(detail::SlotLink& link) {
    if (link.table != this || link.index == 0) return;
    detail::HandleSlot& slot = slots_[link.index];
    slot.target = nullptr;
    // With serial 1, a first retirement turns 0x01000001 into 0x01000002. At count 0xFFFFFF the
    // sum exceeds the mask and would spill into the serial byte, so the slot is left out of the
    // free list.
    std::uint32_t count = (slot.generation & kCountMask) + 1;
    // A slot whose count runs out is never reused: its old Refs stay empty.
    if (count <= kCountMask) {
        slot.generation = serial_ | count;
        free_.push_back(link.index);
    }
    // Cleared last, as the index is needed above; a later Retire through the same link then
    // returns early.
    link = {};
}

int HandleTable::slotsInUse() const {
    int n = 0;
    for (const detail::HandleSlot& s : slots_)
        if (s.target) ++n;
    return n;
}

}  // namespace td
