/*
 * Drives the UI classes end to end through simulated frames: tests build a canvas, inject pointer
 * events or change properties, step the world, then read back rectangles, counters or the draw
 * list. The UiTest fixture fixes a half-scale portrait screen, so positions can be written in
 * canvas units and converted to pixels on the way into Input. Screen and Input are used through
 * static calls, so their state is set up before the canvas exists and Input is reset after each
 * fixture test. Injected input and most layout changes are checked after a world step, while a few
 * calculations, such as scale factors and fill meshes, are called directly. The last test has no
 * fixture and loads a complete sample scene instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/platform/Input.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/core/World.h"
#include "engine/samples/Samples.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace eng;

namespace {

constexpr float kDt = 1.0f / 60;

// A 540 × 960 screen showing the 1080 × 1920 reference canvas at half size.
class UiTest : public ::testing::Test {
protected:
    // The screen size is set before the canvas is created, and the closing step lets the canvas
    // take its scale from it. Tests can then rely on a scale factor of 0.5 from their first line.
    void SetUp() override {
        Screen::SetSize(540, 960);
        Input::Reset();
        canvas = UIFactory::CreateCanvas("Canvas");
        root = canvas->gameObject();
        world.Step(kDt);
    }
    void TearDown() override { Input::Reset(); }

    // Canvas units (centre origin, y up) to screen pixels (top-left origin, y down).
    static Vec2 ToScreen(Vec2 c) { return {(c.x + 540) * 0.5f, 480 - c.y * 0.5f}; }

    // Press and release go into separate frames, so the press is handled before the release
    // arrives. Both land on the same point, so no movement is involved that could turn the tap
    // into a drag.
    void Tap(Vec2 canvasPoint) {
        Input::InjectPointerDown(ToScreen(canvasPoint));
        world.Step(kDt);
        Input::InjectPointerUp(ToScreen(canvasPoint));
        world.Step(kDt);
    }
    // Press at `from`, move to `to` in `steps` frames, release there.
    void Drag(Vec2 from, Vec2 to, int steps = 5) {
        Input::InjectPointerDown(ToScreen(from));
        world.Step(kDt);
        // Counting from 1 to `steps` makes the last move land exactly on `to`, so the release adds
        // no movement. From (0, 150) to (0, 350) in 5 steps, each frame moves 40 canvas units, or
        // 20 pixels.
        for (int i = 1; i <= steps; ++i) {
            Input::InjectPointerMove(ToScreen(Vec2::Lerp(from, to, static_cast<float>(i) / steps)));
            world.Step(kDt);
        }
        Input::InjectPointerUp(ToScreen(to));
        world.Step(kDt);
    }

    // The listener keeps a reference to the caller's counter, so the counter has to outlive every
    // click the test makes. The button is 300 × 100 around `pos`, which reaches 150 units to each
    // side and 50 up and down.
    Button* ClickCountingButton(GameObject* parent, Vec2 pos, int& clicks, const char* label = "OK") {
        Button* b = UIFactory::CreateButton(parent, label, {300, 100});
        RectTransform::Of(*b->gameObject()).SetAnchoredPosition(pos);
        b->onClick.AddListener([&clicks] { ++clicks; });
        return b;
    }

    World world;
    Canvas* canvas = nullptr;
    GameObject* root = nullptr;
};

struct RectCase {
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;  // in the parent's local space; the parent is 400 × 300 around its pivot
};

}  // namespace

TEST_F(UiTest, RectTransformPlacesByAnchorsPivotAndKeepsAnchoredPositionWhenTheParentResizes) {
    // The parent spans -200 to 200 across and -150 to 150 up. In the second case the anchor is the
    // corner (-200, -150), and adding (10, 20) gives (-190, -130). Where the anchors differ,
    // sizeDelta is added to the distance between them: the fifth case is 400 - 40 = 360 wide, and
    // its top edge sits at 150 - 10 = 140, so it starts at 140 - 60 = 80.
    const RectCase cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50}},
        {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {-190, -130, 100, 50}},
        {{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {90, 80, 100, 50}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {-190, -130, 380, 260}},
        {{0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-40, 60}, {-180, 80, 360, 60}},
        {{0.25f, 0.5f}, {0.75f, 0.5f}, {0, 0.5f}, {5, 0}, {0, 30}, {-95, -15, 200, 30}},
    };
    GameObject* parent = GameObject::Create("parent", root);
    RectTransform& prt = RectTransform::Of(*parent);
    prt.SetSizeDelta({400, 300});
    for (const RectCase& c : cases) {
        GameObject* go = GameObject::Create("child", parent);
        RectTransform& rt = RectTransform::Of(*go);
        rt.SetAnchors(c.anchorMin, c.anchorMax);
        rt.SetPivot(c.pivot);
        rt.SetSizeDelta(c.sizeDelta);
        rt.SetAnchoredPosition(c.anchoredPosition);
        Rect r = rt.rect();
        Vec2 lp = go->transform().localPosition().xy();
        // rect() is measured from the element's own pivot, and the local position is where that
        // pivot lies in the parent. Their sum is the rectangle in the parent's space, which the
        // table lists.
        Rect inParent{lp.x + r.x, lp.y + r.y, r.width, r.height};
        EXPECT_EQ(inParent, c.expected)
            << "case anchored at " << c.anchoredPosition.x << "," << c.anchoredPosition.y;
    }

    // A child pinned to the top-right corner follows it when the parent grows.
    GameObject* pinned = GameObject::Create("pinned", parent);
    RectTransform& pin = RectTransform::Of(*pinned);
    pin.SetAnchors({1, 1}, {1, 1});
    pin.SetPivot({1, 1});
    pin.SetSizeDelta({100, 50});
    pin.SetAnchoredPosition({-10, -20});
    // Only the parent changes from here on, and the step gives the layout a chance to move the
    // child.
    prt.SetSizeDelta({800, 300});
    world.Step(kDt);
    EXPECT_EQ(pin.anchoredPosition(), Vec2(-10, -20));
    // The parent now reaches 400 to the right of its pivot, so the pinned pivot lies at 400 - 10 =
    // 390 while its anchored position stays the same.
    EXPECT_FLOAT_EQ(pinned->transform().localPosition().x, 390);

    // Moving through the Transform (what tweens do) is the anchored position too.
    pinned->transform().SetLocalPosition({300, 100, 0});
    // The anchor corner is at (400, 150), so a local position of (300, 100) reads back as (-100,
    // -50).
    EXPECT_EQ(pin.anchoredPosition(), Vec2(-100, -50));

    // Re-parenting that keeps the world position keeps the picture where it was.
    Vec2 before[4], after[4];
    pin.GetWorldCorners(before);
    pinned->transform().SetParent(&root->transform(), true);
    pin.GetWorldCorners(after);

    // World corners are compared instead of the anchored position, because that value is relative
    // to the parent and may change with it. The small tolerance allows for rounding in the
    // conversion.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(Vec2::Distance(before[i], after[i]), 0, 1e-3f);
}

TEST_F(UiTest, CanvasScalesTheReferenceResolutionToTheScreen) {
    struct Case {
        Vec2 screen;
        float match, expected;
    };
    // A match of 0 uses the width ratio and 1 uses the height ratio. In between the two are
    // blended geometrically: at 1080 × 2400 the ratios are 1 and 1.25, and a match of 0.5 gives
    // sqrt(1.25), about 1.118. A plain average would give 1.125 and fail the tolerance.
    const Case cases[] = {
        {{540, 960}, 0, 0.5f},      {{540, 960}, 1, 0.5f},
        {{1080, 1920}, 0.5f, 1},    {{1080, 2400}, 0, 1},
        {{1080, 2400}, 1, 1.25f},   {{1080, 2400}, 0.5f, std::sqrt(1.25f)},
        {{720, 1280}, 0, 2.0f / 3}, {{1920, 1080}, 0, 1920.0f / 1080},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Canvas::ScaleFactorFor(c.screen, {1080, 1920}, c.match), c.expected, 1e-4f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;

    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    // The canvas measures itself in reference units: 540 / 0.5 = 1080 and 960 / 0.5 = 1920.
    EXPECT_EQ(canvas->rectTransform().size(), Vec2(1080, 1920));
    // A full-width bar at the top of the reference canvas covers the top of the screen.
    Image* bar = UIFactory::CreateImage(root, "bar", {0, 100});
    // The anchors span the full width, so the bar's sizeDelta width of 0 means exactly as wide as
    // the canvas. Its height of 100 units becomes 50 pixels.
    RectTransform& rt = bar->rectTransform();
    rt.SetAnchors({0, 1}, {1, 1});
    rt.SetPivot({0.5f, 1});
    rt.SetAnchoredPosition({0, 0});
    world.Step(kDt);
    Vec2 corners[4];
    rt.GetWorldCorners(corners);
    EXPECT_EQ(canvas->WorldToScreen(corners[1]), Vec2(0, 0));     // top-left
    EXPECT_EQ(canvas->WorldToScreen(corners[3]), Vec2(540, 50));  // bottom-right
    EXPECT_EQ(EventSystem::current()->RaycastTop({270, 25}), bar->gameObject());

    // An overlay canvas covers the screen wherever its parent object is.
    GameObject* holder = GameObject::Create("holder");
    // Position, scale and rotation are all changed, so a canvas that inherited one of them from
    // its parent would miss the screen corners below.
    holder->transform().SetLocalPosition({100, 50, 0});
    holder->transform().SetLocalScale({2, 2, 1});
    holder->transform().SetLocalRotation(30);
    Canvas* nested = UIFactory::CreateCanvas("nested", 1, holder);
    Image* full = UIFactory::CreatePanel(nested->gameObject(), "full", Color::White());
    world.Step(kDt);
    full->rectTransform().GetWorldCorners(corners);
    // Compared by distance with a tolerance, since undoing the parent's rotation and scale leaves
    // small rounding errors.
    EXPECT_NEAR(Vec2::Distance(nested->WorldToScreen(corners[1]), {0, 0}), 0, 1e-2f);
    EXPECT_NEAR(Vec2::Distance(nested->WorldToScreen(corners[3]), {540, 960}), 0, 1e-2f);
}

TEST_F(UiTest, TouchesGoToTheTopMostElementOnly) {
    int below = 0, top = 0;
    Button* button = ClickCountingButton(root, {0, 0}, below);
    Tap({0, 0});
    EXPECT_EQ(below, 1);

    // A panel drawn over the button swallows the tap.
    Image* panel = UIFactory::CreatePanel(root, "panel", {0, 0, 0, 0.5f});
    Tap({0, 0});
    // The count is unchanged from the first tap, so the panel kept the touch although it has no
    // click handler of its own.
    EXPECT_EQ(below, 1);
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject());

    // ...unless its group lets touches through.
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    Tap({0, 0});
    EXPECT_EQ(below, 2);

    // A canvas sorted above takes the tap first, whatever the scene order.
    Canvas* front = UIFactory::CreateCanvas("front", 5);
    ClickCountingButton(front->gameObject(), {0, 0}, top);
    Canvas* back = UIFactory::CreateCanvas("back", -5);
    int behind = 0;
    ClickCountingButton(back->gameObject(), {0, 0}, behind);
    // The new canvases get a frame before the tap, so their scale and order are in place when the
    // pointer is tested.
    world.Step(kDt);
    Tap({0, 0});
    EXPECT_EQ(top, 1);
    EXPECT_EQ(below, 2);
    EXPECT_EQ(behind, 0);
    // With the front canvas inactive, the following taps go to the root canvas again. The panel
    // there still lets touches through.
    front->gameObject()->SetActive(false);

    // A button that is not interactable takes the tap and does nothing.
    button->SetInteractable(false);
    Tap({0, 0});
    EXPECT_EQ(below, 2);
    // The canvas behind has a working button at the same spot, so this shows that a disabled
    // button stops the touch and does not hand it on.
    EXPECT_EQ(behind, 0);
    button->SetInteractable(true);
    // A group on the canvas root reaches everything below it. The button's own flag is true here,
    // yet IsInteractable() is false, because the groups above it count as well.
    auto* parentGroup = root->AddComponent<CanvasGroup>();
    parentGroup->interactable = false;
    Tap({0, 0});
    EXPECT_EQ(below, 2);
    EXPECT_FALSE(button->IsInteractable());
    parentGroup->interactable = true;
    Tap({0, 0});
    EXPECT_EQ(below, 3);

    // Nothing under an empty spot of the screen.
    Input::InjectPointerDown({5, 950});
    world.Step(kDt);
    // Asked while the pointer is still down in the lower left corner, where the only thing drawn
    // is the panel whose group ignores touches.
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject(0));
    Input::InjectPointerUp({5, 950});
    world.Step(kDt);
}

// Follows one button through its press states. A click needs both halves of the gesture on the
// button, while onUp also answers a release elsewhere, provided the press began on the button.
TEST_F(UiTest, ClickIsAPressAndReleaseOnTheSameButtonWithPressFeedback) {
    int clicks = 0, downs = 0, ups = 0;
    Button* b = ClickCountingButton(root, {0, 0}, clicks);
    b->onDown.AddListener([&downs] { ++downs; });
    b->onUp.AddListener([&ups] { ++ups; });
    Graphic* bg = b->targetGraphic.Get();

    Input::InjectPointerDown(ToScreen({100, 20}));  // on the label: the button takes it
    world.Step(kDt);
    EXPECT_TRUE(b->isPressed());
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 0);
    EXPECT_FLOAT_EQ(b->transform().localScale().x, 0.95f);
    EXPECT_EQ(bg->tintColor(), b->colors.pressed);
    // The release is about 100 units from the press but still within the button. What counts is
    // that both ends hit the same button, not how far the pointer moved.
    Input::InjectPointerUp(ToScreen({0, 0}));
    world.Step(kDt);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_FLOAT_EQ(b->transform().localScale().x, 1);

    // Released elsewhere, or pressed elsewhere: no click.
    Input::InjectPointerDown(ToScreen({0, 0}));
    world.Step(kDt);
    Input::InjectPointerUp(ToScreen({0, 500}));
    world.Step(kDt);
    Input::InjectPointerDown(ToScreen({0, 500}));
    world.Step(kDt);
    Input::InjectPointerUp(ToScreen({0, 0}));
    world.Step(kDt);
    // Neither gesture clicks: the first leaves the button before release, and the second only ends
    // on it.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(downs, 2);  // the press that began elsewhere never reached the button
    // The release at (0, 500) still raised onUp, since the button had been pressed. Without that,
    // a pressed look could stay behind when the finger slides off.
    EXPECT_EQ(ups, 2);

    // Pressed and released within one frame still clicks; listeners can be removed.
    int id = b->onClick.AddListener([&clicks] { clicks += 10; });
    Input::InjectPointerDown(ToScreen({0, 0}));
    Input::InjectPointerUp(ToScreen({0, 0}));
    world.Step(kDt);
    // Both listeners ran once: 1 from before, plus 1 and 10.
    EXPECT_EQ(clicks, 12);
    b->onClick.RemoveListener(id);
    // Click() fires the event without a pointer. With the second listener removed it adds 1, and
    // after RemoveAllListeners the same call adds nothing.
    b->Click();
    EXPECT_EQ(clicks, 13);
    b->onClick.RemoveAllListeners();
    b->Click();
    EXPECT_EQ(clicks, 13);

    b->SetInteractable(false);
    // The tint is read after a step, so the button has had a frame to apply its disabled colour.
    world.Step(kDt);
    EXPECT_EQ(bg->tintColor(), b->colors.disabled);
}

TEST_F(UiTest, ScrollViewDragsItsContentWithoutClickingAndReportsNormalizedPosition) {
    ScrollRect* scroll = UIFactory::CreateScrollView(root, {600, 400});
    // Without inertia the content stays where the drag left it, so its position can be checked
    // exactly.
    scroll->inertia = false;
    int clicks = 0;
    for (int i = 0; i < 10; ++i) {
        Button* b = UIFactory::CreateButton(scroll->content->gameObject(), "item", {600, 100});
        b->onClick.AddListener([&clicks] { ++clicks; });
    }
    world.Step(kDt);
    RectTransform& content = *scroll->content;
    // Ten items of 100 with nine gaps of 10 make 1090 units, taller than the 400-unit viewport, so
    // there are 690 units to scroll.
    EXPECT_FLOAT_EQ(content.size().y, 10 * 100 + 9 * 10);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);

    // A tap on the first item clicks it; a swipe that starts on it does not.
    Tap({0, 150});
    EXPECT_EQ(clicks, 1);
    Drag({0, 150}, {0, 350});
    EXPECT_EQ(clicks, 1);
    // The content follows the finger from where the drag began (one step past the threshold).
    EXPECT_NEAR(content.anchoredPosition().y, 200 - 40, 1e-3f);
    // The normalized position is 1 at the top and 0 at the bottom. After scrolling 160 of 690
    // units it is about 0.77.
    EXPECT_LT(scroll->verticalNormalizedPosition(), 1);

    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(content.anchoredPosition().y, 1090 - 400, 1e-3f);
    scroll->SetVerticalNormalizedPosition(1);
    EXPECT_NEAR(content.anchoredPosition().y, 0, 1e-3f);

    // Items outside the viewport are clipped by the draw list, not dropped.
    world.Step(kDt);
    bool clipped = false;
    // The viewport covers canvas x from -300 to 300 and y from -200 to 200. On screen that starts
    // at pixel (120, 380) and measures 300 × 200. If several commands are clipped, the last one
    // decides the result.
    for (const DrawCommand& cmd : RenderPipeline::Current().drawList().commands())
        if (cmd.clipped) clipped = cmd.clip == PixelRect{120, 380, 300, 200};
    EXPECT_TRUE(clipped);
    // A tap on an item scrolled out of the viewport does not reach it.
    Tap({0, -250});
    // At the top of the list the tapped point is 450 units down the content, inside the fifth item
    // (440 to 540). The viewport ends at -200, so the touch must not get there.
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, SliderTakesItsValueFromThePointer) {
    Slider* slider = UIFactory::CreateSlider(root, {400, 40});
    // Starts at a value outside the slider's range, so a listener that never ran cannot pass for
    // one that reported a value.
    float reported = -1;
    slider->onValueChanged.AddListener([&reported](float v) { reported = v; });
    world.Step(kDt);

    Tap({-100, 0});  // a quarter along
    EXPECT_NEAR(slider->value(), 0.25f, 0.01f);
    EXPECT_NEAR(reported, 0.25f, 0.01f);
    // The handle and the fill are placed through their anchors, as a fraction of the track, so
    // they keep to the value when the slider changes size.
    EXPECT_NEAR(slider->handleRect->anchorMin().x, 0.25f, 0.01f);
    EXPECT_NEAR(slider->fillRect->anchorMax().x, 0.25f, 0.01f);

    Drag({-100, 0}, {100, 0});
    // The track runs from -200 to 200, so x = 100 is 300 / 400 = 0.75 along.
    EXPECT_NEAR(slider->value(), 0.75f, 0.01f);
    Drag({100, 0}, {900, 0});  // past the end holds at the maximum
    EXPECT_FLOAT_EQ(slider->value(), 1);

    slider->SetRange(0, 10);
    slider->wholeNumbers = true;
    // The same point is still a quarter along, which is now 2.5 on the 0 to 10 range before
    // rounding.
    Tap({-100, 0});
    EXPECT_FLOAT_EQ(slider->value(), 2);  // 2.5 rounds to the even neighbour

    slider->SetInteractable(false);
    // This point would give 8.75, rounded to 9, so an unchanged 2 shows that the tap was ignored.
    Tap({150, 0});
    EXPECT_FLOAT_EQ(slider->value(), 2);
}

// Builds the mesh of a filled image directly and measures its triangles: their total area gives
// the filled share, and their bounds show which side was kept. Both are needed, because a quarter
// cut from the wrong corner has the right area.
TEST_F(UiTest, FillAmountCutsTheImageQuad) {
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        bool clockwise;
        float area;  // fraction of the 200 × 100 rectangle
        Rect bounds;
    };
    using M = Image::FillMethod;
    // The rectangle is centred on the origin, from (-100, -50) to (100, 50). A quarter turn
    // clockwise from the top leaves the upper right quadrant, and counter-clockwise the upper
    // left. Half of Radial90 is cut along the diagonal, so it covers half the area while its
    // bounds are still the whole rectangle.
    const Case cases[] = {
        {M::Horizontal, Image::Left, 0.5f, true, 0.5f, {-100, -50, 100, 100}},
        {M::Horizontal, Image::Right, 0.25f, true, 0.25f, {50, -50, 50, 100}},
        {M::Vertical, Image::Top, 0.5f, true, 0.5f, {-100, 0, 200, 50}},
        {M::Radial360, Image::Top360, 0.25f, true, 0.25f, {0, 0, 100, 50}},
        {M::Radial360, Image::Top360, 0.25f, false, 0.25f, {-100, 0, 100, 50}},
        {M::Radial360, Image::Bottom360, 0.5f, true, 0.5f, {-100, -50, 100, 100}},
        {M::Radial360, Image::Right360, 0.75f, true, 0.75f, {-100, -50, 200, 100}},
        {M::Radial90, Image::BottomLeft, 0.5f, true, 0.5f, {-100, -50, 200, 100}},
        {M::Radial180, Image::Bottom180, 0.5f, true, 0.5f, {-100, -50, 100, 100}},
        {M::Horizontal, Image::Left, 0, true, 0, {}},
    };
    Image* img = UIFactory::CreateImage(root, "fill", {200, 100});
    img->type = Image::Type::Filled;
    for (const Case& c : cases) {
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillAmount = c.amount;
        img->fillClockwise = c.clockwise;
        // A fresh mesh for each case, so no triangles from the previous fill are counted.
        UIMesh mesh;
        img->Populate(mesh, *canvas);
        float area = 0;
        // The bounds start inside out, so the first vertex replaces both corners.
        Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
        for (auto& b : mesh.batches()) {
            // Writing the test as i + 2 < size avoids the wrap-around that size - 2 would give on
            // an empty unsigned count.
            for (size_t i = 0; i + 2 < b.indices.size(); i += 3) {
                Vec2 p0 = b.vertices[b.indices[i]].position, p1 = b.vertices[b.indices[i + 1]].position;
                Vec2 p2 = b.vertices[b.indices[i + 2]].position;
                // Half the cross product of two edges is the triangle's area, and fabs makes it
                // independent of the winding. Overlapping triangles would be counted twice and
                // push the sum above the expected share.
                area += std::fabs((p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y)) / 2;
            }
            for (auto& v : b.vertices) {
                lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
                hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
                // Texture coordinates follow the position (v runs down the picture).
                EXPECT_NEAR(v.uv.x, (v.position.x + 100) / 200, 1e-4f);
                EXPECT_NEAR(v.uv.y, (50 - v.position.y) / 100, 1e-4f);
            }
        }
        SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(c.method) << " amount " << c.amount);
        EXPECT_NEAR(area / 20000, c.area, 1e-4f);
        // An empty fill has no bounds to compare, so the check there is that no triangle is
        // produced.
        if (c.amount > 0) {
            EXPECT_NEAR(lo.x, c.bounds.x, 1e-3f);
            EXPECT_NEAR(lo.y, c.bounds.y, 1e-3f);
            EXPECT_NEAR(hi.x, c.bounds.x + c.bounds.width, 1e-3f);
            EXPECT_NEAR(hi.y, c.bounds.y + c.bounds.height, 1e-3f);
        } else {
            EXPECT_EQ(mesh.TriangleCount(), 0u);
        }
    }
}

TEST_F(UiTest, TransparentPixelsOfAFilteredImagePassTouchesThroughAndGroupsFade) {
    int clicks = 0;
    ClickCountingButton(root, {0, 0}, clicks);
    const uint8_t px[] = {255, 0, 0, 255, 0, 0, 0, 0};  // left opaque, right clear
    auto sprite = Sprite::Create(Texture::Create(2, 1, px));
    Image* cover = UIFactory::CreateImage(root, "cover", {300, 100}, sprite);
    cover->alphaHitTestMinimumThreshold = 0.5f;
    // The cover spans x from -150 to 150 and the texture has two pixels across. A tap at -75 falls
    // in the opaque one and is kept, while 75 falls in the clear one, below the 0.5 threshold, and
    // reaches the button.
    Tap({-75, 0});
    EXPECT_EQ(clicks, 0);
    Tap({75, 0});
    EXPECT_EQ(clicks, 1);

    // A group's alpha reaches the vertices of everything below it.
    auto* group = cover->gameObject()->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    world.Step(kDt);
    const DrawList& list = RenderPipeline::Current().drawList();
    // Without this flag the test would pass if the cover were never drawn, because the check
    // inside the loop would not run.
    bool found = false;
    for (const DrawCommand& cmd : list.commands())
        if (cmd.texture == sprite->texture()) {
            found = true;
            // Half of 255 is 127.5, which is stored as 128.
            EXPECT_EQ(list.vertices()[list.indices()[cmd.firstIndex]].a, 128);
        }
    EXPECT_TRUE(found);
}

TEST_F(UiTest, GreyScaleMaterialDrawsTheDesaturatedCopy) {
    const uint8_t red[] = {255, 0, 0, 255};
    auto sprite = Sprite::Create(Texture::Create(1, 1, red));
    // The image is tinted blue over a red texture, so both the texture and the vertex colour have
    // something to lose when turned grey.
    Image* icon = UIFactory::CreateImage(root, "icon", {100, 100}, sprite, {0, 0, 1, 1});
    icon->material = Material::Create("Custom/GrayScale");
    // Steps the world first, so the draw list reflects the material value just set, then returns
    // the textures in drawing order. The whole list is compared, so an extra draw fails as well as
    // a missing one.
    auto texturesDrawn = [&] {
        world.Step(kDt);
        std::vector<const Texture*> out;
        const DrawList& list = RenderPipeline::Current().drawList();
        for (const DrawCommand& cmd : list.commands()) {
            out.push_back(cmd.texture.get());
            const DrawVertex& v = list.vertices()[list.indices()[cmd.firstIndex]];
            if (cmd.texture == sprite->texture()->Grayscale()) {
                // Swapping the texture is not enough: the blue tint would colour the grey copy
                // again, so the vertex colour must be grey too.
                EXPECT_TRUE(v.r == v.g && v.g == v.b);
            }
        }
        return out;
    };
    const Texture* colour = sprite->texture().get();
    // Compared by address, so Grayscale() has to hand out the same copy on each call.
    const Texture* grey = sprite->texture()->Grayscale().get();
    EXPECT_EQ(texturesDrawn(), std::vector<const Texture*>{colour});
    icon->material->SetFloat("_GrayScale", 1);
    EXPECT_EQ(texturesDrawn(), std::vector<const Texture*>{grey});
    icon->material->SetFloat("_GrayScale", 0.5f);
    // A partial value draws the coloured image first and the grey copy over it.
    EXPECT_EQ(texturesDrawn(), (std::vector<const Texture*>{colour, grey}));
    icon->material->SetFloat("_GrayScale", 7);  // held to 1
    EXPECT_EQ(texturesDrawn(), std::vector<const Texture*>{grey});
}

TEST_F(UiTest, LayoutGroupsStackAndFitTheirChildren) {
    GameObject* column = GameObject::Create("column", root);
    RectTransform& crt = RectTransform::Of(*column);
    // The height of 0 is replaced by the fitter. With the pivot at the top, y = 0 is the column's
    // upper edge and the items run downwards from it.
    crt.SetSizeDelta({300, 0});
    crt.SetPivot({0.5f, 1});
    auto* v = column->AddComponent<VerticalLayoutGroup>();
    v->padding = {10, 10, 20, 20};
    v->spacing = 5;
    v->childAlignment = TextAnchor::UpperCenter;
    column->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    std::vector<RectTransform*> items;
    for (int i = 0; i < 3; ++i)
        items.push_back(&UIFactory::CreateImage(column, "item", {100, 50})->rectTransform());
    GameObject* hidden = UIFactory::CreateImage(column, "hidden", {100, 50})->gameObject();
    // An inactive child must take no room: counting it would add 50 + 5 to the column's height.
    hidden->SetActive(false);
    world.Step(kDt);
    EXPECT_FLOAT_EQ(crt.size().y, 20 + 3 * 50 + 2 * 5 + 20);
    // The item tops are expected at -20, -75 and -130: the top padding, then 55 for each item and
    // its gap.
    for (int i = 0; i < 3; ++i) {
        Vec2 lp = items[static_cast<size_t>(i)]->transform().localPosition().xy();
        Rect r = items[static_cast<size_t>(i)]->rect();
        EXPECT_FLOAT_EQ(lp.y + r.y + r.height, -20 - i * 55.0f);  // top edge, from the column's top
        EXPECT_FLOAT_EQ(lp.x + r.x, -50);                         // centred
    }

    GameObject* grid = GameObject::Create("grid", root);
    RectTransform& grt = RectTransform::Of(*grid);
    grt.SetSizeDelta({400, 0});
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 80};
    g->spacing = {10, 10};
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    // Five cells in three columns need two rows, which makes the fitted height 80 * 2 + 10 = 170.
    g->constraintCount = 3;
    grid->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(&UIFactory::CreateImage(grid, "cell", {1, 1})->rectTransform());
    world.Step(kDt);
    EXPECT_FLOAT_EQ(grt.size().y, 80 * 2 + 10);
    Rect gr = grt.rect();
    Vec2 fifth = cells[4]->transform().localPosition().xy();  // row 2, column 2
    // The position is the cell's centre: one column and gap (110) plus half a cell (50) from the
    // left edge, and one row and gap (90) plus half a cell (40) down from the top.
    EXPECT_FLOAT_EQ(fifth.x, gr.x + 110 + 50);
    EXPECT_FLOAT_EQ(fifth.y, gr.y + gr.height - 90 - 40);
    // The cells were created 1 × 1, so the grid sets their size as well as their place.
    EXPECT_EQ(cells[4]->size(), Vec2(100, 80));
}

TEST_F(UiTest, WorldSpaceCanvasTakesTouchesThroughTheCamera) {
    GameObject* camObject = GameObject::Create("Main Camera");
    camObject->SetTag("MainCamera");
    camObject->AddComponent<Camera>()->SetOrthographicSize(4.8f);  // 100 px per world unit
    // At a scale of 0.01 the 200 × 100 canvas is 2 × 1 world units, which this camera shows as 200
    // × 100 pixels.
    Canvas* wc = UIFactory::CreateWorldCanvas("label", {200, 100}, 0.01f);
    // Placed off centre, so a touch mapped without the camera's projection would not find the
    // button by luck.
    wc->transform().SetPosition({1, 1, 0});
    int clicks = 0;
    Button* b = UIFactory::CreateButton(wc->gameObject(), "feed", {200, 100});
    b->onClick.AddListener([&clicks] { ++clicks; });
    world.Step(kDt);
    Vec2 screen = camObject->GetComponent<Camera>()->WorldToScreenPoint({1, 1, 0}).xy();
    // One unit right and one up from the screen's centre at (270, 480): 100 pixels each way, with
    // y running down. These are already pixels, so the taps skip ToScreen.
    EXPECT_EQ(screen, Vec2(370, 380));
    Input::InjectPointerDown(screen);
    world.Step(kDt);
    Input::InjectPointerUp(screen);
    world.Step(kDt);
    EXPECT_EQ(clicks, 1);
    // The overlay canvas draws after the world canvas.
    EXPECT_EQ(EventSystem::current()->SortedCanvases().back(), canvas);
}

TEST(SampleWidgetsTest, BuildsWithoutErrorsAndAnswersATap) {
    // Capturing starts before the scene is loaded, so errors logged while it is built are seen at
    // the end of the test.
    LogCapture log;
    Screen::SetSize(540, 960);
    Input::Reset();
    World world;
    samples::RegisterSamples(world);
    world.LoadScene("SampleWidgets");
    world.Step(kDt);
    auto labels = world.FindObjectsOfType<Text>();
    auto clicks =
        std::find_if(labels.begin(), labels.end(), [](Text* t) { return t->text().starts_with("点击次数"); });
    // Stops here if the label is missing, because the iterator is dereferenced below.
    ASSERT_NE(clicks, labels.end());
    Input::InjectPointerDown({155, 160});  // the start button
    world.Step(kDt);
    Input::InjectPointerUp({155, 160});
    world.Step(kDt);
    EXPECT_EQ((*clicks)->text(), "点击次数 Clicks: 1");
    EXPECT_GT(RenderPipeline::Current().drawList().triangleCount(), 500u);
    for (const LogLine& line : log.Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
    // There is no fixture to do this here, so injected input is cleared by hand before another
    // test runs.
    Input::Reset();
}
