/*
 * Turns table texts into typed, immutable records and answers lookups on them. LoadTable has Rows
 * cut the text into data rows, then picks a filler by table name: sorted maps for tables read by
 * level or sort id, a row list plus a hash map where file order matters, and separate paths for
 * settings and star rewards. Data errors go through DataError with table and line, and the rest of
 * the table still loads. Getters hand out shared records; a keyed lookup that finds none logs an
 * error and returns null.
 */
#include "data/ConfigTables.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <set>

#include "base/Common.h"
#include "engine/core/Log.h"

namespace {

using Report = std::function<void(int line, const std::string& reason)>;

// Holds the record by value and not yet const, so FillGear can still change it before it becomes a
// shared object.
template <typename T>
struct Parsed {
    int line;
    T record;
};

// Builds the records of the rows that are long enough, keeping the first of rows with the same key.
template <typename T>
std::vector<Parsed<T>> ParseKeyed(const std::vector<ConfigRow>& rows, const Report& report) {
    std::vector<Parsed<T>> out;
    std::set<int> keys;
    for (const ConfigRow& row : rows) {
        // Tested before FromRow, so that FromRow only gets rows with at least MinCells cells.
        if (row.Size() < T::MinCells) {
            report(row.Line(), fmt::format("只有{0}列，至少需要{1}列，已跳过", row.Size(), T::MinCells));
            continue;
        }
        T record = T::FromRow(row);
        // insert reports false for a key seen before: with rows keyed 3, 5, 3 the third is
        // reported and the first record for 3 stays.
        if (!keys.insert(record.Key()).second) {
            report(row.Line(), fmt::format("键{0}重复，已跳过", record.Key()));
            continue;
        }
        out.push_back({row.Line(), std::move(record)});
    }
    return out;
}

// Clearing first keeps records of the previous area from surviving a reload. The map orders by
// key, which TopKey and Clamped depend on.
template <typename T>
void FillSorted(std::map<int, ConfigPtr<T>>& into, const std::vector<ConfigRow>& rows, const Report& report) {
    into.clear();
    for (auto& p : ParseKeyed<T>(rows, report))
        into.emplace(p.record.Key(), std::make_shared<const T>(p.record));
}

// The list and the key map share one record per row, so both ways of reading give the same object.
// They are cleared and filled together and must stay in step.
template <typename T>
void FillOrdered(OrderedConfigs<T>& into, const std::vector<ConfigRow>& rows, const Report& report) {
    into.rows.clear();
    into.byKey.clear();
    for (auto& p : ParseKeyed<T>(rows, report)) {
        auto record = std::make_shared<const T>(p.record);
        into.rows.push_back(record);
        into.byKey.emplace(record->Key(), record);
    }
}

// Gear records learn their table's top level before they are frozen.
template <typename T>
void FillGear(std::map<int, ConfigPtr<T>>& into, const std::vector<ConfigRow>& rows, const Report& report) {
    into.clear();
    auto parsed = ParseKeyed<T>(rows, report);
    int top = 0;
    // The top level is known only once every row is parsed, hence two passes: levels 1, 2 and 5
    // give maxLevel 5 in all three records.
    for (auto& p : parsed) top = std::max(top, p.record.level);
    for (auto& p : parsed) {
        p.record.maxLevel = top;
        into.emplace(p.record.Key(), std::make_shared<const T>(p.record));
    }
}

// The last entry of an ordered map has the highest key; 0 stands for an empty table.
template <typename T>
int TopKey(const std::map<int, ConfigPtr<T>>& m) {
    return m.empty() ? 0 : m.rbegin()->first;
}

// Keys are not clamped here, so an unknown id gives null after the log entry and callers must
// check for it. The message carries {0} for the key, and fmt::runtime is needed because the format
// arrives as a parameter.
template <typename T>
ConfigPtr<T> Exact(const std::unordered_map<int, ConfigPtr<T>>& m, int key, fmt::string_view missing) {
    auto it = m.find(key);
    if (it != m.end()) return it->second;
    eng::Log::Error(fmt::format(fmt::runtime(missing), key));
    return nullptr;
}

// Out-of-range levels read as the nearest end of the table.
template <typename T>
ConfigPtr<T> Clamped(const std::map<int, ConfigPtr<T>>& m, int key, fmt::string_view missing) {
    int top = TopKey(m);
    // With levels 1 to 5, a key of -3 reads as 1 and 9 reads as 5. In an empty table top is 0, so
    // the key ends as 0 and the lookup misses. A gap also misses: with levels 1, 2 and 4, asking
    // for 3 logs an error and gives null, not a neighbour.
    if (key <= 0) key = 1;
    if (key > top) key = top;
    auto it = m.find(key);
    if (it != m.end()) return it->second;
    eng::Log::Error(fmt::format(fmt::runtime(missing), key));
    return nullptr;
}

}  // namespace

