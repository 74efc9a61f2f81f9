/*
 * Loads and saves named texts through a storage backend, optionally encrypted, with a backup
 * beside the main copy. A load tries the main copy and then the backup through ReadCopy, which
 * sets damaged copies aside. A save prepares its payload, lets BackupFor decide what becomes of
 * the stored copy, and then replaces it. Both sides share state: lastGood_ can spare a save the
 * decryption, locked_ blocks writing, and noBackup_ turns the backup off. Problems the player
 * should know of wait in notices_ until TakeNotices collects them.
 */
#include "data/DataCenter.h"

#include <algorithm>

#include "data/BuildSettings.h"
#include "data/Encryption.h"
#include "data/FileStorageBackend.h"
#include "data/PreferenceStorageBackend.h"
#include "engine/platform/Files.h"
#include "engine/core/Log.h"

namespace {
// A static inside a function is created on first use, so it does not depend on the initialization
// order of other source files.
std::unique_ptr<DataCenter>& InstanceSlot() {
    static std::unique_ptr<DataCenter> instance;
    return instance;
}

std::unique_ptr<StorageBackend> DefaultBackend() {
#ifdef __EMSCRIPTEN__
    return std::make_unique<PreferenceStorageBackend>(eng::Preferences::Shared());
#else
    return std::make_unique<FileStorageBackend>();
#endif
}

// Save names come partly from outside (the open id), so only a plain name inside the folder passes.
bool IsPlainName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The cast matters where char is signed: UTF-8 bytes above 0x7F would be negative there and
    // count as control characters.
    for (char c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}

bool CheckName(const std::string& name) {
    if (IsPlainName(name)) return true;
    eng::Log::Errorf("Refused save file name \"{0}\": only a plain file name is allowed", name);
    return false;
}
}  // namespace

DataCenter& DataCenter::Instance() {
    auto& slot = InstanceSlot();
    if (!slot)
        slot = std::make_unique<DataCenter>(eng::Preferences::Shared(), DefaultBackend(),
                                            BuildSettings::SavePassPhrase());
    return *slot;
}

// References obtained from Instance earlier must not be used after this.
void DataCenter::ResetForTests() {
    InstanceSlot().reset();
}

DataCenter::DataCenter(eng::Preferences& preferences, std::unique_ptr<StorageBackend> backend,
                       std::string passPhrase)
    : preferences_(preferences), backend_(std::move(backend)), enKey_(std::move(passPhrase)) {}

bool DataCenter::IsFileExist(const std::string& fileName) const {
    if (!IsPlainName(fileName)) return false;
    // A backup alone counts as existing, because LoadFileData can still read the record from it.
    return backend_->Exists(fileName) || backend_->Exists(BackupName(fileName));
}

std::string DataCenter::LoadFileData(const std::string& fileName, bool isEncrypt,
                                     const Validator& validator) {
    if (!CheckName(fileName)) return "";
    eng::Log::Info(backend_->Describe(fileName));
    std::string backup = BackupName(fileName);
    // Asked before reading, since ReadCopy may rename the copies away. A record that never existed
    // thus starts empty without a notice.
    bool hadCopy = backend_->Exists(fileName) || backend_->Exists(backup);
    lastAside_.clear();
    if (auto text = ReadCopy(fileName, isEncrypt, validator)) return *text;
    // Taken out before the backup is read, because setting the backup aside overwrites lastAside_.
    // The notice prefers the main copy's new name.
    std::string mainAside = std::exchange(lastAside_, "");
    if (auto text = ReadCopy(backup, isEncrypt, validator)) {
        eng::Log::Warningf("{0} is read from its backup {1}", fileName, backup);
        return *text;
    }
    // Copies that cannot be opened were told about already, and they are kept as they are.
    if (hadCopy && !locked_.contains(fileName) && !noBackup_.contains(fileName)) {
        eng::Log::Errorf("No copy of {0} can be read; it starts fresh", fileName);
        notices_.push_back({StorageNotice::Kind::NoCopyReadable, fileName, mainAside.empty() ? lastAside_ : mainAside});
    }
    return "";
}

