/*
 * Returns a string literal, so the pointer stays valid throughout the run.
 */
#include "base/Version.h"
namespace GameVersion {
const char* Text() {
    return "0.1.0";
}
}  // namespace GameVersion