const std::vector<std::string>& ConfigTables::LoadOrder() {
    // LoadCfg keeps a reference to this list across its co_await points, which works because the
    // list is static.
    static const std::vector<std::string> names = {
        "Config",       "MapConfig",   "FishConfig",    "CustomerConfig",   "KnifeConfig",
        "RodConfig",    "HookConfig",  "HookMatConfig", "StarRewardConfig", "PropConfig",
        "SinkerConfig", "LightConfig", "RoleConfig",    "ShipConfig"};
    return names;
}

// For area 2, "MapConfig" gives "def" and "FishConfig" gives "2".
std::string ConfigTables::Folder(const std::string& name, int area) {
    return std::find(defCfg.begin(), defCfg.end(), name) != defCfg.end() ? "def" : std::to_string(area);
}

std::string ConfigTables::AssetPath(const std::string& name, int area) {
    return "csv/" + Folder(name, area) + "/" + name;
}

void ConfigTables::DataError(const std::string& name, int line, const std::string& reason) {
    std::string text = line > 0 ? fmt::format("配置表{0}第{1}行{2}", name, line, reason)
                                : fmt::format("配置表{0}{1}", name, reason);
    eng::Log::Error(text);
    errors_.push_back(std::move(text));
}

std::vector<ConfigRow> ConfigTables::Rows(const std::string& name, const std::string& text, int keyCells) {
    std::vector<ConfigRow> rows;
    if (text.empty()) {
        DataError(name, 0, "没有内容");
        return rows;
    }
    std::vector<std::string> lines = ConfigRow::Split(text, "\r\n");
    // A single piece without any line feed is a table with just its header; it is accepted and
    // gives no rows.
    if (lines.size() == 1 && text.find('\n') != std::string::npos) {
        // Saved with bare line feeds: the whole text is one header line.
        DataError(name, 0, "的换行不是CRLF，没有读到数据");
        return rows;
    }
    for (size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        ConfigRow row(ConfigRow::Split(lines[i], ","), static_cast<int>(i) + 1);
        bool keyed = true;
        // Text gives an empty string past the end of the row, so a row too short for its key cells
        // is dropped here too, without an error.
        for (int k = 0; k < keyCells; ++k) keyed = keyed && !row.Text(k).empty();
        if (keyed) rows.push_back(std::move(row));
    }
    return rows;
}

