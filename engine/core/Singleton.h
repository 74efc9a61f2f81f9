#pragma once
// The two kinds of scene manager:
//  - PersistentSingleton<T>: survives scene changes; a second copy destroys its own object.
//  - LatestInstance<T>: the newest instance registers itself; cleared when it is destroyed.
#include "engine/core/Object.h"

namespace eng {

template <typename T>
class PersistentSingleton : public Component {
public:
    static T* Instance() { return instance_.Get(); }

protected:
    // Call first thing in Awake; false means this copy is going away and must do nothing more.
    bool ClaimSingleton() {
        T* existing = instance_.Get();
        if (existing && existing != static_cast<T*>(this)) {
            Destroy(gameObject());
            return false;
        }
        instance_ = static_cast<T*>(this);
        DontDestroyOnLoad(gameObject());
        return true;
    }
    void OnDestroy() override {
        if (instance_.Get() == static_cast<T*>(this)) instance_ = nullptr;
    }

private:
    static inline Ref<T> instance_;
};

template <typename T>
class LatestInstance : public Component {
public:
    static T* Instance() { return instance_.Get(); }

protected:
    void Awake() override { instance_ = static_cast<T*>(this); }
    void OnDestroy() override {
        if (instance_.Get() == static_cast<T*>(this)) instance_ = nullptr;
    }

private:
    static inline Ref<T> instance_;
};

}  // namespace eng
