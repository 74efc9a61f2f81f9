// The dialog service on its real tree: the tip throttle, tip copies, the dialog's callbacks and
// the one-copy rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Screen.h"
#include "engine/core/World.h"
#include "scenes/TipsPrefab.h"
#include "ui/Tips.h"

using namespace eng;

namespace {

constexpr float kDt = 1.0f / 60;

// The tip copies on screen (the hidden templates are not counted), with their texts.
std::vector<std::string> Shown(const Tips* tips) {
    std::vector<std::string> texts;
    for (auto& child : tips->tipObj->parent()->children()) {
        // Copies sit beside the two templates under one parent, so the templates are told apart by
        // pointer. The texts come out in child order, which the expected lists rely on.
        if (child.get() == tips->tipObj.Get() || child.get() == tips->tipActivityObj.Get()) continue;
        // A tip whose time is up may still be in the child list until its removal completes, so it
        // is skipped here.
        if (child->destroyPending() || !child->activeSelf()) continue;
        texts.push_back(child->GetComponentInChildren<Text>(true)->text());
    }
    return texts;
}

// Steps until the game clock reads `time` seconds.
void RunUntil(World& world, float time) {
    while (Time::time() < time - 1e-4f) world.Step(kDt);
}

class TipsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(540, 960);
        TipsPrefab::Create();
        world.Step(kDt);
        tips = Tips::single();
        ASSERT_NE(tips, nullptr);
    }
    // The leading :: is needed: this member hides the free function of the same name. That
    // function's 1e-4 s tolerance keeps the summed rounding of 1/60 s steps from costing an extra
    // frame.
    void RunUntil(float time) { ::RunUntil(world, time); }
    World world;
    Tips* tips = nullptr;
};

// The first tip is an ordinary one in each case; only the second can be of the activity kind.
struct ThrottleCase {
    const char* name;
    float firstAt;
    bool secondIsActivity;
    float secondAt;
    std::vector<std::string> expected;
};

}  // namespace

TEST(TipsThrottleTest, TipsShareOneHalfSecondThrottleThatStartsWithTheGame) {
    const ThrottleCase cases[] = {
        {"two tips 0.3 s apart", 1.0f, false, 1.3f, {"first"}},
        {"a tip and an activity tip 0.3 s apart", 1.0f, true, 1.3f, {"first"}},
        {"a tip in the first 0.5 s of the game", 0.2f, false, 1.3f, {"second"}},
        {"0.6 s apart", 1.0f, true, 1.6f, {"first", "second"}},
    };
    // With the last tip time starting at 0, a tip at 1.0 s shows, one at 1.3 s is only 0.3 s later
    // and is dropped, and one at 1.6 s passes. A first tip at 0.2 s is dropped against the
    // starting 0, so the one at 1.3 s shows.
    for (const ThrottleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new game each time: the throttle starts at 0.
        World world;
        Screen::SetSize(540, 960);
        TipsPrefab::Create();
        world.Step(kDt);
        Tips* tips = Tips::single();
        ASSERT_NE(tips, nullptr);
        RunUntil(world, c.firstAt);
        tips->ShowTip("first");
        RunUntil(world, c.secondAt);
        if (c.secondIsActivity)
            tips->ShowActivityTip("second");
        else
            tips->ShowTip("second");
        EXPECT_EQ(Shown(tips), c.expected);
    }
}

TEST_F(TipsTest, ATipIsACopyOfTheTemplateLiftedByItsOffsetAndGoneAfterThreeSeconds) {
    RunUntil(1.0f);
    tips->ShowTip("领取成功!", 200);
    // 0.6 s after the first tip, so the throttle lets this one through.
    RunUntil(1.6f);
    tips->ShowActivityTip("<color=#FFE066>x3</color>", 100);
    world.Step(kDt);
    EXPECT_EQ(Shown(tips), (std::vector<std::string>{"领取成功!", "<color=#FFE066>x3</color>"}));
    EXPECT_FALSE(tips->tipObj->activeSelf()) << "the template stays hidden";
    // The activity tip has come since, so this text shows that it does not write to the ordinary
    // tip's label.
    EXPECT_EQ(tips->tipTxt->text(), "领取成功!");
    GameObject* copy = nullptr;
    // The first child that is no template is the older copy, the ordinary tip, hence the offset of
    // 200 expected below and not 100.
    for (auto& child : tips->tipObj->parent()->children())
        if (child.get() != tips->tipObj.Get() && child.get() != tips->tipActivityObj.Get()) {
            copy = child.get();
            break;
        }
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform().localPosition(), (Vec3{0, 200, 0}));

    // Shown at 1.0 s, the first tip ends at 4.0 s; the activity tip from 1.6 s lasts until 4.6 s.
    // The checks at 4.05 s and 4.7 s each fall shortly after one of these ends.
    RunUntil(4.05f);
    EXPECT_EQ(Shown(tips), (std::vector<std::string>{"<color=#FFE066>x3</color>"}));
    RunUntil(4.7f);
    EXPECT_TRUE(Shown(tips).empty());
}