void ConfigTables::LoadTable(const std::string& name, const std::string& text) {
    // Captures name by reference, so the report must not be kept beyond this call.
    Report report = [this, &name](int line, const std::string& reason) { DataError(name, line, reason); };
    if (name == "Config") {
        // Two key cells are required, so a setting with an empty value is dropped by Rows and
        // never reaches Set.
        LoadSettings(Rows(name, text, 2));
        return;
    }
    // An empty text is reported by Rows and still goes on to the filler as zero rows, which
    // empties the table.
    const std::vector<ConfigRow> rows = Rows(name, text, 1);
    if (name == "MapConfig") {
        FillSorted(mapConfigs, rows, report);
    } else if (name == "FishConfig") {
        FillOrdered(fishConfigs, rows, report);
    } else if (name == "CustomerConfig") {
        FillSorted(customerConfigs, rows, report);
    } else if (name == "KnifeConfig") {
        FillGear(knifeConfigs, rows, report);
    } else if (name == "RodConfig") {
        FillGear(rodConfigs, rows, report);
    } else if (name == "HookConfig") {
        FillGear(hookConfigs, rows, report);
    } else if (name == "HookMatConfig") {
        FillGear(hookMatConfigs, rows, report);
    } else if (name == "SinkerConfig") {
        FillGear(sinkerConfigs, rows, report);
    } else if (name == "LightConfig") {
        FillGear(lightConfigs, rows, report);
    } else if (name == "StarRewardConfig") {
        LoadStarRewards(rows);
    } else if (name == "PropConfig") {
        FillOrdered(propConfigs, rows, report);
    } else if (name == "RoleConfig") {
        FillOrdered(roleConfigs, rows, report);
    } else if (name == "ShipConfig") {
        FillOrdered(shipConfigs, rows, report);
    } else {
        DataError(name, 0, "不是已知的配置表，已忽略");
    }
}

void ConfigTables::LoadSettings(const std::vector<ConfigRow>& rows) {
    for (const ConfigRow& row : rows) {
        const std::string& field = row.Text(0);
        const std::string& value = row.Text(1);
        // Rows are judged one by one: a failure is reported with its line and the loop goes on.
        // Unlike the keyed tables there is no duplicate check, so a repeated name is passed to Set
        // again.
        switch (gameConfig.Set(field, value)) {
            case IConfig::SetResult::Ok:
                break;
            case IConfig::SetResult::UnknownField:
                DataError("Config", row.Line(), fmt::format("没有名为{0}的设置，已跳过", field));
                break;
            case IConfig::SetResult::BadValue:
                DataError("Config", row.Line(),
                          fmt::format("设置{0}的值\"{1}\"无法转换，已跳过", field, value));
                break;
        }
    }
}

// Has its own loop because FromRow here also fills a list of problems. A problem is reported but
// does not drop the row; too few cells or a repeated id does.
void ConfigTables::LoadStarRewards(const std::vector<ConfigRow>& rows) {
    starRewardConfigs.clear();
    std::set<int> ids;
    for (const ConfigRow& row : rows) {
        if (row.Size() < IStarRewardConfig::MinCells) {
            DataError(
                "StarRewardConfig", row.Line(),
                fmt::format("只有{0}列，至少需要{1}列，已跳过", row.Size(), IStarRewardConfig::MinCells));
            continue;
        }
        std::vector<std::string> problems;
        IStarRewardConfig reward = IStarRewardConfig::FromRow(row, problems);
        for (auto& p : problems) DataError("StarRewardConfig", row.Line(), p + "，已忽略该奖励");
        // Claimed boxes are saved by id, so an id stands for one box.
        if (!ids.insert(reward.id).second) {
            DataError("StarRewardConfig", row.Line(), fmt::format("键{0}重复，已跳过", reward.id));
            continue;
        }
        starRewardConfigs.push_back(std::make_shared<const IStarRewardConfig>(std::move(reward)));
    }
}

// Assigning {} empties the row list and the key map together. The collected errors stay, as they
// have their own ClearErrors.
void ConfigTables::Clear() {
    mapConfigs.clear();
    fishConfigs = {};
    customerConfigs.clear();
    knifeConfigs.clear();
    rodConfigs.clear();
    hookConfigs.clear();
    hookMatConfigs.clear();
    sinkerConfigs.clear();
    lightConfigs.clear();
    propConfigs = {};
    roleConfigs = {};
    shipConfigs = {};
    starRewardConfigs.clear();
}

// Spelled out because Exact takes an unordered map and the maps are kept in an ordered one. The
// index is matched exactly, with no clamping.
ConfigPtr<IMapConfig> ConfigTables::GetMapConfigData(int index) const {
    auto it = mapConfigs.find(index);
    if (it != mapConfigs.end()) return it->second;
    eng::Log::Errorf("没有找到索引为{0}的地图数据", index);
    return nullptr;
}

