/*
 * Reads, writes, copies and sweeps whole files with POSIX calls, reporting failures through return
 * values. Saves go through ReplaceAtomically: the data is written under a temporary name in the
 * target's folder, the old content is optionally kept as a backup, and a rename puts the new file
 * in place. Copy and MakeBackup also work on a temporary name and rename it at the end.
 * RemoveStaleTemporaries later recognises leftovers by the process id that TempNameFor put in the
 * name. The shared state is two folder overrides and the counter that keeps temporary names apart.
 */
#include "engine/platform/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/time/Clock.h"
#include "engine/core/Log.h"

namespace eng {
namespace fs = std::filesystem;

namespace {
std::string g_persistentOverride;
std::string g_streamingOverride;
// Atomic, so two threads saving the same path at once get different temporary names; with equal
// names the second O_EXCL open in WriteNewFile would fail.
std::atomic<unsigned> g_tempCounter{0};

// "/data//" becomes "/data", while "/" stays because the loop stops at one character. An empty
// text stays empty, which is how the setters go back to the default folder.
std::string WithoutTrailingSlash(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

// Later system calls may overwrite errno, so this has to run before any clean-up such as close or
// unlink.
std::string ErrnoText() {
    return std::strerror(errno);
}

// write may take only part of the data, so the loop carries on from `done`: of 10000 bytes, a
// first write of 4096 leaves 5904 for the next. A signal that interrupts the call is no error, and
// the same piece is tried again. On false, errno still holds the reason and part of the data may
// already be in the file.
bool WriteFd(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Saves hold the player's progress: readable by the user only.
constexpr mode_t kFileMode = 0600;

// Logs "<what> <path>: <why>", or hands "<what>: <why>" to the caller who logs it itself (without
// the path, whose temporary name changes with every save).
void Report(std::string* error, const char* what, const std::string& path, const std::string& why) {
    if (error)
        *error = fmt::format("{0}: {1}", what, why);
    else
        Log::Errorf("{0} {1}: {2}", what, path, why);
}

// Writes a fresh file (which must not exist yet) and optionally syncs it; missing parent folders
// are created when the first attempt says so (and `makeFolders` allows). Removes the file on
// failure.
bool WriteNewFile(const std::string& path, const std::string& data, bool sync, bool makeFolders,
                  std::string* error) {
    // O_EXCL makes the open fail when the name is taken, so an existing file is never truncated or
    // written into.
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC;
    int fd = ::open(path.c_str(), flags, kFileMode);
    std::string parent = Files::ParentOf(path);
    if (fd < 0 && errno == ENOENT && makeFolders && !parent.empty() && Files::MakeDirs(parent))
        fd = ::open(path.c_str(), flags, kFileMode);
    // Returns without the unlink used further down: when the create failed, whatever stands at
    // `path` was not made by this call.
    if (fd < 0) {
        Report(error, "Cannot create", path, ErrnoText());
        return false;
    }
    bool ok = WriteFd(fd, data) && (!sync || ::fsync(fd) == 0);
    // The reason is taken before close, which may set errno itself.
    std::string why = ok ? "" : ErrnoText();
    // Some file systems report a write error only at close, so its result counts too. An earlier
    // error keeps its own reason.
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = ErrnoText();
    }
    if (!ok) {
        Report(error, "Cannot write", path, why);
        ::unlink(path.c_str());
    }
    return ok;
}

// A rename changes the folder rather than the file, so it survives a power loss only once the
// folder itself is synced. This is best effort: the new content is already in place, so failures
// are not reported. An empty `dir`, which ParentOf gives for a bare name, means the working
// directory.
void SyncFolder(const std::string& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// TempNameFor writes this mark and IsTemporaryName searches for it, so changing it leaves existing
// leftovers unrecognised.
constexpr const char* kTempMark = ".tmp-";

// The suffix follows the whole path, which keeps the temporary file in the target's folder, where
// a rename does not have to cross file systems. In process 812 with the counter at 0, "a/save"
// gives "a/save.tmp-812-0".
std::string TempNameFor(const std::string& path) {
    // getpid at each call: a forked child must not share its parent's names.
    return path + kTempMark + std::to_string(::getpid()) + "-" + std::to_string(g_tempCounter++);
}

// Signal 0 delivers nothing and only checks that the process can be signalled. EPERM means it
// exists but belongs to another user, so it counts as running. Zero and negative ids are refused
// because kill would take them as process groups, and larger ones would not survive the cast.
bool ProcessRuns(long pid) {
    if (pid <= 0 || pid > INT32_MAX) return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// The cap of 18 digits keeps the number within a 64-bit long, so std::stol in IsTemporaryName does
// not overflow and throw.
bool AllDigits(const std::string& s) {
    return !s.empty() && s.size() <= 18 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Puts the current content of `path` at `backupPath` without ever leaving `backupPath` half
// written. Nothing to do when `path` does not exist.
bool MakeBackup(const std::string& path, const std::string& backupPath) {
    std::string temp = TempNameFor(backupPath);
    // A hard link gives the old content a second name without copying it. The later rename over
    // `path` only points that name at the new file, so the backup keeps the old bytes. Writing
    // into `path` in place would change both names' content.
    if (::link(path.c_str(), temp.c_str()) != 0) {
        if (errno == ENOENT) return true;
        std::error_code ec;
        fs::copy_file(path, temp, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            Log::Warningf("Cannot keep a backup of {0}: {1}", path, ec.message());
            ::unlink(temp.c_str());
            return false;
        }
    }
    if (::rename(temp.c_str(), backupPath.c_str()) != 0) {
        Log::Warningf("Cannot keep a backup of {0}: {1}", path, ErrnoText());
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}
}  // namespace

// A relative XDG_DATA_HOME is ignored. When neither variable is usable the result is a relative
// path, so it depends on the working directory.
std::string Files::DefaultPersistentDataPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return WithoutTrailingSlash(xdg) + "/tarnwick";
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return WithoutTrailingSlash(home) + "/.local/share/tarnwick";
    return "tarnwick-data";
}

std::string Files::PersistentDataPath() {
    return g_persistentOverride.empty() ? DefaultPersistentDataPath() : g_persistentOverride;
}

void Files::SetPersistentDataPath(const std::string& dir) {
    g_persistentOverride = WithoutTrailingSlash(dir);
}

std::string Files::StreamingAssetsPath() {
    if (!g_streamingOverride.empty()) return g_streamingOverride;
    return std::string(TARNWICK_SOURCE_ASSETS) + "/StreamingAssets";
}

void Files::SetStreamingAssetsPath(const std::string& dir) {
    g_streamingOverride = WithoutTrailingSlash(dir);
}

std::optional<std::string> Files::ReadAll(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // ENOTDIR means that a parent in the path is not a folder, so the file cannot exist; like
        // ENOENT it gives nullopt without a log line.
        if (errno != ENOENT && errno != ENOTDIR) Log::Errorf("Cannot open {0}: {1}", path, ErrnoText());
        return std::nullopt;
    }
    std::string data;
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            Log::Errorf("Cannot read {0}: {1}", path, ErrnoText());
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        data.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return data;
}

// stat sorts out missing files, folders and oversized files before anything is opened. The limit
// is checked again after each piece, so memory use stays near `maxBytes` plus one buffer. With a
// limit of 100, a file of 100 bytes is Ok and one of 101 is TooLarge. `text` holds content only
// when the status is Ok.
Files::ReadResult Files::Read(const std::string& path, size_t maxBytes) {
    using Status = ReadResult::Status;
    ReadResult r;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        bool missing = errno == ENOENT || errno == ENOTDIR;
        r.status = missing ? Status::Missing : Status::CannotOpen;
        r.why = ErrnoText();
        return r;
    }
    if (S_ISDIR(st.st_mode)) {
        r.status = Status::Folder;
        r.why = "it is a folder";
        return r;
    }
    if (maxBytes > 0 && static_cast<uint64_t>(st.st_size) > maxBytes) {
        r.status = Status::TooLarge;
        r.why = fmt::format("{0} bytes, more than {1}", st.st_size, maxBytes);
        return r;
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0 && errno == ELOOP) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // The file may have been deleted between stat and open, so Missing is still possible here.
        r.status = errno == ENOENT ? Status::Missing : Status::CannotOpen;
        r.why = ErrnoText();
        return r;
    }
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            r.status = Status::Failed;
            r.why = ErrnoText();
            r.text.clear();
            ::close(fd);
            return r;
        }
        if (n == 0) break;
        r.text.append(buffer, static_cast<size_t>(n));
        // The file may have grown since stat.
        if (maxBytes > 0 && r.text.size() > maxBytes) {
            ::close(fd);
            r.status = Status::TooLarge;
            r.why = fmt::format("more than {0} bytes", maxBytes);
            r.text.clear();
            return r;
        }
    }
    ::close(fd);
    r.status = Status::Ok;
    return r;
}

