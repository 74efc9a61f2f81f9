/*
 * Checks that table records turn their ids and keys into names, icon paths and description lines
 * in the player's language. A small platform object serves an English localisation table to
 * LocalInit, and ConfigTables gets one row per kind of record. LocalInit has to be initialised
 * before any name is asked for, because the records look their texts up at that moment and do not
 * carry them.
 */
#include <gtest/gtest.h>

#include "base/LocalInit.h"
#include "data/ConfigTables.h"
#include "engine/core/Base64.h"
#include "engine/core/World.h"

namespace {

// A localisation table of a few keys, English only, served to a LocalInit in a fresh world.
class NamesPlatform : public LocalPlatform {
public:
    // No setting is remembered: every read gives the caller's fallback and writes are dropped. No
    // language choice is stored, and the device language is English.
    std::string GetString(const std::string&, const std::string& fallback) override { return fallback; }
    void SetString(const std::string&, const std::string&) override {}
    SystemLanguage DeviceLanguage() override { return SystemLanguage::English; }
    // The path is ignored, so whatever asset is asked for, this one table comes back. Keys are
    // plain text in lower case, while the values are Base64, the form in which LocalInit expects
    // them.
    std::optional<std::string> LoadTextAsset(const std::string&) override {
        std::string text = "key,English\r\n";
        for (auto [key, value] : {std::pair{"fish_clown", "Clownfish"},
                                  {"money", "Coins"},
                                  {"role_3", "Captain"},
                                  {"ship_0", "Dinghy"},
                                  {"rod_2", "Fibreglass Rod"},
                                  {"roddesc", "Line length"},
                                  {"hookmat_1", "Copper"},
                                  {"hookmatdesc", "Catches"},
                                  {"lights", "Light"},
                                  {"lightdesc", "Range"}})
            text += std::string(key) + "," + eng::Base64::Encode(value) + "\r\n";
        return text;
    }
};

TEST(ConfigNames, RecordsShowTheirLocalisedNames) {
    eng::World world;
    NamesPlatform platform;
    auto* loc = eng::GameObject::Create("LocalInit")->AddComponent<LocalInit>();
    // The platform must be in place before Init, which reads the language and the table through
    // it.
    loc->platform = &platform;
    loc->Init(nullptr);

    ConfigTables t;
    t.LoadTable("FishConfig", "h\r\n1,1_fish,fish_clown,1,1,1,10,1,1,clown,0,30,9,1,5,1,,,0,0,0\r\n");
    t.LoadTable("PropConfig", "h\r\n101,money\r\n");
    t.LoadTable("RoleConfig", "h\r\n3,2,100,1,0.1,reach {0} m\r\n");
    t.LoadTable("ShipConfig", "h\r\n0,1,0,0,0,free\r\n");
    // Level 6 with model id 2: the name follows the id, giving the key rod_2, and the fifth cell,
    // 58, is the length shown in the description.
    t.LoadTable("RodConfig", "h\r\n6,2,20,2.5,58,64\r\n");
    t.LoadTable("HookMatConfig", "h\r\n1,1,3,100\r\n");
    t.LoadTable("LightConfig", "h\r\n1,1,5.5,120\r\n");
    EXPECT_TRUE(t.Errors().empty());

    EXPECT_EQ(t.GetFishConfigData(1)->FishName(), "Clownfish");
    // The prop's second cell serves twice, as the key of its name and as the file name of its
    // icon.
    EXPECT_EQ(t.GetPropConfigData(101)->PropName(), "Coins");
    EXPECT_EQ(t.GetPropConfigData(101)->IconPath(), "Image/prop/money");
    // Role and ship rows hold no name key; it is made from the id, so role 3 asks for role_3.
    EXPECT_EQ(t.GetRoleConfigData(3)->Name(), "Captain");
    EXPECT_EQ(t.GetRoleConfigData(3)->HeadPath(), "Image/head/head_3");
    EXPECT_EQ(t.GetShipConfigData(0)->Name(), "Dinghy");
    // Keys are asked for as the records write them ("hookMat_1", "rodDesc"): lookups lower-case them.
    EXPECT_EQ(t.GetRodConfigData(6)->Name(), "Fibreglass Rod");
    // The description is the translated label, a line feed and then the value with its unit.
    EXPECT_EQ(t.GetRodConfigData(6)->AttDesc(), "Line length\n58 m");
    EXPECT_EQ(t.GetHookMatConfigData(1)->Name(), "Copper");
    EXPECT_EQ(t.GetHookMatConfigData(1)->AttDesc(), "Catches\n3");
    // A light's name key carries no id, so different light models share this name.
    EXPECT_EQ(t.GetLightConfigData(1)->Name(), "Light");
    EXPECT_EQ(t.GetLightConfigData(1)->AttDesc(), "Range\n5.5 m");
}

}  // namespace
