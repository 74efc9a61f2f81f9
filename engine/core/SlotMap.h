#pragma once
// Generation-checked handles to things a world owns (objects, tweens).
//
// A slot map hands out a `Handle` for each item it is given and resolves it back while the item is
// in. Erasing bumps the slot's generation, so an old handle reads as null even after its slot is
// reused. Every map carries the id of the world that owns it and stamps it into its handles: a
// handle from another world's map is refused, never mistaken for an item of this one.
// The map does not own its items: whoever made them erases them when they end.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

struct Handle {
    uint32_t index = 0;  // 0 is never a live slot
    uint32_t generation = 0;
    uint32_t owner = 0;  // id of the world whose map made it; 0 for none
    constexpr bool operator==(const Handle&) const = default;
};

template <typename T>
class SlotMap {
public:
    explicit SlotMap(uint32_t owner) : owner_(owner) {}
    SlotMap(const SlotMap&) = delete;
    SlotMap& operator=(const SlotMap&) = delete;

    uint32_t owner() const { return owner_; }
    size_t size() const { return live_; }

    Handle Insert(T* item) {
        uint32_t index;
        if (!freeList_.empty()) {
            index = freeList_.back();
            freeList_.pop_back();
        } else {
            index = static_cast<uint32_t>(slots_.size());
            slots_.push_back({});
        }
        slots_[index].item = item;
        ++live_;
        return {index, slots_[index].generation, owner_};
    }

    // Ignores handles that are not live in this map.
    void Erase(Handle h) {
        if (!Get(h)) return;
        Slot& s = slots_[h.index];
        s.item = nullptr;
        ++s.generation;
        freeList_.push_back(h.index);
        --live_;
    }

    // A free slot (slot 0 included) holds null, and its generation moved on when it was freed.
    T* Get(Handle h) const { return h.owner == owner_ ? GetOwned(h) : nullptr; }
    // Get for a handle already known to come from this map (its owner checked by the caller).
    T* GetOwned(Handle h) const {
        return h.index < slots_.size() && slots_[h.index].generation == h.generation ? slots_[h.index].item
                                                                                     : nullptr;
    }

private:
    struct Slot {
        T* item = nullptr;
        uint32_t generation = 1;
    };

    uint32_t owner_;
    std::vector<Slot> slots_{Slot{}};  // slot 0 is never used
    std::vector<uint32_t> freeList_;
    size_t live_ = 0;
};

}  // namespace eng
