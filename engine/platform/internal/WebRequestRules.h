#pragma once
// What every web request backend checks the same way (libcurl's and the browser's fetch).
#include <string>

#include "engine/platform/WebRequest.h"

namespace eng::detail {

bool StartsWithNoCase(const std::string& s, const char* prefix);
// Why a request cannot be sent, or empty when it can. Texts never repeat the address.
std::string RefusalOf(const WebRequest& r);

}  // namespace eng::detail
