// The user-data store: entries sent in order and once, at most one save in flight, failed saves
// kept for the next one; both storage formats read back.
#include "OrvaFixture.h"
#include "sdk/orva/DataProxy.h"
#include "sdk/orva/KXHttp.h"
#include "sdk/orva/SdkManager.h"

using Korvex::KXHttp;
using Korvex::OrvaBase;

class UserDataStoreTest : public OrvaFixture {
protected:
    Json Archive() {
        Json accounts = State()["accounts"];
        return accounts.empty() ? Json::object() : accounts.begin().value();
    }
    std::vector<Json> SentData(const char* route) {
        std::vector<Json> out;
        for (const auto& r : Requests(V2(route)))
            out.push_back(Json::parse(r["body"]["data"].get<std::string>()));
        return out;
    }
};

TEST_F(UserDataStoreTest, SavesDuringASlowSaveGoOutTogetherOnceItEnds) {
    StartServer(Json::object(),
                {"--fault", "slow", "--delay-ms", "20", "--fault-path", "/v2/game/saveArchive"});
    StartSdk();
    ASSERT_TRUE(LoggedIn());
    ASSERT_TRUE(Until([] { return Korvex::Sdk::SdkManager::Instance().gameData != nullptr; }));
    // The visit record's save is in flight now; these three wait and merge.
    EXPECT_FALSE(KXHttp::Instance().canSave);
    OrvaBase::SetUserData(Json{{"union", "v1"}});
    OrvaBase::SetUserData(Json{{"Test", "t"}});
    OrvaBase::SetUserData(Json{{"union", "v2"}});
    Settle();
    Settle();
    auto sent = SentData("game/saveArchive");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_TRUE(sent[0].contains("reg"));  // a first visit is filed as the registration
    EXPECT_EQ(sent[1], (Json{{"game.union", "v2"}, {"game.Test", "t"}}));
    EXPECT_EQ(Archive()["archives"]["game"], (Json{{"union", "v2"}, {"Test", "t"}}));
    EXPECT_EQ(Archive()["archives"]["reg"]["orvaVersion"], "1.1.2.0");
    EXPECT_TRUE(KXHttp::Instance().canSave);
    EXPECT_TRUE(KXHttp::Instance().tempSaveData.empty());
}

TEST_F(UserDataStoreTest, AFailedSaveIsKeptAndANewerValueWins) {
    StartServer(Json::object(), {"--fault", "badjson", "--fault-path", "/v2/game/saveArchive"});
    StartSdk();
    ASSERT_TRUE(LoggedIn());
    Settle();
    OrvaBase::SetUserData(Json{{"union", "old"}, {"Test", "kept"}});
    Settle();
    // Both failed sends (the visit record and this one) wait for the next save.
    EXPECT_EQ(KXHttp::Instance().tempSaveData["game.union"], "old");
    EXPECT_TRUE(KXHttp::Instance().tempSaveData.contains("reg"));
    OrvaBase::SetUserData(Json{{"union", "new"}});
    Settle();
    auto sent = SentData("game/saveArchive");
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[2]["game.union"], "new");
    EXPECT_EQ(sent[2]["game.Test"], "kept");
    EXPECT_TRUE(sent[2].contains("reg"));
}

TEST_F(UserDataStoreTest, OldFormatRoundTripsThroughThePrefixes) {
    StartServer();
    StartSdk("tt_sulvo2", false, 1);
    ASSERT_TRUE(LoggedIn());
    ASSERT_TRUE(Until([] { return Korvex::Sdk::SdkManager::Instance().gameData != nullptr; }));
    OrvaBase::SetUserData(Json{{"union", "u"}});
    Settle();
    EXPECT_EQ(Requests(V2("game/download")).size(), 1u);
    EXPECT_EQ(Archive()["flat"]["game_union"], "u");
    // A player without saved data has no answer to file a visit under: none is sent.
    EXPECT_FALSE(Archive()["flat"].contains("reg"));

    // The old format's answer read into the two dictionaries.
    Json answer = {{"base_lv", 3}, {"game_union", "u"},   {"report_x", 1}, {"login", {}},
                   {"reg", {}},    {"union", "shadowed"}, {"coins", 9}};
    auto data = KXHttp::ReadUserData(answer, true);
    EXPECT_EQ(*data.baseData, (Json{{"lv", 3}}));
    EXPECT_EQ(*data.gameData, (Json{{"union", "u"}, {"coins", 9}}));
}

TEST_F(UserDataStoreTest, TheCachedDictionaryIsSharedWithItsReaders) {
    StartServer();
    StartSdk();
    ASSERT_TRUE(LoggedIn());
    Korvex::SharedDict first, second;
    OrvaBase::GetUserData({[&](const Korvex::SharedDict& d) { first = d; }, {}, {}});
    ASSERT_TRUE(Until([&] { return first != nullptr; }));
    (*first)["seen"] = true;
    OrvaBase::GetUserData({[&](const Korvex::SharedDict& d) { second = d; }, {}, {}});
    ASSERT_TRUE(second);
    EXPECT_EQ((*second)["seen"], true);
}
