#pragma once
// What every fuzz target shares: a quiet log, a private data folder and the shipped tables.
#include <cstddef>
#include <cstdint>
#include <string>

class ConfigInit;

namespace FuzzSupport {

// The fuzzed bytes as text.
inline std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Turns console logging off: a parser that logs every bad row would spend the run printing.
void Quiet();

// A fresh folder under the system's temporary folder for this process, made the persistent data
// folder of the game and of the shared preference store, so nothing touches a real player's data.
// Removed at exit.
const std::string& DataFolder();

// The loader of the tables of sea area 0 as shipped, loaded once; aborts when a shipped table does
// not load cleanly (a fuzzer must not run against empty tables without anyone noticing).
ConfigInit& ShippedTables();

// Stops the run with a message when a property does not hold; libFuzzer keeps the input.
void Require(bool holds, const char* what);

}  // namespace FuzzSupport
