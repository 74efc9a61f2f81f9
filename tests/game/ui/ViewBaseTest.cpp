// The view animations: pop-up and fade, on real time, with the rules for requests that come in
// while an animation runs.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/LoadingView.h"
#include "ui/ViewBase.h"

using namespace eng;

namespace {

constexpr float kDt = 1.0f / 60;

// A view with a content root, a pop-up node inside it and a fade group on the content. The game
// runs at time scale 0 throughout: the animations must not care.
class ViewBaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* root = GameObject::Create("View");
        view = root->AddComponent<ViewBase>();
        GameObject* content = GameObject::Create("Content", root);
        view->content = content;
        view->anim = GameObject::Create("Panel", content);
        view->canvasGroup = content->AddComponent<CanvasGroup>();
        content->SetActive(false);
        Time::SetTimeScale(0);
        world.Step(kDt);
    }
    void Run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kDt) world.Step(kDt);
    }
    float Scale() const { return view->anim->transform().localScale().x; }

    World world;
    ViewBase* view = nullptr;
    int first = 0, second = 0;
};

}  // namespace

TEST_F(ViewBaseTest, CloseDuringTheEntranceProceedsAndASecondCloseDuringTheExitIsIgnored) {
    view->AnimPopupShow();
    EXPECT_TRUE(view->IsOpen());
    EXPECT_FALSE(view->waiting) << "an entrance never blocks the next request";
    EXPECT_FLOAT_EQ(Scale(), 0.5f);

    Run(0.1f);
    EXPECT_GT(Scale(), 0.5f);
    view->AnimPopupHide([this] { ++first; });
    EXPECT_TRUE(view->waiting);

    Run(0.1f);
    view->AnimPopupHide([this] { ++second; });
    view->AnimPopupShow();  // ignored as well: the exit goes on

    Run(0.15f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0) << "the ignored close's action never runs";
    EXPECT_FALSE(view->IsOpen());
    EXPECT_FALSE(view->waiting);
    EXPECT_FLOAT_EQ(Scale(), 0.5f);

    // Shown again, the entrance ends at full size with the overshoot settled.
    view->AnimPopupShow();
    Run(0.25f);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_TRUE(view->IsOpen());
}

TEST_F(ViewBaseTest, FadesRunTheirActionsAndAFadeOutBlocksRequestsUntilItEnds) {
    view->AnimAlphaShow([this] { ++first; });
    EXPECT_TRUE(view->IsOpen());
    EXPECT_FLOAT_EQ(view->canvasGroup->alpha, 0);
    EXPECT_FALSE(view->waiting);
    Run(0.15f);
    EXPECT_NEAR(view->canvasGroup->alpha, 0.5f, 0.06f);
    Run(0.2f);
    EXPECT_FLOAT_EQ(view->canvasGroup->alpha, 1);
    EXPECT_EQ(first, 1);

    view->AnimAlphaHide([this] { ++second; });
    EXPECT_TRUE(view->waiting);
    Run(0.1f);
    view->AnimAlphaHide([this] { second += 10; });
    view->AnimAlphaShow([this] { first += 10; });
    Run(0.25f);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 1);
    EXPECT_FALSE(view->IsOpen());
    EXPECT_FLOAT_EQ(view->canvasGroup->alpha, 0);
}

TEST_F(ViewBaseTest, AFadeOutDuringTheFadeInWinsTheOpacityWhileTheFadeInStillFinishes) {
    view->AnimAlphaShow([this] { ++first; });
    Run(0.1f);
    view->AnimAlphaHide([this] { ++second; });
    Run(0.25f);  // past the end of the fade-in
    EXPECT_EQ(first, 1);
    EXPECT_LT(view->canvasGroup->alpha, 0.5f) << "no flash back to full opacity";
    Run(0.1f);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(view->IsOpen());
}

TEST_F(ViewBaseTest, WithoutAnimationNodesActionsRunAtOnce) {
    view->anim = nullptr;
    view->canvasGroup = nullptr;
    view->AnimPopupShow();
    EXPECT_TRUE(view->IsOpen());
    view->AnimPopupHide([this] {
        ++first;
        EXPECT_TRUE(view->IsOpen()) << "the action runs just before the view hides";
    });
    EXPECT_EQ(first, 1);
    EXPECT_FALSE(view->IsOpen());

    // A fade-in without a fade group only runs its action; the view stays hidden.
    view->AnimAlphaShow([this] { ++second; });
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(view->IsOpen());
    view->ShowWithoutAnim();
    view->AnimAlphaHide([this] { ++second; });
    EXPECT_EQ(second, 2);
    EXPECT_FALSE(view->IsOpen());
}

TEST(LoadingViewTest, ShowsThePictureOfTheAreaAndFadesOut) {
    World world;
    GameObject* root = GameObject::Create("Loading");
    auto* view = root->AddComponent<LoadingView>();
    GameObject* content = GameObject::Create("Content", root);
    view->content = content;
    view->canvasGroup = content->AddComponent<CanvasGroup>();
    view->image = content->AddComponent<Image>();
    for (int i = 0; i < 2; ++i) view->sps.push_back(Sprite::Create(Texture::Create(2, 2)));
    content->SetActive(false);
    world.Step(kDt);
    EXPECT_EQ(LoadingView::Instance(), view);

    view->Show(1);
    EXPECT_EQ(view->image->sprite, view->sps[1]);
    EXPECT_TRUE(view->IsOpen());
    EXPECT_FLOAT_EQ(view->canvasGroup->alpha, 1);
    view->Show(5);  // no picture for that area: the cover keeps its picture
    EXPECT_EQ(view->image->sprite, view->sps[1]);

    view->Hide();
    for (int i = 0; i < 20; ++i) world.Step(kDt);
    EXPECT_FALSE(view->IsOpen());
    view->ShowWithAlpha(0);
    EXPECT_EQ(view->image->sprite, view->sps[0]);
    for (int i = 0; i < 20; ++i) world.Step(kDt);
    EXPECT_FLOAT_EQ(view->canvasGroup->alpha, 1);
}
