#pragma once
// The configuration tables of one sea area plus the shared ones, parsed from their texts.
// ConfigInit loads them one per frame from the assets; tests and the table checker feed text directly.
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/ConfigRow.h"
#include "data/IConfig.h"
#include "data/ICustomerConfig.h"
#include "data/IFishConfig.h"
#include "data/IHookConfig.h"
#include "data/IHookMatConfig.h"
#include "data/IKnifeConfig.h"
#include "data/ILightConfig.h"
#include "data/IMapConfig.h"
#include "data/IPropConfig.h"
#include "data/IRodConfig.h"
#include "data/IRoleConfig.h"
#include "data/IShipConfig.h"
#include "data/ISinkerConfig.h"
#include "data/IStarRewardConfig.h"

// Records are shared and immutable, so a holder keeps a valid record across a reload of the tables.
template <typename T>
using ConfigPtr = std::shared_ptr<const T>;

// A table read by key that also keeps the order of its rows.
template <typename T>
struct OrderedConfigs {
    std::vector<ConfigPtr<T>> rows;
    std::unordered_map<int, ConfigPtr<T>> byKey;
};

class ConfigTables {
public:
    // Tables shared by all areas; they live in the folder "def".
    static inline const std::vector<std::string> defCfg = {"MapConfig", "RoleConfig", "ShipConfig"};
    // All fourteen tables in load order.
    static const std::vector<std::string>& LoadOrder();
    // "def" for a shared table, else the area index.
    static std::string Folder(const std::string& name, int area);
    // Resource path: "csv/" + folder + "/" + name.
    static std::string AssetPath(const std::string& name, int area);

    // Parses one table text into its collection, emptying that collection first ("Config" only sets what
    // it names). Data errors are logged, counted in Errors() and the row skipped.
    void LoadTable(const std::string& name, const std::string& text);
    // Empties every table; the settings keep their values.
    void Clear();

    const std::vector<std::string>& Errors() const { return errors_; }
    void ClearErrors() { errors_.clear(); }

    // Global settings: created once, never replaced.
    IConfig gameConfig;
    const IConfig& GameConfig() const { return gameConfig; }

    ConfigPtr<IMapConfig> GetMapConfigData(int index) const;
    ConfigPtr<IFishConfig> GetFishConfigData(int id) const;
    ConfigPtr<IPropConfig> GetPropConfigData(int id) const;
    ConfigPtr<IRoleConfig> GetRoleConfigData(int id) const;
    ConfigPtr<IShipConfig> GetShipConfigData(int id) const;

    // Index of the last map (the highest index), -1 without maps.
    int MapCount() const;
    const std::map<int, ConfigPtr<IMapConfig>>& MapConfigs() const { return mapConfigs; }
    const std::vector<ConfigPtr<IFishConfig>>& FishConfigs() const { return fishConfigs.rows; }
    const std::vector<ConfigPtr<IRoleConfig>>& RoleConfigs() const { return roleConfigs.rows; }
    const std::vector<ConfigPtr<IShipConfig>>& ShipConfigs() const { return shipConfigs.rows; }
    const std::vector<ConfigPtr<IPropConfig>>& PropConfigs() const { return propConfigs.rows; }
    const std::vector<ConfigPtr<IStarRewardConfig>>& StarRewardConfig() const { return starRewardConfigs; }

    int MaxCustomerSort() const;
    std::vector<ConfigPtr<ICustomerConfig>> GetCustomerConfigDataList() const;
    // The sort id is clamped into 1 .. MaxCustomerSort first.
    ConfigPtr<ICustomerConfig> GetCustomerConfigDataBySort(int sortId) const;

    int MaxKnifeLevel() const;
    int MaxRodLevel() const;
    int MaxHookLevel() const;
    int MaxHookMatLevel() const;
    int MaxSinkerLevel() const;
    int MaxLightLevel() const;
    // The level is clamped into 1 .. highest level first.
    ConfigPtr<IKnifeConfig> GetKnifeConfigData(int level) const;
    ConfigPtr<IRodConfig> GetRodConfigData(int level) const;
    ConfigPtr<IHookConfig> GetHookConfigData(int level) const;
    ConfigPtr<IHookMatConfig> GetHookMatConfigData(int level) const;
    ConfigPtr<ISinkerConfig> GetSinkerConfigData(int level) const;
    ConfigPtr<ILightConfig> GetLightConfigData(int level) const;

    static int StringToInt(const std::string& str);
    static float StringToFloat(const std::string& str);
    static bool IsNullOrEmpty(const std::string& str) { return str.empty(); }

private:
    // Data rows of a table: the lines after the header that are not empty and have the key cells.
    std::vector<ConfigRow> Rows(const std::string& name, const std::string& text, int keyCells);
    bool HasCells(const std::string& name, const ConfigRow& row, int minCells);
    void DataError(const std::string& name, int line, const std::string& reason);

    void LoadSettings(const std::vector<ConfigRow>& rows);
    void LoadStarRewards(const std::vector<ConfigRow>& rows);

    std::map<int, ConfigPtr<IMapConfig>> mapConfigs;
    OrderedConfigs<IFishConfig> fishConfigs;
    std::map<int, ConfigPtr<ICustomerConfig>> customerConfigs;
    std::map<int, ConfigPtr<IKnifeConfig>> knifeConfigs;
    std::map<int, ConfigPtr<IRodConfig>> rodConfigs;
    std::map<int, ConfigPtr<IHookConfig>> hookConfigs;
    std::map<int, ConfigPtr<IHookMatConfig>> hookMatConfigs;
    std::map<int, ConfigPtr<ISinkerConfig>> sinkerConfigs;
    std::map<int, ConfigPtr<ILightConfig>> lightConfigs;
    OrderedConfigs<IPropConfig> propConfigs;
    OrderedConfigs<IRoleConfig> roleConfigs;
    OrderedConfigs<IShipConfig> shipConfigs;
    std::vector<ConfigPtr<IStarRewardConfig>> starRewardConfigs;

    std::vector<std::string> errors_;
};