bool Files::WriteAll(const std::string& path, const std::string& data) {
    return ReplaceAtomically(path, data);
}

// O_APPEND moves to the end of the file before each write, so earlier content is not overwritten.
// A failed write is not undone: unlike WriteNewFile, the part already written stays.
bool Files::Append(const std::string& path, const std::string& data, std::string* error) {
    const int flags = O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC;
    int fd = ::open(path.c_str(), flags, kFileMode);
    std::string parent = ParentOf(path);
    if (fd < 0 && errno == ENOENT && !parent.empty() && MakeDirs(parent)) fd = ::open(path.c_str(), flags, kFileMode);
    if (fd < 0) {
        Report(error, "Cannot open", path, ErrnoText());
        return false;
    }
    bool ok = WriteFd(fd, data);
    std::string why = ok ? "" : ErrnoText();
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = ErrnoText();
    }
    if (!ok) Report(error, "Cannot write", path, why);
    return ok;
}

// The error_code overload does not throw: a path that cannot be examined gives false, just like a
// missing one.
bool Files::Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool Files::IsDirectory(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool Files::MakeDirs(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // Success is judged by what is on disk and not by `ec`, so a folder that was already there, or
    // that another process made meanwhile, counts as success.
    if (IsDirectory(path)) return true;
    Log::Errorf("Cannot create folder {0}: {1}", path, ec ? ec.message() : std::string("not a folder"));
    return false;
}

bool Files::Remove(const std::string& path) {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    Log::Errorf("Cannot delete {0}: {1}", path, ErrnoText());
    return false;
}

bool Files::Rename(const std::string& from, const std::string& to, bool overwrite, std::string* error) {
    if (!overwrite) {
        // link + unlink never replaces an existing `to`, even when another writer races us.
        if (::link(from.c_str(), to.c_str()) == 0) {
            ::unlink(from.c_str());
            return true;
        }
        // link can also fail for other reasons, such as a file system without hard links; if `to`
        // is absent, the plain rename below takes over.
        if (errno == EEXIST || Exists(to)) {
            Report(error, "Cannot rename", from, to + " exists");
            return false;
        }
    }
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    Report(error, "Cannot rename", from + " to " + to, ErrnoText());
    return false;
}

bool Files::Copy(const std::string& from, const std::string& to, std::string* error) {
    std::string temp = TempNameFor(to);
    std::error_code ec;
    // A failed copy may leave part of the temporary file, hence the unlink on both failure paths.
    // `to` is untouched until the rename.
    fs::copy_file(from, temp, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        Report(error, "Cannot copy", from + " to " + to, ec.message());
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), to.c_str()) != 0) {
        Report(error, "Cannot copy", from + " to " + to, ErrnoText());
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

bool Files::ReplaceAtomically(const std::string& path, const std::string& data,
                              const ReplaceOptions& options) {
    std::string temp = TempNameFor(path);
    // The new content is complete before anything else changes, so a full disk fails here with
    // both `path` and the earlier backup intact.
    if (!WriteNewFile(temp, data, options.sync, options.makeFolders, options.error)) return false;
    // The result is ignored: a failed backup logs a warning and the save goes on.
    if (!options.backupPath.empty()) MakeBackup(path, options.backupPath);
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        Report(options.error, "Cannot replace", path, ErrnoText());
        ::unlink(temp.c_str());
        return false;
    }
    if (options.sync) SyncFolder(ParentOf(path));
    return true;
}

