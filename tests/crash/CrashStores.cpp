#include "tests/crash/CrashStores.h"

#include <nlohmann/json.hpp>

#include "data/DataCenter.h"
#include "data/DataMap.h"
#include "data/FileStorageBackend.h"
#include "engine/platform/Preferences.h"

namespace {
// The per-area record as the game writes it: a whole DataMap, its coins holding the counter,
// through DataCenter (encryption, backup, atomic replace) and followed by the preference flush.
class SaveRecordStore : public CrashStore {
public:
    std::string Name() const override { return "saves"; }

    std::optional<int64_t> Load(const std::string& dir, bool& unreadable) override {
        Open(dir);
        std::string text = center_->LoadFileData(kFile, true, [](const std::string& t) {
            auto j = JsonFields::Json::parse(t, nullptr, false);
            return j.is_object() && j.contains("gameId") && j.contains("openId");
        });
        unreadable = false;
        for (const auto& n : center_->TakeNotices())
            if (n.kind == StorageNotice::Kind::NoCopyReadable || n.kind == StorageNotice::Kind::CannotOpen)
                unreadable = true;
        if (text.empty()) return std::nullopt;
        DataMap record;
        record.FromJson(JsonFields::Json::parse(text));
        return record.money;
    }

    bool Save(const std::string& dir, int64_t value) override {
        if (!center_ || dir != dir_) Open(dir);
        DataMap record;
        record.gameId = "tarnwick";
        record.openId = "local";
        record.money = static_cast<int>(value);
        record.albums.assign(40, 7);  // a record of a played game's size, not a few bytes
        prefs_->SetInt("AreaIndex", static_cast<int>(value % 3));
        return center_->SaveFileData(kFile, record.Dump(), true) && center_->SavePreferences();
    }

private:
    static constexpr const char* kFile = "gamedata_local.dt";
    void Open(const std::string& dir) {
        dir_ = dir;
        prefs_ = std::make_unique<eng::Preferences>(dir);
        center_ = std::make_unique<DataCenter>(*prefs_, std::make_unique<FileStorageBackend>(dir), "qmvb-58@tur");
    }
    std::string dir_;
    std::unique_ptr<eng::Preferences> prefs_;
    std::unique_ptr<DataCenter> center_;
};

// The preference store on its own: every value of it written at each flush.
class PreferenceStore : public CrashStore {
public:
    std::string Name() const override { return "preferences"; }

    std::optional<int64_t> Load(const std::string& dir, bool& unreadable) override {
        eng::Preferences prefs(dir);
        // A store that had to set its file aside shows it by a ".corrupt-" file; the harness
        // counts those itself, so here only the value matters.
        unreadable = false;
        if (!prefs.HasKey("counter")) return std::nullopt;
        return prefs.GetInt("counter", 0);
    }

    bool Save(const std::string& dir, int64_t value) override {
        if (!prefs_ || dir != dir_) {
            dir_ = dir;
            prefs_ = std::make_unique<eng::Preferences>(dir);
        }
        prefs_->SetInt("counter", static_cast<int>(value));
        prefs_->SetString("LanguageName", value % 2 ? "Chinese" : "English");
        prefs_->SetFloat("MusicVolume", static_cast<float>(value % 100) / 100.0f);
        return prefs_->Save();
    }

private:
    std::string dir_;
    std::unique_ptr<eng::Preferences> prefs_;
};
}  // namespace

std::vector<std::unique_ptr<CrashStore>> AllStores() {
    std::vector<std::unique_ptr<CrashStore>> stores;
    stores.push_back(std::make_unique<SaveRecordStore>());
    stores.push_back(std::make_unique<PreferenceStore>());
    return stores;
}
