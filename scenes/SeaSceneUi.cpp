#include <fmt/format.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fishing/Area0.h"
#include "fishing/Area1.h"
#include "fishing/Area2.h"
#include "fishing/MoreGamePanel.h"
#include "scenes/FishingUi.h"
#include "scenes/MoreGamePanelPrefab.h"
#include "scenes/SeaSceneParts.h"
#include "scenes/UiBuild.h"
#include "scenes/UiSkin.h"

namespace SeaSceneParts {
namespace {

using eng::GameObject;
using eng::Vec2;

constexpr Vec2 kButtonSize{150, 150};
constexpr float kColumnX = 85;   // from the left edge, reference units
constexpr float kFirstY = -470;  // from the top edge, under the counters and the record depth
constexpr float kSpacing = 200;

// A round event button in the column at the left edge, with its name under it.
GameObject* EventButton(GameObject* column, const std::string& name, const std::string& captionKey, int slot,
                        std::function<void()> onClick) {
    eng::Button* b = UiBuild::SkinButton(column, name, Art("Image/ui/button_round"), "", kButtonSize);
    UiBuild::Place(b->gameObject(), {0, 1}, {0, 1}, {0.5f, 0.5f}, {kColumnX, kFirstY - kSpacing * slot},
                   kButtonSize);
    FishingUi::Localise(UiBuild::Label(b->gameObject(), "Caption", "", 40, UiSkin::kTitle,
                                       {kButtonSize.x - 20, 70}, {0, 4}, eng::TextAnchor::MiddleCenter, true),
                        captionKey);
    if (onClick) b->onClick.AddListener(std::move(onClick));
    return b->gameObject();
}

// The event's picture on a round button, its name on a pill under it.
void ButtonIcon(GameObject* button, const char* picture) {
    FishingUi::Icon(button, "Icon", Art(picture), {118, 118}, {0, 6});
    eng::Image* pill = FishingUi::Pill(button, "CaptionPill", {150, 52}, {0, -kButtonSize.y / 2 - 14});
    if (GameObject* caption = UiBuild::FindDeep(button, "Caption")) {
        caption->transform().SetParent(&pill->gameObject()->transform(), false);
        UiBuild::Place(caption, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {140, 48});
        if (auto* text = caption->GetComponent<eng::Text>()) {
            text->fontSize = 32;
            text->resizeTextMaxSize = 32;
            text->color = eng::Color::White();
        }
    }
}

IArea* BuildArea0(GameObject* column) {
    auto* part = column->AddComponent<Area0>();
    eng::Ref<Area0> self = part;
    EventButton(column, "btnNotice", "notice", 0, [self] {
        if (self) self->ClickNotice();
    });
    // The cross-promotion panel, when the build names a game list.
    if (MoreGamePanelPrefab::Enabled())
        EventButton(column, "btnMoreGame", "moregamesbutton", 2, [] {
            if (MoreGamePanel* more = MoreGamePanel::Instance()) more->Show();
        });
    GameObject* duanWu = EventButton(column, "btnDuanWu", "duanwu_button", 1, [self] {
        if (self) self->ClickDuanWu();
    });
    ButtonIcon(duanWu, "Image/activity/duanwu/icon");
    part->btnDuanWu = duanWu;
    // The rank list, shortcut, entrance and more-games buttons belong to the mini-game hosts; Init
    // hides whichever is set.
    return part;
}

IArea* BuildArea1(GameObject* column) {
    auto* part = column->AddComponent<Area1>();
    eng::Ref<Area1> self = part;
    GameObject* longMen = EventButton(column, "btnLongMen", "longmen_button", 0, [self] {
        if (self) self->ClickLongMen();
    });
    ButtonIcon(longMen, "Image/activity/longmen/icon");
    part->btnLongMen = longMen;
    // The scales held, on a pill under the caption, and a hand that points at the button.
    eng::Image* pill = FishingUi::Pill(longMen, "LonglinPill", {150, 56}, {0, -kButtonSize.y / 2 - 74});
    FishingUi::Icon(pill->gameObject(), "Lin", Art("Image/activity/longmen/lin"), {44, 44}, {-46, 0});
    part->tLonglin = UiBuild::Label(pill->gameObject(), "tLonglin", "0", 34, eng::Color::White(), {90, 50},
                                    {20, 0}, eng::TextAnchor::MiddleCenter, true);
    // Scales from the catch result fly here.
    part->count = pill->gameObject()->AddComponent<DragonScaleCount>();
    part->count->label = part->tLonglin;
    part->count->flightIcon = Art("Image/activity/longmen/lin");
    part->count->landingAt = 0.19f;  // over the scale picture
    eng::Image* hand = FishingUi::Icon(longMen, "handObj", Art("Image/ui/hand"), {110, 110}, {90, -40});
    hand->gameObject()->transform().SetLocalRotation(40);
    part->handObj = hand->gameObject();
    return part;
}

IArea* BuildArea2(GameObject* column) {
    return column->AddComponent<Area2>();
}

}  // namespace

IArea* BuildAreaPart(GameObject* parent, int area) {
    GameObject* column = UiBuild::Cover(parent, fmt::format("Area{}", area));
    switch (area) {
        case 0:
            return BuildArea0(column);
        case 1:
            return BuildArea1(column);
        default:
            return BuildArea2(column);
    }
}

}  // namespace SeaSceneParts
