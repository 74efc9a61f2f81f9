/*
 * Keeps one listener list per event name and runs it synchronously when that event is raised. The
 * bus is created on first use. Removal compares the whole Identity, so it needs the same object
 * and method, or owner token, as the registration.
 */
#include "base/EventManager.h"

namespace {
std::unique_ptr<EventManager>& Slot() {
    static std::unique_ptr<EventManager> single;
    return single;
}
}  // namespace

EventManager& EventManager::Single() {
    auto& slot = Slot();
    if (!slot) slot.reset(new EventManager());
    return *slot;
}

void EventManager::ResetForTests() {
    // Destroys the old bus with its listeners, so references taken from Single() earlier dangle.
    Slot().reset(new EventManager());
}

void EventManager::AddListener(const std::string& key, const void* owner, Callback call) {
    Identity id;
    id.object = owner;
    Add(key, {id, std::move(call)});
}

void EventManager::RemoveListener(const std::string& key, const void* owner) {
    Identity id;
    id.object = owner;
    Remove(key, id);
}

void EventManager::Add(const std::string& key, Listener listener) {
    auto& list = eventDic_[key];
    if (!list) list = std::make_shared<List>();
    list->push_back(std::move(listener));
}

void EventManager::Remove(const std::string& key, const Identity& id) {
    auto it = eventDic_.find(key);
    if (it == eventDic_.end()) return;
    auto& list = *it->second;
    for (auto l = list.begin(); l != list.end(); ++l) {
        // Only the first match goes: a listener added twice needs two removals.
        if (l->id == id) {
            list.erase(l);
            return;
        }
    }
}

void EventManager::InvokeEvent(const std::string& key, const std::any& arg) {
    auto it = eventDic_.find(key);
    if (it == eventDic_.end()) return;
    // If a callback drops the key, the loop goes on over this detached list; later additions land
    // in a new one.
    std::shared_ptr<List> list = it->second;
    for (size_t i = 0; i < list->size(); ++i) {
        // A copy: the listener may add to the list and move its storage.
        Callback call = (*list)[i].call;
        if (call) call(arg);
    }
}

void EventManager::RemoveKey(const std::string& key) {
    eventDic_.erase(key);
}

size_t EventManager::ListenerCount(const std::string& key) const {
    auto it = eventDic_.find(key);
    return it == eventDic_.end() ? 0 : it->second->size();
}
