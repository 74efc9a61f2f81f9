#pragma once
// Synchronous event bus: a sender raises a named event with one optional argument and every
// listener of that name runs at once, in registration order, on the calling thread.
//
// Listeners have an identity so they can be removed again: a member function is identified by its
// object and method, so RemoveListener(key, this, &Counter::OnRefresh) removes what
// AddListener(key, this, &Counter::OnRefresh) added. A lambda is identified by an owner token the
// caller picks (usually `this`, or the address of a member when one object registers several).
#include <any>
#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

class EventManager {
public:
    using Callback = std::function<void(const std::any&)>;

    static EventManager& Single();
    // A fresh bus for the next test.
    static void ResetForTests();

    // `object` may be of a class derived from the method's class.
    template <typename C, typename T>
    void AddListener(const std::string& key, C* object, void (T::*method)(const std::any&)) {
        T* target = object;
        Add(key, {MethodIdentity(target, method),
                  [target, method](const std::any& arg) { (target->*method)(arg); }});
    }
    // A method that ignores the argument.
    template <typename C, typename T>
    void AddListener(const std::string& key, C* object, void (T::*method)()) {
        T* target = object;
        Add(key,
            {MethodIdentity(target, method), [target, method](const std::any&) { (target->*method)(); }});
    }
    void AddListener(const std::string& key, const void* owner, Callback call);

    template <typename C, typename T>
    void RemoveListener(const std::string& key, C* object, void (T::*method)(const std::any&)) {
        Remove(key, MethodIdentity(static_cast<T*>(object), method));
    }
    template <typename C, typename T>
    void RemoveListener(const std::string& key, C* object, void (T::*method)()) {
        Remove(key, MethodIdentity(static_cast<T*>(object), method));
    }
    // Removes the first lambda registered under `key` with this owner token.
    void RemoveListener(const std::string& key, const void* owner);

    // Calls every listener of `key` with `arg`. The list length is read again before each call: a
    // listener added meanwhile runs in this dispatch too, and removing one shifts the later ones
    // forward (the one right after it is skipped this time). An exception from a listener stops the
    // dispatch and reaches the sender.
    void InvokeEvent(const std::string& key, const std::any& arg = {});
    void RemoveKey(const std::string& key);

    bool HasKey(const std::string& key) const { return eventDic_.count(key) > 0; }
    size_t ListenerCount(const std::string& key) const;

private:
    struct Identity {
        const void* object = nullptr;
        std::type_index type = typeid(void);  // the method's class, or void for a lambda
        std::array<unsigned char, 2 * sizeof(void*)> method{};
        bool takesArgument = false;
        bool operator==(const Identity&) const = default;
    };
    struct Listener {
        Identity id;
        Callback call;
    };
    using List = std::vector<Listener>;

    template <typename T, typename Method>
    static Identity MethodIdentity(T* object, Method method) {
        static_assert(sizeof(Method) <= sizeof(Identity::method), "unexpected member function pointer size");
        Identity id;
        id.object = object;
        id.type = typeid(T);
        std::memcpy(id.method.data(), &method, sizeof(Method));
        id.takesArgument = std::is_same_v<Method, void (T::*)(const std::any&)>;
        return id;
    }

    void Add(const std::string& key, Listener listener);
    void Remove(const std::string& key, const Identity& id);

    EventManager() = default;
    // Each list is shared so a dispatch keeps a key's list alive when a listener drops the key.
    std::map<std::string, std::shared_ptr<List>> eventDic_;
};
