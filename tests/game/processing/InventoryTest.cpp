// The inventory window in the sea scene of the real game: the bag grouped by kind, meat one piece
// per entry, and the height of a fish entry by the fish's size.
#include <gtest/gtest.h>

#include "../fishing/MainViewFixture.h"
#include "data/ConfigInit.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "engine/ui/RectTransform.h"
#include "fishing/MainView.h"
#include "processing/InventoryView.h"

namespace {

using MoneyType = GameConfig::MoneyType;

// Fills the player's bag and meat store, opens the inventory window through the main view and
// reads back what its two columns and its note show. The fixture picks the kinds of fish from the
// area's own table, so the tests hold no fixed ids. GameData has to be filled before the window
// opens, and the window is hidden again before it is opened for another store.
class InventoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sea.ok());
        ASSERT_NE(InventoryView::Instance(), nullptr);
        // Two catch fish and one other kind of the area's table.
        for (const auto& fish : ConfigInit::Instance()->FishConfigs()) {
            const bool catchFish = fish->type == static_cast<int>(GameConfig::FishType::Fish);
            // The first catch fish goes to fishA and the next one to fishB, so the two are
            // different records.
            if (catchFish && !fishA)
                fishA = fish;
            else if (catchFish && !fishB)
                fishB = fish;
            else if (fish->type == static_cast<int>(GameConfig::FishType::SeaFood) && !other)
                other = fish;
        }
        // fishB is filled only after fishA, so this check covers both.
        ASSERT_TRUE(fishB);
        ASSERT_TRUE(other);
    }

    // Keeps the order of the entries, so the comparisons check the sorting as well as the texts.
    static std::vector<std::string> Labels(const std::vector<eng::Ref<InventoryItem>>& entries) {
        std::vector<std::string> out;
        for (const auto& e : entries) out.push_back(e->countLabel->text());
        return out;
    }

    SeaScreens sea;
    ConfigPtr<IFishConfig> fishA, fishB, other;
};

TEST_F(InventoryTest, TheBagIsGroupedByKindAndMeatIsOneEntryPerPiece) {
    GameData& data = GameData::Single();
    const int a = fishA->id, b = fishB->id, o = other->id;
    // Three of a, one of b and one of o, with the a's apart on purpose: they must still end up in
    // one entry, X3.
    data.FishDatas() = {{a}, {b}, {o}, {a}, {a}};
    data.FishMeats() = {{a, 7}, {a, 7}, {o, 3}};
    InventoryView& view = *InventoryView::Instance();

    sea.main().ClickInventory(static_cast<int>(MoneyType::FishCount));
    sea.Wait(0.3f);
    ASSERT_TRUE(view.IsOpen());
    EXPECT_EQ(view.titleLabel->text(), "鱼");
    // An ASSERT because the first entry is indexed just below. Catch fish stand on the left, the
    // other kind on the right.
    ASSERT_EQ(Labels(view.leftObjs), (std::vector<std::string>{"X3", "X1"}));
    EXPECT_EQ(Labels(view.rightObjs), (std::vector<std::string>{"X1"}));
    EXPECT_FLOAT_EQ(eng::RectTransform::Of(*view.leftObjs[0]->gameObject()).sizeDelta().y,
                    InventoryView::EntryHeight(fishA->size));
    sea.Shot("inventory_fish");

    view.Hide();
    sea.Wait(0.3f);
    sea.main().ClickInventory(static_cast<int>(MoneyType::FishMeatCount));
    sea.Wait(0.3f);
    EXPECT_EQ(view.titleLabel->text(), "食物");
    // Two pieces of the same kind and value stay two entries, and the label is the piece's value,
    // not a count.
    EXPECT_EQ(Labels(view.leftObjs), (std::vector<std::string>{"7", "7"}));
    EXPECT_EQ(Labels(view.rightObjs), (std::vector<std::string>{"3"}));
    EXPECT_FALSE(view.leftItem->gameObject()->activeSelf());
    sea.Shot("inventory_food");
}

// An empty bag or meat store says so over the empty columns; with anything in it the note goes.
TEST_F(InventoryTest, EmptyWindowsSayThereIsNothingYet) {
    GameData& data = GameData::Single();
    InventoryView& view = *InventoryView::Instance();
    // The label's parent is what gets shown and hidden, so visibility is checked there and the
    // text on the label.
    eng::GameObject* note = view.emptyLabel->gameObject()->parent();
    struct Case {
        MoneyType window;
        // Each window looks at its own store only: a fish in the bag doesn't hide the note of the
        // food window.
        bool fish, meat;  // what the player holds
        const char* said;  // the note, or null when it is hidden
    } cases[] = {
        {MoneyType::FishCount, false, false, "背包里还没有鱼，先去钓鱼吧！"},
        {MoneyType::FishMeatCount, true, false, "没有鱼肉了，去刮鱼鳞吧！"},
        {MoneyType::FishCount, true, false, nullptr},
        {MoneyType::FishMeatCount, false, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.window));
        // The cases share one scene, so both stores are emptied before each.
        data.FishDatas().clear();
        data.FishMeats().clear();
        if (c.fish) data.FishDatas().push_back({fishA->id});
        if (c.meat) data.FishMeats().push_back({fishA->id, 7});
        sea.main().ClickInventory(static_cast<int>(c.window));
        sea.Wait(0.3f);
        ASSERT_TRUE(view.IsOpen());
        EXPECT_EQ(note->activeSelf(), c.said != nullptr);
        // The text counts only while the note is shown.
        if (c.said) {
            EXPECT_EQ(view.emptyLabel->text(), c.said);
        }
        view.Hide();
        sea.Wait(0.3f);
    }
}

TEST(InventoryEntryHeight, FollowsTheFishSizeWithinBounds) {
    // The height is 160 per unit of size, held between 100 and 400: 0.5 would give 80 and is
    // raised to 100, 2.5 gives exactly 400, and 3.0 would give 480 and is cut to 400. A size of 0
    // still gets the minimum.
    struct Case {
        float size, height;
    } cases[] = {{0.5f, 100}, {1.0f, 160}, {2.5f, 400}, {3.0f, 400}, {0, 100}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(InventoryView::EntryHeight(c.size), c.height) << c.size;
}

}  // namespace
