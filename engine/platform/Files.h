#pragma once
// Application folders and whole-file helpers. Nothing here throws: failures are logged and reported
// through the return value, so callers decide what a missing or unwritable file means.
#include <functional>
#include <optional>
#include <string>

namespace eng {

class Files {
public:
    // Folder for saves and preferences. A setting: SetPersistentDataPath (tests, --data-dir) wins;
    // otherwise $XDG_DATA_HOME/tarnwick, else $HOME/.local/share/tarnwick, else ./tarnwick-data.
    // No trailing slash. The folder is created on the first write, not here.
    static std::string PersistentDataPath();
    // An empty text goes back to the default.
    static void SetPersistentDataPath(const std::string& dir);
    static std::string DefaultPersistentDataPath();

    // Read-only assets shipped beside the game (assets/StreamingAssets of the source tree unless set).
    static std::string StreamingAssetsPath();
    static void SetStreamingAssetsPath(const std::string& dir);

    // nullopt when the file is missing or cannot be read (the latter is logged).
    static std::optional<std::string> ReadAll(const std::string& path);

    // What a read found, for callers that treat "cannot be opened" differently from "damaged".
    struct ReadResult {
        enum class Status {
            Ok,
            Missing,
            CannotOpen,  // exists, but opening it failed (permission denied…): not damaged
            Folder,      // a folder stands where the file should be
            TooLarge,    // larger than the limit asked for; `text` is empty
            Failed,      // opened, but reading failed
        };
        Status status = Status::Missing;
        std::string text;
        std::string why;  // the system's reason, for log lines
    };
    // Reads at most `maxBytes` (0: no limit); logs nothing.
    static ReadResult Read(const std::string& path, size_t maxBytes = 0);
    // ReplaceAtomically with its defaults (logged, no fsync); creates missing parent folders.
    static bool WriteAll(const std::string& path, const std::string& data);
    // Adds `data` at the end of the file, creating it (and its folders) when missing. Not atomic:
    // for logs and records that grow while the game runs. A failure is logged, or described in
    // `error` when given.
    static bool Append(const std::string& path, const std::string& data, std::string* error = nullptr);
    static bool Exists(const std::string& path);
    static bool IsDirectory(const std::string& path);
    // Creates the folder and its missing parents; true when it exists afterwards.
    static bool MakeDirs(const std::string& path);
    // Removes a file; true when it is gone afterwards (also when it never existed).
    static bool Remove(const std::string& path);
    // Renames; refuses to replace an existing `to` when `overwrite` is false. A failure is
    // logged, or described in `error` when given.
    static bool Rename(const std::string& from, const std::string& to, bool overwrite,
                       std::string* error = nullptr);
    // Copies through a temporary file and a rename, so `to` is never half written. A failure is
    // logged, or described in `error` when given.
    static bool Copy(const std::string& from, const std::string& to, std::string* error = nullptr);

    struct ReplaceOptions {
        // fsync the file and its folder before returning (durable across power loss).
        bool sync = false;
        // When set, a failure is described here instead of being logged, so a caller that saves
        // often can log each kind of failure once.
        std::string* error = nullptr;
        // When not empty and `path` exists, its current content ends up at `backupPath` in the same
        // step (a hard link, or a copy where links are not supported). Readers of `path` always see
        // either the old or the new content.
        std::string backupPath;
        // Missing parent folders are made; when false, a missing folder is a failure.
        bool makeFolders = true;
    };
    // Writes a temporary file in the same folder (`path` + ".tmp-<pid>-<n>", readable by the user
    // only), flushes it, then renames it over `path`. On failure `path` keeps its old content and
    // the temporary file is removed; a process killed in between leaves it behind.
    static bool ReplaceAtomically(const std::string& path, const std::string& data,
                                  const ReplaceOptions& options);
    static bool ReplaceAtomically(const std::string& path, const std::string& data) {
        return ReplaceAtomically(path, data, ReplaceOptions{});
    }

    // Removes the temporary files that ReplaceAtomically left in `dir` when its process died: names
    // "<name>.tmp-<pid>-<n>" whose pid is not a running process. Nothing else is touched.
    // Returns how many were removed.
    static int RemoveStaleTemporaries(const std::string& dir);
    // True when `fileName` (no folder) has the form of one of our temporary files; `pid` gets its
    // process id.
    static bool IsTemporaryName(const std::string& fileName, long* pid = nullptr);

    // `path` + ".corrupt-YYYYMMDD-HHMMSS" (local time of eng::Clock), with "-2", "-3"… appended when
    // that name is taken according to `taken`. Used to set unreadable copies aside without ever
    // overwriting an earlier one.
    static std::string CorruptName(const std::string& path,
                                   const std::function<bool(const std::string&)>& taken);
    // Local time of eng::Clock as "YYYYMMDD-HHMMSS".
    static std::string TimestampText();

    // Parent folder of a path ("" for a bare name).
    static std::string ParentOf(const std::string& path);
};

}  // namespace eng
