/*
 * Calls a callback only if set, passing null without a collider.
 */
#include "fishing/ContactListener.h"

#include "engine/physics/Collider2D.h"

void ContactListener::Relay(const Callback& callback, eng::Collider2D* other) {
    if (callback) callback(gameObject(), other ? other->gameObject() : nullptr);
}
