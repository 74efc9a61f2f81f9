#include <fmt/format.h>

#include "engine/ui/Button.h"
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

IArea* BuildArea0(GameObject* column) {
    auto* part = column->AddComponent<Area0>();
    eng::Ref<Area0> self = part;
    EventButton(column, "btnNotice", "notice", 0, [self] {
        if (self) self->ClickNotice();
    });
    // The cross-promotion panel, when the build names a game list.
    if (MoreGamePanelPrefab::Enabled())
        EventButton(column, "btnMoreGame", "moregamesbutton", 1, [] {
            if (MoreGamePanel* more = MoreGamePanel::Instance()) more->Show();
        });
    // The rank list, shortcut, entrance and more-games buttons belong to the mini-game hosts, and
    // the Dragon Boat button joins when its activity screen exists; Init hides whichever is set.
    return part;
}

IArea* BuildArea1(GameObject* column) {
    // The Dragon Gate button, its scale count and pointing hand join with the activity screen.
    return column->AddComponent<Area1>();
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