std::optional<std::string> DataCenter::ReadCopy(const std::string& name, bool isEncrypt,
                                                const Validator& validator) {
    using Status = eng::Files::ReadResult::Status;
    eng::Files::ReadResult read = backend_->Fetch(name, kMaxSaveBytes);
    switch (read.status) {
        case Status::Missing: return std::nullopt;
        case Status::CannotOpen:
        case Status::Failed: {
            // The sets are keyed by the main name, so "save.bak" loses its last four characters
            // and marks "save".
            bool isBackup = name.size() > 4 && name.ends_with(".bak");
            CannotOpen(isBackup ? name.substr(0, name.size() - 4) : name, name, read.why);
            return std::nullopt;
        }
        case Status::Folder:
        case Status::TooLarge: SetAside(name, read.why); return std::nullopt;
        case Status::Ok: break;
    }
    auto plain = isEncrypt ? Encryption::TryAESDecryption(read.text, enKey_) : std::optional(read.text);
    if (!plain) {
        SetAside(name, "cannot be decrypted");
        return std::nullopt;
    }
    if (validator && !validator(*plain)) {
        SetAside(name, "does not hold a valid record");
        return std::nullopt;
    }
    // Remembers the text as stored, still encrypted if it was, because BackupFor compares it with
    // what Fetch returns.
    lastGood_[name] = {read.text, isEncrypt};
    return plain;
}

void DataCenter::CannotOpen(const std::string& fileName, const std::string& copy, const std::string& why) {
    bool isMain = copy == fileName;
    auto& set = isMain ? locked_ : noBackup_;
    // insert gives false when the entry is already marked, so repeated attempts neither log nor
    // queue the same thing again.
    if (!set.insert(fileName).second) return;
    if (isMain)
        eng::Log::Errorf("{0} exists but cannot be opened ({1}); it is left as it is and is not saved over "
                         "until it can be read",
                         backend_->Describe(copy), why);
    else
        eng::Log::Errorf("{0} exists but cannot be opened ({1}); it is left as it is and {2} is saved without "
                         "a new backup",
                         backend_->Describe(copy), why, fileName);
    StorageNotice notice{StorageNotice::Kind::CannotOpen, copy, ""};
    if (std::find(notices_.begin(), notices_.end(), notice) == notices_.end()) notices_.push_back(notice);
}

std::string DataCenter::SetAside(const std::string& name, const std::string& why) {
    std::string aside =
        eng::Files::CorruptName(name, [this](const std::string& n) { return backend_->Exists(n); });
    // Forgotten even if the rename then fails: a rejected copy must not pass as known good in
    // BackupFor.
    lastGood_.erase(name);
    if (backend_->Rename(name, aside)) {
        eng::Log::Errorf("{0} {1}; it is set aside as {2}", backend_->Describe(name), why, aside);
        // ReadCopy returns no name, so this is how LoadFileData learns it for the notice.
        lastAside_ = aside;
        return aside;
    }
    eng::Log::Errorf("{0} {1} and cannot be set aside", backend_->Describe(name), why);
    return "";
}

bool DataCenter::SaveFileData(const std::string& fileName, const std::string& data, bool isEncrypt) {
    if (!CheckName(fileName)) return false;
    std::string payload = isEncrypt ? Encryption::AESEncryption(data, enKey_) : data;
    // Empty output for non-empty data is taken as a failed encryption; saving empty data as plain
    // text remains allowed.
    if (payload.empty() && !data.empty()) return SaveFailed(fileName, "encryption failed");
    // Measured after encryption, since the payload is what gets stored. Exactly 1048576 bytes
    // still pass.
    if (payload.size() > kMaxSaveBytes)
        return SaveFailed(fileName, fmt::format("the record is over the {0} byte limit", kMaxSaveBytes));
    if (locked_.contains(fileName))
        return SaveFailed(fileName, "the copy on disk cannot be opened and is not written over");
    // This may move the stored copy aside, so it comes after the checks that can refuse the save
    // without touching storage.
    auto backup = BackupFor(fileName, isEncrypt);
    if (!backup) return SaveFailed(fileName, "the unreadable copy cannot be set aside and is not written over");
    std::string error;
    if (!backend_->Replace(fileName, payload, *backup, &error)) return SaveFailed(fileName, error);
    lastGood_[fileName] = {payload, isEncrypt};
    SaveWorked(fileName);
    return true;
}

