/*
 * Keeps a table of named classes whose methods are handlers in this process, and a queue that
 * carries text messages to components. A static call runs its handler at once on the calling
 * thread; an unknown name or a std::exception is logged and gives an empty value. SendMessage only
 * queues: a pump component calls DeliverMessages on its update, which takes the whole queue and
 * passes each message to the handlers registered for that object and method. The mutex covers the
 * queue; the class table and receiver list are not locked by the calls that use them.
 */
#include "engine/platform/Bridge.h"

#include <deque>
#include <exception>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

namespace {

// A local static is built on first use, so registration from another file's static initialiser
// finds it ready.
std::map<std::string, BridgeMethods>& Classes() {
    static std::map<std::string, BridgeMethods> classes;
    return classes;
}

struct Message {
    std::string objectName;  // by name, looked up at delivery …
    Ref<GameObject> target;  // … or this object
    // Chooses which of the two fields above Resolve uses; the other is ignored for the lookup.
    bool byName = true;
    std::string method;
    std::string text;
};

struct Receiver {
    Ref<Component> component;
    std::string method;
    MessageHandler handler;
};

std::mutex g_queueMutex;
std::deque<Message> g_queue;
std::vector<Receiver> g_receivers;
// Empty until the first RegisterMessageHandler call, whose thread counts as the main one from then
// on.
std::thread::id g_mainThread;
Ref<GameObject> g_pump;

// Drains the queue once per frame, from the world's updates. It lives in the scene that survives
// scene changes; a new world gets its own the first time something registers there.
class BridgeMessagePump final : public Component {
public:
    void Update() override { DeliverMessages(); }
};

// Without a current world nothing is made and messages stay queued; a later registration or
// main-thread send tries again.
void EnsurePump() {
    if (!World::HasCurrent() || g_pump) return;
    GameObject* go = GameObject::Create("[NativeMessages]");
    go->AddComponent<BridgeMessagePump>();
    DontDestroyOnLoad(go);
    g_pump = go;
}

bool OnMainThread() {
    return g_mainThread == std::thread::id() || g_mainThread == std::this_thread::get_id();
}

// The inner block releases the mutex before EnsurePump creates objects. A send from another thread
// only queues, leaving the pump to the main thread.
void Enqueue(Message m) {
    {
        std::lock_guard lock(g_queueMutex);
        g_queue.push_back(std::move(m));
    }
    if (OnMainThread()) EnsurePump();
}

GameObject* Resolve(const Message& m) {
    // Names are resolved at delivery, so an object created after the send can still receive the
    // message.
    if (!m.byName) return m.target.Get();
    return GameObject::Find(m.objectName);
}

void Deliver(const Message& m) {
    GameObject* target = Resolve(m);
    if (!target) {
        Log::Warningf("SendMessage {0}: no object named '{1}' to receive it", m.method,
                      m.byName ? m.objectName : std::string("(destroyed)"));
        return;
    }
    // Dead receivers must go first, because the loop below calls through r.component.
    std::erase_if(g_receivers, [](const Receiver& r) { return !r.component; });
    // Handlers may register or send while they run: work on a snapshot.
    std::vector<Receiver> matching;
    for (const Receiver& r : g_receivers)
        if (r.method == m.method && r.component->gameObject() == target) matching.push_back(r);
    if (matching.empty()) {
        Log::Warningf("SendMessage {0} has no receiver on '{1}'", m.method, target->name());
        return;
    }
    for (const Receiver& r : matching) {
        // An earlier handler in this loop may have destroyed the component.
        if (!r.component) continue;
        // Caught per handler, so one that throws a std::exception does not keep the message from
        // the others.
        try {
            r.handler(m.text);
        } catch (const std::exception& e) {
            Log::Errorf("SendMessage {0} to '{1}' failed: {2}", m.method, target->name(), e.what());
        }
    }
}

}  // namespace

bool BridgeIsEmpty(const BridgeValue& v) {
    return std::holds_alternative<std::monostate>(v);
}

