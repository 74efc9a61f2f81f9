#pragma once
// The stores the crash harness kills mid-save. Each keeps one counter that only grows: the child
// saves 1, 2, 3… and the parent checks after each kill that the counter read back is the last
// completed save or the one in progress. A later store (the hot-update package, a remote save
// queue) plugs in with one class and one line in AllStores().
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CrashStore {
public:
    virtual ~CrashStore() = default;
    virtual std::string Name() const = 0;
    // Reads the counter from `dir` as the game would at start; nullopt when nothing was stored.
    // `unreadable` is set when a copy existed but none could be read (the game would start fresh).
    virtual std::optional<int64_t> Load(const std::string& dir, bool& unreadable) = 0;
    // Stores the counter as the game saves; false when the save failed.
    virtual bool Save(const std::string& dir, int64_t value) = 0;
};

std::vector<std::unique_ptr<CrashStore>> AllStores();