// Failures are recorded under the preference file's name in the same failing_ map, so SavingFails
// covers preferences too.
bool DataCenter::SavePreferences() {
    if (preferences_.Save()) {
        SaveWorked(eng::Preferences::kFileName);
        return true;
    }
    // The store logs each kind of failure once itself.
    return SaveFailed(eng::Preferences::kFileName, preferences_.LastError(), true);
}

bool DataCenter::SaveFailed(const std::string& name, const std::string& why, bool logged) {
    // Read before failing_ changes: a notice is queued only when nothing was failing yet. If a
    // second entry fails meanwhile, it is recorded without another notice.
    bool wasFine = failing_.empty();
    if (failing_[name].insert(why).second && !logged)
        eng::Log::Errorf("{0} is not saved ({1}); the earlier copy is kept", backend_->Describe(name), why);
    if (wasFine) notices_.push_back({StorageNotice::Kind::SaveFailed, name, ""});
    return false;
}

void DataCenter::SaveWorked(const std::string& name) {
    // Erasing drops all reasons recorded for the entry, so the same failure is logged anew if it
    // returns.
    if (failing_.erase(name) > 0) eng::Log::Infof("{0} is saved again", backend_->Describe(name));
}

std::optional<std::string> DataCenter::BackupFor(const std::string& fileName, bool isEncrypt) {
    using Status = eng::Files::ReadResult::Status;
    if (noBackup_.contains(fileName)) return "";  // the backup cannot be opened: leave it be
    std::string backup = BackupName(fileName);
    // Only the folder status matters here, so a limit of one byte is enough. A folder would occupy
    // the name the backup needs.
    if (backend_->Fetch(backup, 1).status == Status::Folder) SetAside(backup, "is a folder");
    eng::Files::ReadResult current = backend_->Fetch(fileName, kMaxSaveBytes);
    switch (current.status) {
        case Status::Missing: return "";
        case Status::CannotOpen:
        case Status::Failed:
            // This also locks the entry, so later saves stop at the locked_ test in SaveFileData.
            CannotOpen(fileName, fileName, current.why);
            return std::nullopt;
        case Status::Folder:
        case Status::TooLarge:
            // Once moved, there is nothing left to back up and the save may go on; if the move
            // fails, nullopt stops it.
            if (!SetAside(fileName, current.why).empty()) return "";
            return std::nullopt;
        case Status::Ok: break;
    }
    if (current.text.empty()) return "";  // nothing worth keeping
    auto known = lastGood_.find(fileName);
    // The tests run from cheap to costly: a text equal to the known copy needs no decryption, and
    // a plain save accepts the stored text as it is. A copy that fails them must not become the
    // backup, where it would push out a readable one.
    bool readable = (known != lastGood_.end() && known->second == KnownCopy{current.text, isEncrypt}) ||
                    !isEncrypt || Encryption::TryAESDecryption(current.text, enKey_);
    if (readable) return backup;
    if (!SetAside(fileName, "cannot be decrypted").empty()) return "";
    return std::nullopt;
}

void DataCenter::DeleteFile(const std::string& fileName) {
    if (!CheckName(fileName)) return;
    backend_->Remove(fileName);
    // Without this, the next load would bring the deleted record back from its backup.
    backend_->Remove(BackupName(fileName));
    lastGood_.erase(fileName);
}
