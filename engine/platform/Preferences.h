#pragma once
// Typed key-value preference store (integer, float, text) kept in memory and written to one file
// only on Save(), which replaces the file atomically. A key holds one type at a time; reading it as
// another type gives the default, as a missing key does.
//
// File: "preferences.json" in the folder given, a JSON object
//   {"format":1,"values":{"<key>":{"type":"int"|"float"|"text"|"bytes","value":…},…}}
// "bytes" carries text that is not valid UTF-8 as Base64; non-finite floats are "nan", "inf", "-inf".
// A file that cannot be read (damaged, a folder) is logged and set aside under a new name, and the
// store starts empty. A file that exists but cannot be opened is left alone and never written over.
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace eng {

class Preferences {
public:
    static constexpr const char* kFileName = "preferences.json";

    // Opens `folder`/preferences.json at once; an empty folder means the persistent data folder.
    explicit Preferences(const std::string& folder = "");

    // The process's store, opened from Files::PersistentDataPath() as it is at the first call;
    // tests and the command line point it elsewhere with UseFolder.
    static Preferences& Shared();

    // Reopens the store from `folder` (empty: the persistent data folder). Unsaved changes are lost.
    void UseFolder(const std::string& folder);
    const std::string& FilePath() const { return path_; }

    void SetInt(const std::string& key, int32_t value);
    int32_t GetInt(const std::string& key, int32_t deft = 0) const;
    void SetFloat(const std::string& key, float value);
    float GetFloat(const std::string& key, float deft = 0.0f) const;
    void SetString(const std::string& key, const std::string& value);
    std::string GetString(const std::string& key, const std::string& deft = "") const;

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    std::vector<std::string> Keys() const;

    // Writes the store when it changed since it was loaded or last saved. False (logged) when the
    // file cannot be written; the changes stay in memory and go out with the next Save.
    bool Save();
    bool HasUnsavedChanges() const { return dirty_; }
    // Why the last Save failed; empty after a successful one.
    const std::string& LastError() const { return lastError_; }
    // fsync on Save (default on). Benchmarks and tests of speed turn it off.
    void SetSyncOnSave(bool sync) { sync_ = sync; }

private:
    using Value = std::variant<int32_t, float, std::string>;

    void Load();
    void SetAside(const std::string& why, bool keepOriginal);
    void Fail(const std::string& why);

    bool dirty_ = false;
    bool locked_ = false;  // the file exists but cannot be opened
    std::string lastError_;
    bool sync_ = true;
    std::string path_;
    std::map<std::string, Value> values_;
};

}  // namespace eng
