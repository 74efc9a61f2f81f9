/*
 * Keeps typed values in a map and moves them to and from one JSON document on disk. UseFolder sets
 * the path and Load fills values_; setters touch only memory and raise dirty_, and Save turns the
 * map back into JSON and replaces the file. EntryToJson and EntryFromJson mirror each other, so a
 * type added to one needs its branch in the other. Load also decides what Save may do: locked_
 * blocks writing until another Load clears it, while a damaged file is first set aside.
 */
#include "engine/platform/Preferences.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Base64.h"
#include "engine/platform/Files.h"
#include "engine/core/Log.h"

namespace eng {
namespace {
using json = nlohmann::json;
using Value = std::variant<int32_t, float, std::string>;
// Written by Save and demanded by Load, so changing it makes Load set aside the files already on
// disk.
constexpr int kFormat = 1;

// Decodes each character to its code point and checks that. E2 82 AC gives 2, then 0x82, then
// 0x20AC, which passes the minimum of 0x800 for three bytes.
bool IsValidUtf8(const std::string& s) {
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        // A stray continuation byte gives -1, and a sequence cut off by the end of the string
        // fails here, before the loop below could read past it.
        if (extra < 0 || i + extra >= s.size()) return false;
        // Keeps only the payload bits of the lead byte: the mask is 0x1F, 0x0F or 0x07 for one,
        // two or three bytes that follow.
        uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            unsigned char n = static_cast<unsigned char>(s[i + k]);
            if ((n & 0xC0) != 0x80) return false;
            cp = cp << 6 | (n & 0x3F);
        }
        static constexpr uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        // Refuses overlong forms (C0 80 decodes to 0, below 0x80), values past the Unicode range
        // and surrogate halves.
        if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += static_cast<size_t>(extra) + 1;
    }
    return true;
}

// JSON has no number for NaN or infinity, so these become strings. Other values widen to double,
// which holds every float exactly.
json FloatToJson(float f) {
    if (std::isnan(f)) return "nan";
    if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
    return static_cast<double>(f);
}

// Takes whole numbers too, so a float entry holding 1 loads as 1.0. Strings other than the three
// from FloatToJson give nullopt.
std::optional<float> FloatFromJson(const json& v) {
    if (v.is_number()) return static_cast<float>(v.get<double>());
    if (!v.is_string()) return std::nullopt;
    const std::string& s = v.get_ref<const std::string&>();
    if (s == "nan") return std::numeric_limits<float>::quiet_NaN();
    if (s == "inf") return std::numeric_limits<float>::infinity();
    if (s == "-inf") return -std::numeric_limits<float>::infinity();
    return std::nullopt;
}

// The nested braces build a JSON object, as each inner pair starts with a string. Text that fails
// the UTF-8 check goes out as Base64, because the replace handler in Save would otherwise change
// its bytes.
json EntryToJson(const Value& value) {
    if (auto* i = std::get_if<int32_t>(&value)) return {{"type", "int"}, {"value", *i}};
    if (auto* f = std::get_if<float>(&value)) return {{"type", "float"}, {"value", FloatToJson(*f)}};
    const std::string& s = std::get<std::string>(value);
    if (IsValidUtf8(s)) return {{"type", "text"}, {"value", s}};
    return {{"type", "bytes"}, {"value", Base64::Encode(s)}};
}

// Reports an unknown type, or a value that does not fit its type, as nullopt rather than throwing,
// so Load can count it and go on.
std::optional<Value> EntryFromJson(const json& entry) {
    if (!entry.is_object() || !entry.contains("type") || !entry.contains("value")) return std::nullopt;
    const json& type = entry["type"];
    const json& v = entry["value"];
    if (type == "int" && v.is_number_integer()) {
        constexpr int64_t kMin = std::numeric_limits<int32_t>::min(),
                          kMax = std::numeric_limits<int32_t>::max();
        // Unsigned numbers are compared as unsigned: 18446744073709551615 read as int64_t would be
        // -1 and slip through the range check.
        if (v.is_number_unsigned() ? v.get<uint64_t>() > static_cast<uint64_t>(kMax)
                                   : v.get<int64_t>() < kMin || v.get<int64_t>() > kMax)
            return std::nullopt;
        return Value(static_cast<int32_t>(v.get<int64_t>()));
    }
    if (type == "float") {
        if (auto f = FloatFromJson(v)) return Value(*f);
        return std::nullopt;
    }
    if (type == "text" && v.is_string()) return Value(v.get<std::string>());
    if (type == "bytes" && v.is_string()) {
        if (auto bytes = Base64::Decode(v.get_ref<const std::string&>())) return Value(std::move(*bytes));
    }
    return std::nullopt;
}
}  // namespace

Preferences::Preferences(const std::string& folder) {
    UseFolder(folder);
}

Preferences& Preferences::Shared() {
    static Preferences store;
    return store;
}

void Preferences::UseFolder(const std::string& folder) {
    path_ = (folder.empty() ? Files::PersistentDataPath() : folder) + "/" + kFileName;
    Load();
}

