#pragma once
// The localisation loader of the loading scene: survives scene changes, a second copy destroys
// itself. The table logic lives in LocalTable; this component finds the table's text asset and
// answers the game's lookups, LocalInit::Get("nofish").
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/LocalTable.h"
#include "engine/core/Singleton.h"

class LocalInit : public eng::PersistentSingleton<LocalInit> {
public:
    // Resource path of the table's text asset.
    static constexpr char kDefaultTable[] = "Local/Language";
    // English first (the fallback for languages without a column), then the Chinese values.
    static std::vector<LanguageItem> DefaultLanguages();

    LocalInit();

    // Scene content: the table asset and where it is loaded from (the engine's preferences and
    // assets unless a test hands in its own).
    std::string languagefile = kDefaultTable;
    LocalPlatform* platform;

    void Awake() override;

    // Loads the table (the callback runs before Init returns).
    void Init(std::function<void()> action);
    // The localised text of a key; empty text when it is missing or there is no loader.
    static std::string Get(std::string_view key);
    // The text of `key`, or `fallback` (the game's own Chinese) when the table has none: a
    // missing row never leaves a widget empty.
    static std::string GetOr(std::string_view key, std::string_view fallback);
    // `format` with every "{0}", "{1}", … replaced by the value of that index; "{0:00}" pads the
    // value with zeros to as many digits as there are zeros. Texts from the table may carry any
    // braces, so no formatting library reads them.
    static std::string FillIn(const std::string& format, const std::vector<std::string>& values);

    void Refresh() { table_.Refresh(); }
    void SaveLanguage() { table_.SaveLanguage(); }
    static int GetLanguageIndex(SystemLanguage lan) { return LocalTable::GetLanguageIndex(lan); }
    static SystemLanguage GetLanguageIndex(int index) { return LocalTable::GetLanguageIndex(index); }

    // Languages, the language in use and the refresh callbacks.
    LocalTable& table() { return table_; }

private:
    LocalTable table_;
};
