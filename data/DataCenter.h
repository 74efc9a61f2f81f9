#pragma once
// The one door to persistent storage: whole named texts (optionally encrypted) for the save
// records, and typed preferences for small settings.
//
// Every save replaces its entry atomically and keeps the previous readable copy as NAME + ".bak".
// A copy that cannot be decrypted, that the caller's validator rejects, that is over the size cap
// or that is a folder is logged and set aside as NAME + ".corrupt-<time>" (never overwritten); the
// backup is read instead. Only when no copy reads does a load give empty text, and the caller
// starts fresh.
//
// A copy that exists but cannot be opened (permission denied) is not damaged: it is left as it is
// and never written over, so its record cannot be saved in this run. Failed saves are logged once
// per kind of failure; what the player must know is queued as notices for the screens to show.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/StorageBackend.h"
#include "engine/platform/Preferences.h"

// Something about storage the player must be told; the screens word it.
struct StorageNotice {
    enum class Kind {
        SaveFailed,      // a save could not be written (the first failure after saving worked)
        CannotOpen,      // a copy exists but cannot be opened; its record is not saved
        NoCopyReadable,  // no copy of a record could be read; it starts fresh
    };
    Kind kind = Kind::SaveFailed;
    std::string file;        // the entry's name
    std::string setAsideAs;  // NoCopyReadable: the name the unreadable copy was set aside as
    bool operator==(const StorageNotice&) const = default;
};

class DataCenter {
public:
    // The mini-game hosts allow 1 MB per stored key: no save larger than this is read or written.
    static constexpr size_t kMaxSaveBytes = 1 << 20;

    // Decides whether a decrypted text is a usable record (for example "is a JSON object").
    using Validator = std::function<bool(const std::string& text)>;

    // Files in the persistent data folder (preference entries in a browser build), the shared
    // preference store and the build's save pass phrase.
    static DataCenter& Instance();
    // Drops the instance; the next Instance() builds a fresh one from the current settings.
    static void ResetForTests();

    DataCenter(eng::Preferences& preferences, std::unique_ptr<StorageBackend> backend,
               std::string passPhrase);

    void SetBackend(std::unique_ptr<StorageBackend> backend) {
        backend_ = std::move(backend);
        lastGood_.clear();
    }
    StorageBackend& Backend() { return *backend_; }

    static std::string BackupName(const std::string& fileName) { return fileName + ".bak"; }

    // Files. Names are plain file names; anything that could leave the data folder is refused.
    bool IsFileExist(const std::string& fileName) const;
    std::string LoadFileData(const std::string& fileName, bool isEncrypt, const Validator& validator = {});
    // False (logged) when nothing was written; the earlier copy is then untouched.
    bool SaveFileData(const std::string& fileName, const std::string& data, bool isEncrypt);
    // Removes the entry and its backup; copies set aside stay.
    void DeleteFile(const std::string& fileName);

    // Preferences.
    void SetInt(const std::string& name, int32_t value) { preferences_.SetInt(name, value); }
    int32_t GetInt(const std::string& name, int32_t deft) const { return preferences_.GetInt(name, deft); }
    void SetFloat(const std::string& name, float value) { preferences_.SetFloat(name, value); }
    float GetFloat(const std::string& name, float deft) const { return preferences_.GetFloat(name, deft); }
    void SetString(const std::string& name, const std::string& value) { preferences_.SetString(name, value); }
    std::string GetString(const std::string& name, const std::string& deft) const {
        return preferences_.GetString(name, deft);
    }
    // Stored as the integer 1 or 0; true exactly when the stored integer is 1.
    void SetBool(const std::string& name, bool value) { preferences_.SetInt(name, value ? 1 : 0); }
    bool GetBool(const std::string& name) const { return preferences_.GetInt(name, 0) == 1; }
    bool HasKey(const std::string& name) const { return preferences_.HasKey(name); }
    void DeleteKey(const std::string& name) { preferences_.DeleteKey(name); }
    bool SavePreferences();

    // Notices queued since the last call, oldest first.
    std::vector<StorageNotice> TakeNotices() { return std::exchange(notices_, {}); }
    // True while some entry's last save failed.
    bool SavingFails() const { return !failing_.empty(); }

private:
    // nullopt when the copy is missing, unreadable, undecryptable or rejected; the last two are set aside.
    std::optional<std::string> ReadCopy(const std::string& name, bool isEncrypt, const Validator& validator);
    // The name under which the current copy is kept before it is replaced: "" when there is nothing
    // to keep (or it was set aside), nullopt when an unreadable copy can be neither kept nor moved.
    std::optional<std::string> BackupFor(const std::string& fileName, bool isEncrypt);
    // "" when it could not be set aside.
    std::string SetAside(const std::string& name, const std::string& why);
    // A copy that exists but cannot be opened: remembered so that it is never written over.
    void CannotOpen(const std::string& fileName, const std::string& copy, const std::string& why);
    // A failed save of `name` (logged when this kind is new for it; `logged` when the caller did).
    bool SaveFailed(const std::string& name, const std::string& why, bool logged = false);
    void SaveWorked(const std::string& name);

    // The stored text of each entry as this process last wrote or successfully read it, so a save
    // need not decrypt the copy it replaces again.
    struct KnownCopy {
        std::string text;
        bool encrypted = false;
        bool operator==(const KnownCopy&) const = default;
    };
    eng::Preferences& preferences_;
    std::unique_ptr<StorageBackend> backend_;
    std::string enKey_;
    std::map<std::string, KnownCopy> lastGood_;
    std::set<std::string> locked_;    // entries whose main copy cannot be opened
    std::set<std::string> noBackup_;  // entries whose backup cannot be opened: saved without rotating it
    std::map<std::string, std::set<std::string>> failing_;  // entry → kinds of failure logged
    std::vector<StorageNotice> notices_;
    std::string lastAside_;  // the name the last SetAside gave
};