// Resets all state first, so each early return leaves an empty store with nothing to save. Only a
// missing file passes silently.
void Preferences::Load() {
    using Status = Files::ReadResult::Status;
    values_.clear();
    dirty_ = false;
    locked_ = false;
    lastError_.clear();
    Files::ReadResult read = Files::Read(path_);
    if (read.status == Status::Missing) return;
    if (read.status == Status::CannotOpen || read.status == Status::Failed) {
        // Not damaged, only out of reach: never written over, so nothing in it is lost.
        locked_ = true;
        Log::Errorf("Preferences file {0} cannot be opened ({1}); it is left as it is and preferences "
                    "are not saved until it can be read",
                    path_, read.why);
        return;
    }
    if (read.status != Status::Ok) {
        SetAside(read.why, false);
        return;
    }
    json doc = json::parse(read.text, nullptr, false);
    // The order matters: indexing by key is valid only once doc is known to be an object. A
    // missing "format" or "values" reads as null and fails its test.
    if (doc.is_discarded() || !doc.is_object() || doc["format"] != kFormat || !doc["values"].is_object()) {
        SetAside("it is not a preferences file of this game", false);
        return;
    }
    int bad = 0;
    for (auto& [key, entry] : doc["values"].items()) {
        if (auto value = EntryFromJson(entry))
            values_.emplace(key, std::move(*value));
        else
            ++bad;
    }
    // The readable entries stay loaded and the file stays in place beside its copy. dirty_ is
    // still false, so the file is rewritten, without the bad entries, only by a Save after some
    // change.
    if (bad > 0) SetAside(fmt::format("{0} entries cannot be read", bad), true);
}

// Copies the file when part of it was usable, otherwise renames it away. CorruptName gets a test
// for existing files to choose the new name with. A failure is only logged, and loading goes on.
void Preferences::SetAside(const std::string& why, bool keepOriginal) {
    std::string aside = Files::CorruptName(path_, [](const std::string& p) { return Files::Exists(p); });
    bool ok = keepOriginal ? Files::Copy(path_, aside) : Files::Rename(path_, aside, false);
    if (ok)
        Log::Errorf("Preferences file {0} cannot be read fully ({1}); a copy is kept as {2}", path_, why,
                    aside);
    else
        Log::Errorf("Preferences file {0} cannot be read fully ({1}) and cannot be set aside", path_, why);
    if (!keepOriginal) Log::Warning("Preferences start empty");
}

// Replaces whatever the key held, of any type, and marks the store changed even when the value is
// the same.
void Preferences::SetInt(const std::string& key, int32_t value) {
    values_[key] = value;
    dirty_ = true;
}

int32_t Preferences::GetInt(const std::string& key, int32_t deft) const {
    auto it = values_.find(key);
    if (it == values_.end()) return deft;
    auto* v = std::get_if<int32_t>(&it->second);
    return v ? *v : deft;
}

void Preferences::SetFloat(const std::string& key, float value) {
    values_[key] = value;
    dirty_ = true;
}

float Preferences::GetFloat(const std::string& key, float deft) const {
    auto it = values_.find(key);
    if (it == values_.end()) return deft;
    auto* v = std::get_if<float>(&it->second);
    return v ? *v : deft;
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    values_[key] = value;
    dirty_ = true;
}

std::string Preferences::GetString(const std::string& key, const std::string& deft) const {
    auto it = values_.find(key);
    if (it == values_.end()) return deft;
    auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : deft;
}

bool Preferences::HasKey(const std::string& key) const {
    return values_.count(key) > 0;
}

void Preferences::DeleteKey(const std::string& key) {
    // Deleting an absent key leaves the store unchanged, so the next Save has nothing to write.
    if (values_.erase(key) > 0) dirty_ = true;
}

void Preferences::DeleteAll() {
    // Must look before the clear below, or the store would always seem to have been empty.
    if (!values_.empty()) dirty_ = true;
    values_.clear();
}

// The map keeps its keys sorted, so the list comes out in byte order, not in order of insertion.
std::vector<std::string> Preferences::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (auto& [key, value] : values_) keys.push_back(key);
    return keys;
}

// With no changes it succeeds at once, even for a locked store. Otherwise the whole map is written
// each time, and dirty_ drops only after the replacement succeeded, so a failed Save is tried
// again by the next call.
bool Preferences::Save() {
    if (!dirty_) return true;
    if (locked_) {
        Fail("the file on disk cannot be opened and is not written over");
        return false;
    }
    json values = json::object();
    for (auto& [key, value] : values_) values[key] = EntryToJson(value);
    json doc = {{"format", kFormat}, {"values", std::move(values)}};
    // Keys are expected to be UTF-8; a stray byte in one is written as U+FFFD rather than failing the save.
    std::string text = doc.dump(1, '\t', false, json::error_handler_t::replace);
    Files::ReplaceOptions options;
    options.sync = sync_;
    std::string error;
    options.error = &error;
    if (!Files::ReplaceAtomically(path_, text, options)) {
        Fail(error);
        return false;
    }
    // A remembered error means the previous attempt failed, so the recovery is logged once, before
    // the error is cleared.
    if (!lastError_.empty()) Log::Infof("Preferences are saved again to {0}", path_);
    lastError_.clear();
    dirty_ = false;
    return true;
}

void Preferences::Fail(const std::string& why) {
    // Saves run after every record save: one line per kind of failure, not one per save.
    if (why != lastError_)
        Log::Errorf("{0}; preferences are kept in memory and will be written with the next save", why);
    lastError_ = why;
}

}  // namespace eng