ConfigPtr<IFishConfig> ConfigTables::GetFishConfigData(int id) const {
    return Exact(fishConfigs.byKey, id, "没有找到id为{0}的鱼数据");
}
ConfigPtr<IPropConfig> ConfigTables::GetPropConfigData(int id) const {
    return Exact(propConfigs.byKey, id, "没有找到{0}的道具");
}
ConfigPtr<IRoleConfig> ConfigTables::GetRoleConfigData(int id) const {
    return Exact(roleConfigs.byKey, id, "没有找到id为{0}的角色");
}
ConfigPtr<IShipConfig> ConfigTables::GetShipConfigData(int id) const {
    return Exact(shipConfigs.byKey, id, "没有找到id为{0}的船");
}

// Gives an index, not a number of entries: maps 0, 1 and 2 give 2, so a loop over the indices must
// include the result. The -1 keeps "no maps" apart from a single map with index 0.
int ConfigTables::MapCount() const {
    return mapConfigs.empty() ? -1 : mapConfigs.rbegin()->first;
}

int ConfigTables::MaxCustomerSort() const {
    return TopKey(customerConfigs);
}

// The list follows ascending keys, whatever the row order in the text. It is a separate vector
// sharing the records, so a later reload does not change it.
std::vector<ConfigPtr<ICustomerConfig>> ConfigTables::GetCustomerConfigDataList() const {
    std::vector<ConfigPtr<ICustomerConfig>> list;
    for (auto& [sort, c] : customerConfigs) list.push_back(c);
    return list;
}

ConfigPtr<ICustomerConfig> ConfigTables::GetCustomerConfigDataBySort(int sortId) const {
    return Clamped(customerConfigs, sortId, "没有找到sortId为{0}的顾客数据");
}

// Levels 1, 2 and 4 give 4, not 3; the five methods below work alike on their own tables.
int ConfigTables::MaxKnifeLevel() const {
    return TopKey(knifeConfigs);
}
int ConfigTables::MaxRodLevel() const {
    return TopKey(rodConfigs);
}
int ConfigTables::MaxHookLevel() const {
    return TopKey(hookConfigs);
}
int ConfigTables::MaxHookMatLevel() const {
    return TopKey(hookMatConfigs);
}
int ConfigTables::MaxSinkerLevel() const {
    return TopKey(sinkerConfigs);
}
int ConfigTables::MaxLightLevel() const {
    return TopKey(lightConfigs);
}

// A level above the table gives the top record, so a non-null result does not prove that the
// requested level exists; compare with MaxKnifeLevel for that.
ConfigPtr<IKnifeConfig> ConfigTables::GetKnifeConfigData(int level) const {
    return Clamped(knifeConfigs, level, "没有找到等级为{0}的刀");
}
ConfigPtr<IRodConfig> ConfigTables::GetRodConfigData(int level) const {
    return Clamped(rodConfigs, level, "没有找到等级为{0}的鱼竿");
}
ConfigPtr<IHookConfig> ConfigTables::GetHookConfigData(int level) const {
    return Clamped(hookConfigs, level, "没有找到等级为{0}的鱼钩");
}
ConfigPtr<IHookMatConfig> ConfigTables::GetHookMatConfigData(int level) const {
    return Clamped(hookMatConfigs, level, "没有找到等级为{0}的鱼钩材质");
}
ConfigPtr<ISinkerConfig> ConfigTables::GetSinkerConfigData(int level) const {
    return Clamped(sinkerConfigs, level, "没有找到等级为{0}的鱼坠");
}
ConfigPtr<ILightConfig> ConfigTables::GetLightConfigData(int level) const {
    return Clamped(lightConfigs, level, "没有找到等级为{0}的照明");
}

// Wraps the text in a one-cell row to reuse the cell rules, so unreadable text gives 0.
int ConfigTables::StringToInt(const std::string& str) {
    return ConfigRow({str}, 0).Int(0);
}
float ConfigTables::StringToFloat(const std::string& str) {
    return ConfigRow({str}, 0).Float(0);
}
