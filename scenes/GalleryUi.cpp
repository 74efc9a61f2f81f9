/*
 * Puts the gallery's sample widgets on a canvas laid out for 1080x1920 and plays a short
 * demonstration over them. BuildGalleryUi is the entry: it builds the top bar, the widget panel
 * and the notice on one canvas and a loading cover on a second, makes sure a Tips service exists,
 * then starts the timeline. Timed calls and button handlers keep no pointer to the notice or the
 * service; they look them up when they run and do nothing if there is none. The figures shown are
 * fixed sample values, not game data.
 */
#include "scenes/GalleryUi.h"

#include <fmt/format.h>

#include "engine/platform/Assets.h"
#include "engine/time/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "scenes/GalleryScene.h"
#include "scenes/LoadingViewPrefab.h"
#include "scenes/NoticePrefab.h"
#include "scenes/ShapePainter.h"
#include "scenes/TipsPrefab.h"
#include "scenes/UiBuild.h"
#include "scenes/UiSkin.h"
#include "screens/AlphaRaycastFilter.h"
#include "ui/GrayscaleController.h"
#include "ui/LoadingView.h"
#include "ui/Notice.h"
#include "ui/Tips.h"

namespace {

using eng::Color;
using eng::Vec2;

// Reference pixels from the bottom-left to a position anchored at the canvas centre.
Vec2 At(float refX, float refY) {
    // Half of the 1080x1920 reference frame is taken off, so At(540, 960) is the centre and
    // At(190, 1840) gives (-350, 880).
    return {refX - 540, refY - 960};
}

// Prefers the skin's coin picture; when that does not load, a 96x96 coin is painted in layers:
// dark rim, gradient face, pale centre. The order matters, since the larger rim disc would cover
// the face if it were filled later.
std::shared_ptr<eng::Sprite> CoinSprite() {
    return eng::Assets::MadeSprite("GalleryUi/coin", [] {
        if (auto coin = UiSkin::Load("Image/ui/coin")) return coin;
        ShapePainter p(96, 96);
        p.Fill([](Vec2 q) { return ShapePainter::Circle(q, {48, 48}, 44); }, Color{0.72f, 0.45f, 0.05f, 1});
        // Radius 39 inside the rim's 44 leaves a 5-pixel edge showing. The disc spans 48 - 39 = 9
        // to 48 + 39 = 87, the two ends given to the gradient, so the whole colour range falls on
        // the face.
        p.Fill(
            [](Vec2 q) {
                return ShapePainter::Circle(q, {48, 48}, 39);
            },
            ShapePainter::Vertical(Color{1.0f, 0.9f, 0.4f, 1}, Color{0.98f, 0.66f, 0.12f, 1}, 9, 87));
        p.Fill([](Vec2 q) { return ShapePainter::Circle(q, {48, 48}, 24); }, Color{1.0f, 0.95f, 0.65f, 0.6f});
        eng::SpriteDef def;
        def.pixelsPerUnit = UiSkin::kArtPixelsPerUnit;
        return eng::Sprite::Create(p.ToTexture("gallery_coin"), def);
    });
}

eng::Text* Caption(eng::GameObject* parent, const std::string& text, Vec2 pos, float width = 480) {
    return UiBuild::Label(parent, "Caption", text, 32, Color::White(), {width, 48}, pos,
                          eng::TextAnchor::MiddleCenter, true);
}

void BuildTopBar(eng::GameObject* canvas) {
    eng::GameObject* coins =
        UiBuild::Picture(canvas, "Coins", UiSkin::TipPill(), {320, 88}, At(190, 1840))->gameObject();
    UiBuild::Picture(coins, "Icon", CoinSprite(), {72, 72}, {-114, 0});
    eng::Text* amount = UiBuild::Label(coins, "Amount", "0", 40, Color::White(), {200, 60}, {30, 0},
                                       eng::TextAnchor::MiddleLeft, true);
    // The tween runs for 1.2 seconds and may outlast the label, so it holds a Ref and tests it at
    // each step instead of keeping the raw pointer.
    eng::Ref<eng::Text> ref(amount);
    // Counters count up rather than jump.
    eng::Tweens::Number(0, 12860, 1.2f, [ref](float v) {
        // The cast drops the fraction: 12859.7 still reads 12859.
        if (ref) ref->SetText(fmt::format("{}", static_cast<int>(v)));
    }).SetEase(eng::Ease::OutCubic);

    eng::GameObject* bait =
        UiBuild::Picture(canvas, "Bait", UiSkin::TipPill(), {320, 88}, At(890, 1840))->gameObject();
    UiBuild::Label(bait, "Amount", "鱼饵 Bait 8/10", 34, Color::White(), {260, 60}, {0, 0},
                   eng::TextAnchor::MiddleCenter, true);
    UiBuild::Label(canvas, "Title", "画廊 Gallery", 48, Color::White(), {340, 70}, At(540, 1840),
                   eng::TextAnchor::MiddleCenter, true);
    Caption(canvas, "瓦片地图 Tile map", At(270, 1700));
}

// Reskins a factory-made slider by looking its parts up by node path. A path that is not found is
// skipped, but a node that is found must carry an Image.
void StyleSlider(eng::Slider* slider) {
    eng::GameObject* go = slider->gameObject();
    if (auto* bg = go->transform().Find("Background")) {
        auto* img = bg->gameObject().GetComponent<eng::Image>();
        img->sprite = UiSkin::PanelInner();
        img->type = eng::Image::Type::Sliced;
        img->pixelsPerUnitMultiplier = 2;
    }
    if (auto* fill = go->transform().Find("Fill Area/Fill")) {
        auto* img = fill->gameObject().GetComponent<eng::Image>();
        img->sprite = UiSkin::ButtonMain();
        img->type = eng::Image::Type::Sliced;
        img->pixelsPerUnitMultiplier = 3;
    }
    if (auto* handle = go->transform().Find("Handle Slide Area/Handle")) {
        auto* img = handle->gameObject().GetComponent<eng::Image>();
        img->sprite = UiSkin::Knob();
        img->preserveAspect = true;
        eng::RectTransform::Of(handle->gameObject()).SetSizeDelta({88, 0});
    }
    slider->SetValueWithoutNotify(0.6f);
}

// Six rows of 64 take at least 384 units in a view 210 high, so there is something to scroll. The
// rows go under scroll->content, the part that moves, not under the scroll view itself.
void BuildScrollList(eng::GameObject* panel) {
    eng::ScrollRect* scroll = eng::UIFactory::CreateScrollView(panel, {230, 210}, 8);
    eng::RectTransform::Of(*scroll->gameObject()).SetAnchoredPosition({-128, -150});
    if (auto* bg = scroll->gameObject()->GetComponent<eng::Image>()) bg->color = Color{1, 1, 1, 0.25f};
    for (int i = 1; i <= 6; ++i) {
        eng::Image* item =
            UiBuild::Picture(scroll->content.Get()->gameObject(), "Item", UiSkin::PanelInner(), {220, 64});
        item->pixelsPerUnitMultiplier = 1.5f;
        // Gives the list's layout the row height; keep it equal to the 64 in the picture's size.
        item->gameObject()->AddComponent<eng::LayoutElement>()->preferredHeight = 64;
        UiBuild::Label(item->gameObject(), "Text", fmt::format("第{}条 Item {}", i, i), 28, UiSkin::kInk,
                       {200, 50});
    }
}

// The samples are centred 86 units apart (38, 124, 210), the width of a name label, so
// neighbouring names touch without overlapping. The last picture ends at 210 + 44 = 254, just
// inside the panel's half width of 255.
void BuildIcons(eng::GameObject* panel) {
    const float y = -128;
    eng::Image* colour = UiBuild::Picture(panel, "Colour", CoinSprite(), {88, 88}, {38, y});
    (void)colour;
    eng::Image* grey = UiBuild::Picture(panel, "Grey", CoinSprite(), {88, 88}, {124, y});
    auto* gc = grey->gameObject()->AddComponent<GrayscaleController>();
    gc->image = grey;
    gc->startGrey = true;
    // A round button: taps on its transparent corners fall through.
    eng::Button* round = UiBuild::SkinButton(panel, "Round", UiSkin::Close(), "", {88, 88}, {210, y});
    round->gameObject()->AddComponent<AlphaRaycastFilter>();
    round->onClick.AddListener([] {
        if (Notice* n = Notice::Instance()) n->Show();
    });
    const char* names[] = {"彩色 Colour", "灰色 Grey", "圆形 Round"};
    const float xs[] = {38, 124, 210};
    // Names sit 82 below the picture centres: a picture's lower edge is at -128 - 44 = -172 and a
    // label's top at -210 + 28 = -182, a gap of 10. The xs array repeats the centres used above,
    // so a moved picture needs its entry changed too.
    for (int i = 0; i < 3; ++i)
        UiBuild::Label(panel, "Name", names[i], 22, UiSkin::kInk, {86, 56}, {xs[i], y - 82});
}

void FloatTip(const std::string& text) {
    if (Tips* tips = Tips::single()) tips->ShowTip(text, -320);
}

// Shared by the Dialog button and the timeline. Either answer ends in a floating tip, and FloatTip
// looks the service up afresh when the answer comes.
void OpenDialog() {
    if (Tips* tips = Tips::single())
        tips->ShowDialog(
            Gallery::kDialogMessage, [] { FloatTip("已删除 Deleted"); }, [] { FloatTip("已取消 Cancelled"); },
            Gallery::kDialogTitle, "删除 Delete", "取消 Cancel");
}

// Positions inside the panel count from its centre, so with a size of 510x540 they have to stay
// within 255 sideways and 270 up or down. The panel is centred at x 275, which puts its left edge
// at 20 on the reference frame.
void BuildWidgets(eng::GameObject* canvas) {
    eng::GameObject* panel =
        UiBuild::Picture(canvas, "Widgets", UiSkin::PanelInner(), {510, 540}, At(275, 310))->gameObject();
    UiBuild::Label(panel, "Caption", "控件 Widgets", 34, UiSkin::kTitle, {460, 50}, {0, 230},
                   eng::TextAnchor::MiddleCenter, true);
    eng::Button* button = UiBuild::SkinButton(panel, "Button", UiSkin::ButtonMain(), "对话框 Dialog",
                                              {230, 100}, {-122, 150}, nullptr, 34);
    button->onClick.AddListener(OpenDialog);
    UiBuild::SkinToggle(panel, "Toggle", "开关 Toggle", {220, 88}, {128, 150}, 30);

    eng::Slider* slider = eng::UIFactory::CreateSlider(panel, {440, UiBuild::kMinTouch});
    eng::RectTransform::Of(*slider->gameObject()).SetAnchoredPosition({0, 62});
    StyleSlider(slider);

    eng::Image* track = UiBuild::Picture(panel, "Progress", UiSkin::PanelInner(), {440, 48}, {0, -14});
    track->pixelsPerUnitMultiplier = 2;
    // 432x40 inside the 440x48 track leaves a border of 4 units all round. The bar's length comes
    // from fillAmount, not from its size; 0.62 and the text "62%" are separate constants and have
    // to change together.
    eng::Image* fill =
        UiBuild::Picture(track->gameObject(), "Fill", nullptr, {432, 40}, {}, Color{0.35f, 0.78f, 0.35f, 1});
    fill->type = eng::Image::Type::Filled;
    fill->fillMethod = eng::Image::FillMethod::Horizontal;
    fill->fillAmount = 0.62f;
    UiBuild::Label(track->gameObject(), "Text", "进度 Progress 62%", 26, UiSkin::kInk, {420, 40});

    BuildScrollList(panel);
    BuildIcons(panel);
}

// The prefab is built first and adjusted afterwards, because its mask and panel do not exist
// earlier. Centred at x 805 and 510 wide, the panel ends at 1060, leaving the same margin of 20 on
// the right as the widget panel has on the left.
void BuildNotice(eng::GameObject* canvas) {
    NoticePrefab::Texts texts;
    texts.title = "公告 Notice";
    texts.body = "新海域「翡翠礁」已开放！\nThe Jade Reef is open!";
    texts.toggle = "不再提示 Don't show";
    texts.button = "知道了 OK";
    Notice* notice = NoticePrefab::Build(canvas, texts);
    // Side by side with the other samples: no dim layer, a smaller panel in the upper right.
    if (auto* mask = notice->content->transform().Find("Mask")) mask->gameObject().SetActive(false);
    eng::RectTransform& panel = eng::RectTransform::Of(*notice->anim.Get());
    panel.SetSizeDelta({510, 530});
    panel.SetAnchoredPosition(At(805, 1490));
}

// Each delay counts from this call, not from the step before. The wait display therefore stays
// from 5.0 to 6.5, that is 1.5 seconds.
void StartTimeline(eng::Component* owner) {
    eng::DelayedCall(
        0.2f,
        [] {
            if (Notice* n = Notice::Instance()) n->Show();
        },
        false, owner);
    eng::DelayedCall(0.8f, OpenDialog, false, owner);
    eng::DelayedCall(
        1.0f, [] { FloatTip(Gallery::kTipText); }, false, owner);
    eng::DelayedCall(
        4.2f,
        [] {
            if (Tips* t = Tips::single())
                t->ShowActivityTip("获得 <color=#FFE066>粽子 x3</color> Rice dumplings!", -320);
        },
        false, owner);
    eng::DelayedCall(
        5.0f,
        [] {
            if (Tips* t = Tips::single()) t->ShowWait(true, "加载中 Loading...");
        },
        false, owner);
    // Pairs with the call at 5.0: a change to one delay has to keep this one later.
    eng::DelayedCall(
        6.5f,
        [] {
            if (Tips* t = Tips::single()) t->ShowWait(false);
        },
        false, owner);
}

}  // namespace

void BuildGalleryUi() {
    eng::GameObject* canvas = eng::UIFactory::CreateCanvas("GalleryCanvas")->gameObject();
    BuildTopBar(canvas);
    BuildWidgets(canvas);
    BuildNotice(canvas);

    eng::GameObject* coverCanvas = eng::UIFactory::CreateCanvas("CoverCanvas", 500)->gameObject();
    LoadingView* cover = LoadingViewPrefab::Build(coverCanvas);
    cover->Show(0);
    cover->Hide();

    // A service that is already there is kept instead of making a second. This has to come before
    // the timeline, whose dialog, tip and wait steps are skipped without it.
    if (!Tips::single()) TipsPrefab::Create();
    StartTimeline(cover);
}
