#pragma once
// Stand-in for the app's native side (the Android half of a phone build, or a mini-game host).
//
// Two directions, as on a phone:
//  - the game calls static methods of a named native class. Here a class is a registry entry of
//    local handlers: `Bridge::RegisterClass("AdActivity", {{"showRewardVideoAd", handler}})`, then
//    `Bridge::CallStatic("AdActivity", "showRewardVideoAd")`. A missing class or method logs an
//    error and returns an empty value; a handler that throws is logged and also returns empty.
//  - the native side answers with messages by method name and one text argument to a named scene
//    object: `eng::SendMessage("SDK", "HandleRewardVideo", "…")`. Messages are queued (from any
//    thread) and delivered on the main thread during the next frame's updates, never
//    inside the call that sent them. Components say which methods they answer with
//    `RegisterMessageHandler`; a message that finds no receiver is logged and dropped.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace eng {

class Component;
class GameObject;

// One argument or result of a native call. `std::monostate` is the empty result.
using BridgeValue = std::variant<std::monostate, bool, int, int64_t, double, std::string>;
using BridgeArgs = std::vector<BridgeValue>;
using BridgeMethod = std::function<BridgeValue(const BridgeArgs&)>;
using BridgeMethods = std::map<std::string, BridgeMethod>;

// Reading a value the way native results are read: the wrong kind gives the fallback.
bool BridgeIsEmpty(const BridgeValue& v);
bool BridgeBool(const BridgeValue& v, bool fallback = false);
int64_t BridgeInt(const BridgeValue& v, int64_t fallback = 0);
std::string BridgeText(const BridgeValue& v, const std::string& fallback = {});

class Bridge {
public:
    // Registers (or replaces) a native class. Process-wide: it outlives worlds.
    static void RegisterClass(const std::string& className, BridgeMethods methods);
    static void UnregisterClass(const std::string& className);
    static bool HasClass(const std::string& className);

    static BridgeValue CallStaticArgs(const std::string& className, const std::string& method,
                                      const BridgeArgs& args);
    template <typename... Args>
    static BridgeValue CallStatic(const std::string& className, const std::string& method, Args... args) {
        return CallStaticArgs(className, method, BridgeArgs{BridgeValue(args)...});
    }

    // Forgets every class and every queued message (tests).
    static void ResetForTests();
};

// A handle on a native class, like the one a phone build keeps after opening the class once.
// `Open` of a class that is not registered logs and returns an invalid handle.
class BridgeClass {
public:
    BridgeClass() = default;
    static BridgeClass Open(const std::string& className);

    bool valid() const { return !name_.empty(); }
    explicit operator bool() const { return valid(); }
    const std::string& name() const { return name_; }

    template <typename... Args>
    BridgeValue CallStatic(const std::string& method, Args... args) const {
        return Bridge::CallStaticArgs(name_, method, BridgeArgs{BridgeValue(args)...});
    }

private:
    explicit BridgeClass(std::string name) : name_(std::move(name)) {}
    std::string name_;
};

// ---- messages from the native side ----
using MessageHandler = std::function<void(const std::string& text)>;

// `receiver` answers `method` from now until it is destroyed (or unregistered). Several
// components of one object may answer the same method; each gets the message.
void RegisterMessageHandler(Component* receiver, const std::string& method, MessageHandler handler);
void UnregisterMessageHandlers(Component* receiver);

// Queues a message for the first active object named `objectName` (looked up at delivery).
void SendMessage(const std::string& objectName, const std::string& method, const std::string& text);
// Queues a message for this very object (ignored with a log line if it is gone by delivery).
void SendMessage(GameObject* target, const std::string& method, const std::string& text);

// Delivers every queued message now, on the calling (main) thread. The frame loop does this by
// itself once a receiver exists; tests and tools may call it.
void DeliverMessages();
size_t PendingMessageCount();

}  // namespace eng
