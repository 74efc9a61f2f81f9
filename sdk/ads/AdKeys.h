#pragma once
// Ad slot keys live in IAdsBridge (`IAdsBridge::AdKeys`); this header names them on their own and
// gives them a printable form for log lines.
#include <string>

#include "sdk/ads/IAdsBridge.h"

// "key1" … "key10"; out-of-range values print as "key?".
std::string AdKeyName(AdKeys key);
