#pragma once
// The localisation table and the choice of its language column, without any scene object.
//
// Table text: lines separated by "\r\n" (a lone "\n" belongs to a key); the first line names the
// columns, cell 0 the key column; every further line with two or more cells is a key followed by
// one Base64 (UTF-8) cell per language column. Lookups lower-case the key and drop its spaces.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/LocalPlatform.h"
#include "base/SystemLanguage.h"

struct LanguageItem {
    SystemLanguage language = SystemLanguage::English;
    std::string name;  // the table column used for this language
};

class LocalTable {
public:
    // Preference key holding the chosen language's name ("Chinese", "English").
    static constexpr char kLanguageKey[] = "LanguageName";

    // `platform` may be null: then there is no stored preference and the device language comes
    // from the environment.
    explicit LocalTable(LocalPlatform* platform = nullptr) : platform_(platform) {}
    void SetPlatform(LocalPlatform* platform) { platform_ = platform; }

    // Languages offered, each with its column; the first is the fallback.
    std::vector<LanguageItem> cfgs;
    // The language in use; a language menu sets it before SaveLanguage.
    SystemLanguage language = SystemLanguage::English;

    // LoadLanguage, LoadData(table), then `action`; logs "本地加载完成".
    void Init(std::string_view table, std::function<void()> action);
    // The stored language, else the device's; an unreadable name gives the list's first value.
    void LoadLanguage();
    // Parses the table and picks the column; calls the Init callback.
    void LoadData(std::string_view table);
    void SetLanguageName();

    // The text of a key in the current column; empty (with a warning) when missing.
    std::string Get(std::string_view key) const;
    // Stores the name of `language`, then Refresh.
    void SaveLanguage();
    // SetLanguageName, then every refresh callback.
    void Refresh();

    // Refresh callbacks, identified by an owner token.
    void AddRefresh(const void* owner, std::function<void()> call);
    void RemoveRefresh(const void* owner);

    const std::string& LanguageName() const { return languageName_; }
    const std::vector<std::string>& ColumnNames() const { return columnNames_; }

    // 1 for the three Chinese values, 0 for every other language.
    static int GetLanguageIndex(SystemLanguage lan);
    // Chinese for 1, English otherwise.
    static SystemLanguage GetLanguageIndex(int index);
    // "\\n" becomes a line break, spaces are removed, letters lower-cased.
    static std::string NormaliseKey(std::string_view key);

private:
    using TextMap = std::unordered_map<std::string, std::string>;
    void Parse(std::string_view table);
    void ParseRow(std::string_view line);

    LocalPlatform* platform_;
    std::string languageName_;
    std::vector<std::string> columnNames_;
    std::unordered_map<std::string, TextMap> maps_;
    std::function<void()> initBack_;
    std::vector<std::pair<const void*, std::function<void()>>> actionRefresh_;
};
