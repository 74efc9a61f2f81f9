#include "sdk/ads/IAdsBridge.h"

// Out of line so the interface's vtable lives in one place.
IAdsBridge::~IAdsBridge() = default;
