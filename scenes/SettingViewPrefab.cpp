/*
 * Builds the settings window from code and connects it to its SettingView. Build creates the view
 * first, then the rows and buttons, whose taps call back into it. The rows return their button
 * objects, and Build stores them in the view so that it can switch between the looks of each
 * setting. The icons are drawn with ShapePainter instead of being loaded as pictures. At the end
 * the content is hidden and, if there is a main screen, its settings button is linked and shown.
 */
#include "scenes/SettingViewPrefab.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/platform/Assets.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fishing/MainView.h"
#include "scenes/FishingUi.h"
#include "scenes/ShapePainter.h"
#include "scenes/UiBuild.h"
#include "scenes/UiPop.h"
#include "scenes/UiSkin.h"
#include "screens/SettingView.h"

namespace {

using eng::Color;
using eng::Vec2;
using FishingUi::Art;

constexpr Vec2 kPanel{900, 800};
constexpr Vec2 kRow{780, 170};
constexpr Vec2 kSwitch{250, 110};
constexpr Color kIconInk{0.22f, 0.45f, 0.78f, 1};

// Turns a finished painting into a sprite at the pixel density shared by the UI art. The texture
// and the sprite get the same name.
std::shared_ptr<eng::Sprite> FromPainter(const ShapePainter& p, const std::string& name) {
    eng::SpriteDef def;
    def.pixelsPerUnit = UiSkin::kArtPixelsPerUnit;
    def.name = name;
    return eng::Sprite::Create(p.ToTexture(name), def);
}

// Two beamed notes.
std::shared_ptr<eng::Sprite> MusicIcon() {
    return eng::Assets::MadeSprite("SettingViewPrefab/MusicIcon", [] {
        ShapePainter p(128, 128);
        for (const Vec2 head : {Vec2{36, 96}, Vec2{92, 84}}) {
            p.Fill([=](Vec2 q) { return ShapePainter::Circle(q, head, 16); }, kIconInk);
            // Painter y grows downwards, so the stem rises from the head by subtracting. At 13
            // right of the centre, the 8 wide stem overlaps the edge of the head, whose radius is
            // 16, and leaves no gap.
            const Vec2 top{head.x + 13, head.y - 66};
            p.Fill(
                [=](Vec2 q) {
                    return ShapePainter::Segment(q, {head.x + 13, head.y - 4}, top, 8);
                },
                kIconInk);
        }
        // The beam's ends are the two stem tops worked out by hand: 36 + 13 = 49 and 96 - 66 = 30
        // for the left note, 92 + 13 = 105 and 84 - 66 = 18 for the right. Move a head and these
        // must move too.
        p.Fill([](Vec2 q) { return ShapePainter::Segment(q, {49, 30}, {105, 18}, 16); }, kIconInk);
        return FromPainter(p, "ui_setting_music");
    });
}

// A loudspeaker with two sound waves.
std::shared_ptr<eng::Sprite> SoundIcon() {
    return eng::Assets::MadeSprite("SettingViewPrefab/SoundIcon", [] {
        ShapePainter p(128, 128);
        p.Fill([](Vec2 q) { return ShapePainter::RoundedBox(q, {14, 46, 28, 36}, 5); }, kIconInk);
        // The cone: the box between two slanted edges, as the larger of three distances.
        p.Fill(
            [](Vec2 q) {
                const float back = 36 - q.x, front = q.x - 70;
                // The half-height is 18 at x = 36 and grows by one per pixel, to 52 at x = 70.
                // Dividing by the square root of 2 turns the vertical gap into the distance square
                // to the slanted edge, so that edge is feathered as widely as the straight ones.
                const float slope = (std::abs(q.y - 64) - (18 + (q.x - 36) * 1.0f)) / std::sqrt(2.0f);
                // The largest value is negative only where all three are, which is inside the
                // cone. At (50, 64) they are -14, -20 and about -22.6, so the result is -14.
                return std::max({back, front, slope});
            },
            kIconInk);
        for (const float r : {22.0f, 40.0f})
            p.Fill(
                [=](Vec2 q) {
                    // The absolute distance to the circle's outline, less 4, makes a band 8 pixels
                    // wide: radius 22 covers 18 to 26 from the centre.
                    const float ring = std::abs(ShapePainter::Circle(q, {74, 64}, r)) - 4;
                    const float side = std::abs(q.y - 64) - (q.x - 74) * 1.2f;  // the right-hand wedge only
                    // Keeps the part of the band inside the wedge. For radius 22, (96, 64) gives
                    // max(-4, -26.4) = -4 and is painted; (52, 64), on the far side, gives max(-4,
                    // 26.4) and is not.
                    return std::max(ring, side);
                },
                kIconInk);
        return FromPainter(p, "ui_setting_sound");
    });
}

// One switch row: icon, name and the on/off button pair; [0] shows while on (a tap turns it off),
// [1] while off.
std::vector<eng::Ref<eng::GameObject>> SwitchRow(eng::GameObject* panel, const std::string& name,
                                                 std::shared_ptr<eng::Sprite> icon, const char* key, float y,
                                                 std::function<void(bool on)> click) {
    eng::Image* row = UiBuild::Picture(panel, name, UiSkin::PanelInner(), kRow, {0, y});
    eng::GameObject* r = row->gameObject();
    FishingUi::Icon(r, "Icon", std::move(icon), {110, 110}, {-kRow.x / 2 + 90, 0});
    FishingUi::Localise(UiBuild::Label(r, "Name", "", 50, UiSkin::kInk, {280, 90}, {-70, 0},
                                       eng::TextAnchor::MiddleLeft, true),
                        key);
    struct Side {
        const char* suffix;
        const char* key;
        bool turnsOn;
        std::shared_ptr<eng::Sprite> look;
    };
    // The suffix and caption name the current state, while turnsOn is the state a tap asks for, so
    // the two are opposites.
    const Side sides[] = {{"On", "settingon", false, UiSkin::ButtonMain()},
                          {"Off", "settingoff", true, UiSkin::Load("Image/ui/button_disabled", 90)}};
    std::vector<eng::Ref<eng::GameObject>> objects;
    for (const Side& side : sides) {
        eng::Text* label = nullptr;
        // Both buttons get the same place, so just one of them should be active at a time. The x
        // is 390 - 125 - 30 = 235, which leaves 30 units to the row's right edge.
        eng::Button* b = UiBuild::SkinButton(r, "Btn" + name + side.suffix, side.look, "", kSwitch,
                                             {kRow.x / 2 - kSwitch.x / 2 - 30, 0}, &label, 44);
        FishingUi::Localise(label, side.key);
        b->gameObject()->AddComponent<UiPop>();
        // The listener outlives this function and the local array, so it captures a copy of the
        // flag and not the loop's reference.
        const bool turnsOn = side.turnsOn;
        b->onClick.AddListener([click, turnsOn] { click(turnsOn); });
        objects.emplace_back(b->gameObject());
    }
    return objects;
}

// The language menu: a row with its name and one entry per language, each named in its own
// language (a player who reads only that one finds it); [0] shows while the entry is chosen.
std::vector<std::vector<eng::Ref<eng::GameObject>>> LanguageRow(eng::GameObject* panel, float y,
                                                                std::function<void(int index)> click) {
    eng::Image* row = UiBuild::Picture(panel, "Language", UiSkin::PanelInner(), kRow, {0, y});
    eng::GameObject* r = row->gameObject();
    FishingUi::Localise(UiBuild::Label(r, "Name", "", 50, UiSkin::kInk, {250, 90}, {-kRow.x / 2 + 155, 0},
                                       eng::TextAnchor::MiddleLeft, true),
                        "settinglanguage");
    // These are passed as fixed text and not as keys for Localise. The order sets the index handed
    // to click: 0 for English, 1 for Chinese.
    const char* names[] = {"English", "中文"};
    const Vec2 size{210, 110};
    std::vector<std::vector<eng::Ref<eng::GameObject>>> entries;
    for (int i = 0; i < 2; ++i) {
        // Counted back from the right edge: the last entry is centred at 390 - 30 - 105 = 255 and
        // the first one step of 230 to its left, at 25. That leaves 20 units between them.
        const Vec2 pos{kRow.x / 2 - 30 - size.x / 2 - static_cast<float>(1 - i) * (size.x + 20), 0};
        std::vector<eng::Ref<eng::GameObject>> looks;
        // The chosen look has to come first, since callers rely on [0] being it. Both looks report
        // the same index, so a tap on the language already chosen also reaches click.
        for (bool chosen : {true, false}) {
            eng::Button* b = UiBuild::SkinButton(
                r, std::string("BtnLanguage") + (i ? "Zh" : "En") + (chosen ? "On" : "Off"),
                chosen ? UiSkin::ButtonMain() : UiSkin::ButtonSecondary(), names[i], size, pos, nullptr, 40);
            b->gameObject()->AddComponent<UiPop>();
            b->onClick.AddListener([click, i] { click(i); });
            looks.emplace_back(b->gameObject());
        }
        entries.push_back(std::move(looks));
    }
    return entries;
}

// A panel button with a localised caption. Just one button uses the look and the handler, so both
// are moved in, whereas the rows copy their handler for each button.
eng::GameObject* WideButton(eng::GameObject* panel, const char* name, std::shared_ptr<eng::Sprite> look,
                            const char* key, float x, float y, std::function<void()> click) {
    eng::Text* label = nullptr;
    eng::Button* b = UiBuild::SkinButton(panel, name, std::move(look), "", {360, 116}, {x, y}, &label, 44);
    FishingUi::Localise(label, key);
    b->gameObject()->AddComponent<UiPop>();
    b->onClick.AddListener(std::move(click));
    return b->gameObject();
}

}  // namespace

