#pragma once
// Lenient field readers for save records: an absent field, or one of the wrong type, keeps the
// fresh value; unknown fields are ignored by simply never being read.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "data/JsonFwd.h"

namespace JsonFields {

inline void Read(const Json& j, const char* key, int& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_number_integer() && *it >= INT32_MIN && *it <= INT32_MAX) out = it->get<int>();
}
inline void Read(const Json& j, const char* key, int64_t& out) {
    auto it = j.find(key);
    if (it != j.end() && it->is_number_integer()) out = it->get<int64_t>();
}
inline void Read(const Json& j, const char* key, bool& out) {
    auto it = j.find(key);
    if (it != j.end() && it->is_boolean()) out = it->get<bool>();
}
inline void Read(const Json& j, const char* key, std::string& out) {
    auto it = j.find(key);
    if (it != j.end() && it->is_string()) out = it->get<std::string>();
}
inline void Read(const Json& j, const char* key, std::vector<int>& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array()) return;
    out.clear();
    for (auto& v : *it)
        if (v.is_number_integer() && v >= INT32_MIN && v <= INT32_MAX) out.push_back(v.get<int>());
}
// Nested record or list of records: T has FromJson(const Json&) and a fresh default.
template <typename T>
void ReadRecord(const Json& j, const char* key, T& out) {
    auto it = j.find(key);
    if (it != j.end() && it->is_object()) out.FromJson(*it);
}
template <typename T>
void ReadRecords(const Json& j, const char* key, std::vector<T>& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array()) return;
    out.clear();
    for (auto& v : *it) {
        if (!v.is_object()) continue;
        T item;
        item.FromJson(v);
        out.push_back(item);
    }
}
template <typename T>
Json WriteRecords(const std::vector<T>& list) {
    Json a = Json::array();
    for (auto& item : list) a.push_back(item.ToJson());
    return a;
}

}  // namespace JsonFields
