/*
 * Turns a comma-separated table with Base64 cells into one key-to-text map per column and answers
 * lookups from the column of the current language. Loading has a fixed order: the language is
 * chosen, the table is parsed, then the language is matched against cfgs to give languageName_,
 * which Get uses to pick its map. A language change repeats that match and then runs the
 * registered callbacks, so cfgs must be filled before either path.
 */
#include "base/LocalTable.h"

#include <algorithm>

#include "base/Common.h"
#include "engine/core/Log.h"

namespace {

// The parts are views into `text`, so its buffer must outlive them. With "," and dropEmpty false,
// "a,,b" gives "a", "" and "b", which keeps cells aligned with their columns. The separator must
// not be empty, or `start` would never advance.
std::vector<std::string_view> Split(std::string_view text, std::string_view separator, bool dropEmpty) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        std::string_view part =
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
        if (!dropEmpty || !part.empty()) parts.push_back(part);
        if (at == std::string_view::npos) return parts;
        start = at + separator.size();
    }
}

std::string Join(const std::vector<std::string>& parts, const char* separator) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) out += separator;
        out += parts[i];
    }
    return out;
}

}  // namespace

void LocalTable::Init(std::string_view table, std::function<void()> action) {
    // Stored first because LoadData calls it at its end; a later LoadData calls it again.
    initBack_ = std::move(action);
    LoadLanguage();
    LoadData(table);
    eng::Log::Info("本地加载完成");
}

void LocalTable::LoadLanguage() {
    SystemLanguage device = platform_ ? platform_->DeviceLanguage() : DeviceLanguage();
    std::string fallback = SystemLanguageName(device);
    std::string stored = platform_ ? platform_->GetString(kLanguageKey, fallback) : fallback;
    language = ParseSystemLanguage(stored).value_or(kFirstSystemLanguage);
}

void LocalTable::LoadData(std::string_view table) {
    Parse(table);
    eng::Log::Info("本地化配置：" + Join(columnNames_, ","));
    // Must precede the callback, so that a Get made inside it already reads the right column.
    SetLanguageName();
    if (initBack_) initBack_();
}

void LocalTable::Parse(std::string_view table) {
    maps_.clear();
    columnNames_.clear();
    // A UTF-8 byte order mark would otherwise become part of the first column's name.
    if (table.substr(0, 3) == "\xEF\xBB\xBF") table.remove_prefix(3);
    auto lines = Split(table, "\r\n", true);
    if (lines.empty()) {
        eng::Log::Warning("Localisation table is empty");
        return;
    }
    for (auto name : Split(lines[0], ",", false)) {
        columnNames_.emplace_back(name);
        // Creates the map even if no row fills it, so Get can tell a missing key from a missing
        // column.
        maps_[columnNames_.back()];
    }
    if (lines.size() == 1 && table.find('\n') != std::string_view::npos)
        eng::Log::Warning("Localisation table has no \"\\r\\n\" line ends: it reads as a header only");
    for (size_t i = 1; i < lines.size(); ++i) ParseRow(lines[i]);
}

void LocalTable::ParseRow(std::string_view line) {
    auto cells = Split(line, ",", false);
    if (cells.size() < 2) return;
    // Stored as written, while Get searches for the NormaliseKey form, so table keys must already
    // be in that form.
    std::string key(cells[0]);
    // Under the header "key,zh,en", a row with two cells fills only "zh"; a fourth cell would have
    // no column and is dropped.
    for (size_t j = 1; j < cells.size(); ++j) {
        if (j >= columnNames_.size()) {
            eng::Log::Warning("Localisation table: key " + key +
                              " has more cells than columns; extra cells dropped");
            break;
        }
        auto text = Common::single().TryFromBase64(cells[j]);
        if (!text)
            eng::Log::Warning("Localisation table: key " + key + ", column " + columnNames_[j] +
                              ": not a Base64 text, read as empty");
        TextMap& column = maps_[columnNames_[j]];
        // Tested at the first text column only, so a repeated row warns once rather than once per
        // language.
        if (j == 1 && column.count(key))
            eng::Log::Warning("Localisation table: key " + key + " appears twice; the later row wins");
        // An undecodable cell is still stored, as empty text, so Get finds the key and gives no
        // warning.
        column[key] = text.value_or("");
    }
}

void LocalTable::SetLanguageName() {
    for (const auto& item : cfgs) {
        if (item.language == language) {
            languageName_ = item.name;
            break;
        }
    }
    if (languageName_.empty()) {
        eng::Log::Error("没有找到匹配的语言：" + SystemLanguageName(language));
        if (!cfgs.empty()) languageName_ = cfgs.front().name;
    }
}

std::string LocalTable::Get(std::string_view key) const {
    std::string normal = NormaliseKey(key);
    auto column = maps_.find(languageName_);
    if (column == maps_.end()) {
        eng::Log::Warning("本地化不包含类型:" + languageName_);
        return "";
    }
    auto text = column->second.find(normal);
    if (text == column->second.end()) {
        eng::Log::Warning("本地化不包key:" + normal);
        return "";
    }
    return text->second;
}

void LocalTable::SaveLanguage() {
    if (platform_) platform_->SetString(kLanguageKey, SystemLanguageName(language));
    Refresh();
}

void LocalTable::Refresh() {
    SetLanguageName();
    // Callbacks may register or unregister others; those removed meanwhile are not called.
    auto snapshot = actionRefresh_;
    for (const auto& [owner, call] : snapshot) {
        // Looks in the live list, not the snapshot, because an earlier callback may have removed
        // this owner.
        bool registered = std::any_of(actionRefresh_.begin(), actionRefresh_.end(),
                                      [o = owner](const auto& entry) { return entry.first == o; });
        if (registered && call) call();
    }
}

void LocalTable::AddRefresh(const void* owner, std::function<void()> call) {
    actionRefresh_.emplace_back(owner, std::move(call));
}

void LocalTable::RemoveRefresh(const void* owner) {
    // Searches from the newest entry and removes one per call, so an owner that registered twice
    // must unregister twice.
    for (auto it = actionRefresh_.rbegin(); it != actionRefresh_.rend(); ++it) {
        if (it->first == owner) {
            // A reverse iterator's base() is one element further on, hence the step before
            // converting.
            actionRefresh_.erase(std::next(it).base());
            return;
        }
    }
}

int LocalTable::GetLanguageIndex(SystemLanguage lan) {
    return lan == SystemLanguage::Chinese || lan == SystemLanguage::ChineseSimplified ||
                   lan == SystemLanguage::ChineseTraditional
               ? 1
               : 0;
}

SystemLanguage LocalTable::GetLanguageIndex(int index) {
    return index == 1 ? SystemLanguage::Chinese : SystemLanguage::English;
}

// A typed backslash and "n" become one line break, so "Hi \nX" gives "hi", a break, "x". Only
// ASCII letters change; UTF-8 bytes pass through.
std::string LocalTable::NormaliseKey(std::string_view key) {
    std::string out;
    out.reserve(key.size());
    for (size_t i = 0; i < key.size(); ++i) {
        char c = key[i];
        if (c == '\\' && i + 1 < key.size() && key[i + 1] == 'n') {
            out.push_back('\n');
            ++i;
        } else if (c == ' ') {
            continue;
        } else {
            out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
        }
    }
    return out;
}
