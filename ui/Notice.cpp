#include "ui/Notice.h"

void Notice::Awake() {
    instance_ = this;
}

void Notice::OnDestroy() {
    if (instance_.Get() == this) instance_ = nullptr;
}
