#include "data/DataCenter.h"

#include "data/BuildSettings.h"
#include "data/Encryption.h"
#include "data/FileStorageBackend.h"
#include "data/PreferenceStorageBackend.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace {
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

void DataCenter::ResetForTests() {
    InstanceSlot().reset();
}

DataCenter::DataCenter(eng::Preferences& preferences, std::unique_ptr<StorageBackend> backend,
                       std::string passPhrase)
    : preferences_(preferences), backend_(std::move(backend)), enKey_(std::move(passPhrase)) {}

bool DataCenter::IsFileExist(const std::string& fileName) const {
    if (!IsPlainName(fileName)) return false;
    return backend_->Exists(fileName) || backend_->Exists(BackupName(fileName));
}

std::string DataCenter::LoadFileData(const std::string& fileName, bool isEncrypt,
                                     const Validator& validator) {
    if (!CheckName(fileName)) return "";
    eng::Log::Info(backend_->Describe(fileName));
    std::string backup = BackupName(fileName);
    bool hadCopy = backend_->Exists(fileName) || backend_->Exists(backup);
    if (auto text = ReadCopy(fileName, isEncrypt, validator)) return *text;
    if (auto text = ReadCopy(backup, isEncrypt, validator)) {
        eng::Log::Warningf("{0} is read from its backup {1}", fileName, backup);
        return *text;
    }
    if (hadCopy) eng::Log::Errorf("No copy of {0} can be read; it starts fresh", fileName);
    return "";
}

std::optional<std::string> DataCenter::ReadCopy(const std::string& name, bool isEncrypt,
                                                const Validator& validator) {
    if (!backend_->Exists(name)) return std::nullopt;
    auto text = backend_->Read(name);
    if (!text) {
        eng::Log::Errorf("{0} exists but cannot be read", backend_->Describe(name));
        return std::nullopt;
    }
    auto plain = isEncrypt ? Encryption::TryAESDecryption(*text, enKey_) : text;
    if (!plain) {
        SetAside(name, "cannot be decrypted");
        return std::nullopt;
    }
    if (validator && !validator(*plain)) {
        SetAside(name, "does not hold a valid record");
        return std::nullopt;
    }
    lastGood_[name] = {*text, isEncrypt};
    return plain;
}

bool DataCenter::SetAside(const std::string& name, const std::string& why) {
    std::string aside =
        eng::Files::CorruptName(name, [this](const std::string& n) { return backend_->Exists(n); });
    lastGood_.erase(name);
    if (backend_->Rename(name, aside)) {
        eng::Log::Errorf("{0} {1}; it is set aside as {2}", backend_->Describe(name), why, aside);
        return true;
    }
    eng::Log::Errorf("{0} {1} and cannot be set aside", backend_->Describe(name), why);
    return false;
}

bool DataCenter::SaveFileData(const std::string& fileName, const std::string& data, bool isEncrypt) {
    if (!CheckName(fileName)) return false;
    std::string payload = isEncrypt ? Encryption::AESEncryption(data, enKey_) : data;
    if (payload.empty() && !data.empty()) {
        eng::Log::Errorf("{0} is not saved: encryption failed", backend_->Describe(fileName));
        return false;
    }
    auto backup = BackupFor(fileName, isEncrypt);
    if (!backup) {
        eng::Log::Errorf("{0} is not saved, so that the unreadable copy is not overwritten",
                         backend_->Describe(fileName));
        return false;
    }
    if (!backend_->Replace(fileName, payload, *backup)) {
        eng::Log::Errorf("{0} is not saved; the earlier copy is kept", backend_->Describe(fileName));
        return false;
    }
    lastGood_[fileName] = {payload, isEncrypt};
    return true;
}

std::optional<std::string> DataCenter::BackupFor(const std::string& fileName, bool isEncrypt) {
    auto current = backend_->Read(fileName);
    if (!current && !backend_->Exists(fileName)) return "";
    if (current && current->empty()) return "";  // nothing worth keeping
    auto known = lastGood_.find(fileName);
    bool readable =
        current && ((known != lastGood_.end() && known->second == KnownCopy{*current, isEncrypt}) ||
                    !isEncrypt || Encryption::TryAESDecryption(*current, enKey_));
    if (readable) return BackupName(fileName);
    if (SetAside(fileName, current ? "cannot be decrypted" : "cannot be read")) return "";
    return std::nullopt;
}

void DataCenter::DeleteFile(const std::string& fileName) {
    if (!CheckName(fileName)) return;
    backend_->Remove(fileName);
    backend_->Remove(BackupName(fileName));
    lastGood_.erase(fileName);
}
