#pragma once
// Relays its object's physics events to callbacks, each called with (own object, other object).
// The engine reports trigger overlaps of 2D bodies; it has no 3D physics and does not report
// solid contacts, so those callbacks are kept for scene code that sets them but never fire.
#include <functional>

#include "engine/core/Object.h"

namespace eng {
class Collider2D;
}

class ContactListener : public eng::Component {
public:
    using Callback = std::function<void(eng::GameObject* self, eng::GameObject* other)>;
    Callback onTriggerEnter2D, onTriggerExit2D, onTriggerStay2D;
    Callback onCollisionEnter2D, onCollisionExit2D, onCollisionStay2D;
    Callback onTriggerEnter, onTriggerExit, onTriggerStay;
    Callback onCollisionEnter, onCollisionExit, onCollisionStay;

    void OnTriggerEnter2D(eng::Collider2D* other) override { Relay(onTriggerEnter2D, other); }
    void OnTriggerStay2D(eng::Collider2D* other) override { Relay(onTriggerStay2D, other); }
    void OnTriggerExit2D(eng::Collider2D* other) override { Relay(onTriggerExit2D, other); }

private:
    void Relay(const Callback& callback, eng::Collider2D* other);
};