// "save.dat.tmp-812-4" has its mark at 8 and the tail "812-4", which gives pid 812 and counter 4.
// The last mark is used, and a name that starts with the mark is refused. `pid` is written only on
// success.
bool Files::IsTemporaryName(const std::string& fileName, long* pid) {
    size_t mark = fileName.rfind(kTempMark);
    if (mark == std::string::npos || mark == 0) return false;
    std::string tail = fileName.substr(mark + std::strlen(kTempMark));
    size_t dash = tail.find('-');
    if (dash == std::string::npos) return false;
    std::string pidText = tail.substr(0, dash), counter = tail.substr(dash + 1);
    if (!AllDigits(pidText) || !AllDigits(counter)) return false;
    if (pid) *pid = std::stol(pidText);
    return true;
}

int Files::RemoveStaleTemporaries(const std::string& dir) {
    DIR* d = ::opendir(dir.c_str());
    if (!d) return 0;
    int removed = 0;
    // Files of this process are skipped because another thread may be in the middle of a save. If
    // an old id now belongs to a new process, its leftovers stay until a later sweep.
    const long self = ::getpid();
    while (dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        long pid = 0;
        if (!IsTemporaryName(name, &pid)) continue;
        // A live process may be writing it right now (another copy of the game on this folder).
        if (pid == self || ProcessRuns(pid)) continue;
        std::string path = dir + "/" + name;
        struct stat st {};
        // lstat does not follow links, so a symbolic link or folder with a matching name is left
        // alone.
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (::unlink(path.c_str()) == 0) ++removed;
    }
    ::closedir(d);
    if (removed > 0) Log::Infof("Removed {0} temporary files left by an interrupted save in {1}", removed, dir);
    return removed;
}

// The time is read once, so the candidates are the base name, then "-2", "-3" and so on. The loop
// ends only when `taken` answers false.
std::string Files::CorruptName(const std::string& path,
                               const std::function<bool(const std::string&)>& taken) {
    std::string base = path + ".corrupt-" + TimestampText();
    std::string name = base;
    for (int n = 2; taken(name); ++n) name = base + "-" + std::to_string(n);
    return name;
}

// Zero padding makes month 3 print as "03", so names sort by time as plain text.
std::string Files::TimestampText() {
    LocalDateTime t = Clock::NowLocal();
    return fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", t.year, t.month, t.day, t.hour, t.minute, t.second);
}

// "a/b" gives "a", "/b" gives "/", and "b" gives an empty text, which callers must not pass to
// MakeDirs.
std::string Files::ParentOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return "";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace eng