// No conversion between types: an int 1 gives the fallback, not true.
bool BridgeBool(const BridgeValue& v, bool fallback) {
    if (auto* b = std::get_if<bool>(&v)) return *b;
    return fallback;
}

// Accepts both integer widths; a bool or a text gives the fallback.
int64_t BridgeInt(const BridgeValue& v, int64_t fallback) {
    if (auto* i = std::get_if<int>(&v)) return *i;
    if (auto* l = std::get_if<int64_t>(&v)) return *l;
    return fallback;
}

std::string BridgeText(const BridgeValue& v, const std::string& fallback) {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    return fallback;
}

void Bridge::RegisterClass(const std::string& className, BridgeMethods methods) {
    // Replaces the whole method table of an existing class; nothing is merged.
    Classes()[className] = std::move(methods);
}

void Bridge::UnregisterClass(const std::string& className) {
    Classes().erase(className);
}

bool Bridge::HasClass(const std::string& className) {
    return Classes().contains(className);
}

BridgeValue Bridge::CallStaticArgs(const std::string& className, const std::string& method,
                                   const BridgeArgs& args) {
    auto cls = Classes().find(className);
    if (cls == Classes().end()) {
        Log::Errorf("Native class {0} is not available; {1} not called", className, method);
        return {};
    }
    auto m = cls->second.find(method);
    // A method registered with an empty handler counts as missing.
    if (m == cls->second.end() || !m->second) {
        Log::Errorf("Native class {0} has no static method {1}", className, method);
        return {};
    }
    BridgeMethod fn = m->second;  // the handler may replace its own class
    try {
        return fn(args);
    } catch (const std::exception& e) {
        Log::Errorf("Native call {0}.{1} failed: {2}", className, method, e.what());
        return {};
    }
}

// The pump and the remembered main thread are kept.
void Bridge::ResetForTests() {
    Classes().clear();
    std::lock_guard lock(g_queueMutex);
    g_queue.clear();
    g_receivers.clear();
}

BridgeClass BridgeClass::Open(const std::string& className) {
    if (!Bridge::HasClass(className)) {
        Log::Errorf("Native class {0} could not be opened", className);
        return {};
    }
    return BridgeClass(className);
}

void RegisterMessageHandler(Component* receiver, const std::string& method, MessageHandler handler) {
    // A null receiver or empty handler is ignored. Registering the same pair twice adds a second
    // entry, and both run.
    if (!receiver || !handler) return;
    if (g_mainThread == std::thread::id()) g_mainThread = std::this_thread::get_id();
    g_receivers.push_back({receiver, method, std::move(handler)});
    EnsurePump();
}

void UnregisterMessageHandlers(Component* receiver) {
    // Removes the receiver's handlers for all methods, and sweeps out destroyed components on the
    // way.
    std::erase_if(g_receivers,
                  [receiver](const Receiver& r) { return !r.component || r.component == receiver; });
}

void SendMessage(const std::string& objectName, const std::string& method, const std::string& text) {
    Enqueue({objectName, {}, true, method, text});
}

void SendMessage(GameObject* target, const std::string& method, const std::string& text) {
    if (!target) {
        Log::Warningf("SendMessage {0}: no target object", method);
        return;
    }
    Enqueue({target->name(), target, false, method, text});
}

void DeliverMessages() {
    std::deque<Message> batch;
    {
        std::lock_guard lock(g_queueMutex);
        // Swapping keeps the lock short and lets handlers run without it; a handler that sends
        // would otherwise lock the same mutex twice.
        batch.swap(g_queue);
    }
    // Messages sent while these are handled wait for the next delivery.
    for (const Message& m : batch) Deliver(m);
}

// Leaves out a batch already being delivered, since that has been swapped out of the queue.
size_t PendingMessageCount() {
    std::lock_guard lock(g_queueMutex);
    return g_queue.size();
}

}  // namespace eng
