/*
 * Declares the accessor for the version text, a null-terminated string.
 */
#pragma once
namespace GameVersion {
const char* Text();
}