SettingView* SettingViewPrefab::Build(eng::GameObject* canvasParent, MainView* main) {
    eng::GameObject* parent = FishingUi::OwnCanvas(canvasParent, "SettingCanvas", kSortingOrder);
    eng::GameObject* root = UiBuild::Cover(parent, "SettingView");
    auto* view = root->AddComponent<SettingView>();
    eng::GameObject* p = FishingUi::PopupPanel(*view, root, kPanel);
    FishingUi::LocalLabel(p, "Title", "settingtitle", 64, UiSkin::kTitle, {600, 100}, {0, kPanel.y / 2 - 95});

    // The listeners hold this reference instead of the raw pointer and test it before each call,
    // so a tap does nothing once the view is gone.
    eng::Ref<SettingView> self(view);
    // The row centres are 190 apart and each row is 170 high, which leaves gaps of 20.
    view->musicSwitchs = SwitchRow(p, "Music", MusicIcon(), "settingmusic", 130, [self](bool on) {
        if (self) self->ClickMusicSwitch(on);
    });
    view->soundSwitchs = SwitchRow(p, "Sound", SoundIcon(), "settingsound", -60, [self](bool on) {
        if (self) self->ClickSoundSwitch(on);
    });
    view->languageItems = LanguageRow(p, -250, [self](int index) {
        if (self) self->ClickLanguage(index);
    });
    view->btnKefu = WideButton(p, "BtnKefu", UiSkin::ButtonSecondary(), "settingservice", -200, -322, [self] {
        if (self) self->ClickService();
    });
    view->btnClear = WideButton(p, "BtnClear", UiSkin::ButtonMain(), "settingclear", 200, -322, [self] {
        if (self) self->ClickClear();
    });

    eng::Button* close = FishingUi::RoundButton(p, "BtnSettingClose", Art("Image/ui/icon_close"), 110);
    // Anchored to the panel's top right corner, 20 units left and down.
    FishingUi::Pin(close->gameObject(), {1, 1}, {-20, -20});
    close->onClick.AddListener([self] {
        if (self) self->Hide();
    });
    // Nothing in Build assigns view->content directly, so it must already be set when this line
    // runs.
    view->content->SetActive(false);

    if (main) {
        // Set before the button is shown, so a tap finds the link in place. It captures nothing
        // and reaches the window through the static Open.
        main->links.openSetting = [] { SettingView::Open(); };
        // The settings button waits hidden until its window exists.
        if (eng::GameObject* button = UiBuild::FindDeep(main->gameObject(), "BtnSetting"))
            button->SetActive(true);
    }
    return view;
}
