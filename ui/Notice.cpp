/*
 * Registers the pop-up as the current instance from Awake until destruction.
 */
#include "ui/Notice.h"

void Notice::Awake() {
    RegisterInstance();
}

void Notice::OnDestroy() {
    UnregisterInstance();
}