TEST_F(TipsTest, ConfirmRunsOnlyTheConfirmCallbackAndTheCancelCallbackNeverRunsLater) {
    int ok = 0, no = 0;
    tips->ShowDialog(
        "删除所有存档?", [&] { ++ok; }, [&] { ++no; }, "提示", "删除", "取消");
    EXPECT_TRUE(tips->IsDialogOpen());
    EXPECT_EQ(tips->titleTxt->text(), "提示");
    EXPECT_EQ(tips->content->text(), "删除所有存档?");
    EXPECT_EQ(tips->btnOkTxt->text(), "删除");
    EXPECT_EQ(tips->btnNoTxt->text(), "取消");

    tips->btnOk->Click();  // the confirm button is bound to OnClickOk
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(no, 0);
    EXPECT_FALSE(tips->IsDialogOpen());
    tips->OnClickOk();
    EXPECT_EQ(ok, 1) << "the confirm callback runs once";

    // The next dialog replaces the stored cancel callback with its own (here none).
    tips->ShowDialog("网络异常，请重试！", {}, {});
    EXPECT_EQ(tips->titleTxt->text(), "Tips");
    EXPECT_EQ(tips->btnOkTxt->text(), "SURE");
    EXPECT_EQ(tips->btnNoTxt->text(), "CANCEL");
    tips->btnNo->Click();
    EXPECT_EQ(no, 0);
    EXPECT_FALSE(tips->IsDialogOpen());

    int cancelled = 0;
    tips->ShowDialog("?", {}, [&] { ++cancelled; });
    // Called twice without a new dialog between: the first call uses up the stored callback, so
    // the second finds nothing to run.
    tips->OnClickNo();
    tips->OnClickNo();
    EXPECT_EQ(cancelled, 1);

    // Hiding from code counts as neither answer, so ok keeps the 1 from the first dialog and no
    // stays 0.
    tips->ShowDialog(
        "?", [&] { ++ok; }, [&] { ++no; });
    tips->HideDialog();
    EXPECT_FALSE(tips->IsDialogOpen());
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(no, 0);
}

TEST_F(TipsTest, ARetryPromptShowsOneButtonStillWritesTheCancelTextAndCanReopenItself) {
    int attempts = 0;
    // The lambda holds retry by reference so that it can pass itself on, which means retry must
    // outlive the prompts that use it.
    std::function<void()> retry = [&] {
        // A step that fails again at once opens the next prompt from inside the callback.
        if (++attempts < 2) tips->ShowDialog("读取存档失败", retry, {}, "提示", "重试", "取消", false);
    };
    tips->ShowDialog("读取存档失败", retry, {}, "提示", "重试", "取消", false);
    EXPECT_TRUE(tips->btnOk->gameObject()->activeSelf());
    EXPECT_FALSE(tips->btnNo->gameObject()->activeSelf());
    EXPECT_EQ(tips->btnNoTxt->text(), "取消");

    // The old prompt has to be closed before its callback runs; closing afterwards would take down
    // the prompt the callback has just opened. Here attempts becomes 1 and reopens it, and the
    // second click makes it 2, which does not.
    tips->OnClickOk();
    EXPECT_EQ(attempts, 1);
    EXPECT_TRUE(tips->IsDialogOpen()) << "the prompt opened by the callback stays";
    tips->OnClickOk();
    EXPECT_EQ(attempts, 2);
    EXPECT_FALSE(tips->IsDialogOpen());

    tips->ShowDialog("?", {}, {});
    EXPECT_TRUE(tips->btnNo->gameObject()->activeSelf()) << "the next dialog shows both buttons again";
}

TEST_F(TipsTest, TheBusyOverlayShowsItsTextAndHides) {
    tips->ShowWait(true);
    EXPECT_TRUE(tips->waitObj->activeSelf());
    EXPECT_EQ(tips->waitTxt->text(), "waiting...");
    // The text is written even when the overlay is being hidden.
    tips->ShowWait(false, "登录中");
    EXPECT_FALSE(tips->waitObj->activeSelf());
    EXPECT_EQ(tips->waitTxt->text(), "登录中");
}

TEST_F(TipsTest, OneServiceSurvivesSceneChangesAndALaterCopyRemovesItself) {
    world.RegisterScene("next", 1, [](Scene&) { TipsPrefab::Create(); });
    world.LoadScene("next");
    EXPECT_EQ(Tips::single(), tips);
    // Passing true includes inactive objects; the late copy is already switched off but not yet
    // removed, and a search of active objects would miss it.
    std::vector<Tips*> all = world.FindObjectsOfType<Tips>(true);
    ASSERT_EQ(all.size(), 2u);
    Tips* late = all[0] == tips ? all[1] : all[0];
    EXPECT_FALSE(late->gameObject()->activeSelf()) << "nothing of the late copy shows";
    // The removal completes within this frame, after which only the first service is left.
    world.Step(kDt);
    EXPECT_EQ(world.FindObjectsOfType<Tips>(true).size(), 1u);
    EXPECT_EQ(Tips::single(), tips);
    tips->ShowDialog("?", {}, {});
    EXPECT_TRUE(tips->IsDialogOpen());
}
