#pragma once
// A list of listeners for a widget event (a button's onClick, a slider's onValueChanged).
// AddListener returns an id for RemoveListener. Invoke runs the listeners registered when it
// starts, in the order added; listeners may add or remove listeners (and destroy the widget's
// object, which is deferred anyway) while it runs.
#include <functional>
#include <utility>
#include <vector>

namespace eng {

template <typename... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    int AddListener(Listener fn) {
        if (!fn) return 0;
        int id = nextId_++;
        listeners_.push_back({id, std::move(fn)});
        return id;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    void Invoke(Args... args) const {
        auto snapshot = listeners_;
        for (auto& e : snapshot) e.fn(args...);
    }

private:
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

}  // namespace eng
