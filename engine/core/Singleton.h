#pragma once
// Registration of a scene manager in a static slot, in three forms:
//  - InstanceSlot<T>: the slot alone, for a class whose base is already a component (a screen on
//    ViewBase): RegisterInstance in Awake, UnregisterInstance in OnDestroy.
//  - PersistentSingleton<T>: survives scene changes; a second copy destroys its own object.
//  - LatestInstance<T>: the newest instance registers itself; cleared when it is destroyed.
#include "engine/core/Object.h"

namespace eng {

template <typename T>
class InstanceSlot {
public:
    static T* Instance() { return instance_.Get(); }

protected:
    // The newest caller wins.
    void RegisterInstance() { instance_ = Self(); }
    // Only the registered instance clears the slot: an older copy going away leaves the newer one.
    void UnregisterInstance() {
        if (instance_.Get() == Self()) instance_ = nullptr;
    }

private:
    T* Self() { return static_cast<T*>(this); }
    static inline Ref<T> instance_;
};

template <typename T>
class PersistentSingleton : public Component, public InstanceSlot<T> {
public:
    using InstanceSlot<T>::Instance;

protected:
    // Call first thing in Awake; false means this copy is going away and must do nothing more.
    bool ClaimSingleton() {
        T* existing = Instance();
        if (existing && existing != static_cast<T*>(this)) {
            Destroy(gameObject());
            return false;
        }
        this->RegisterInstance();
        DontDestroyOnLoad(gameObject());
        return true;
    }
    void OnDestroy() override { this->UnregisterInstance(); }
};

template <typename T>
class LatestInstance : public Component, public InstanceSlot<T> {
public:
    using InstanceSlot<T>::Instance;

protected:
    void Awake() override { this->RegisterInstance(); }
    void OnDestroy() override { this->UnregisterInstance(); }
};

}  // namespace eng
