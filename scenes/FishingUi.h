#pragma once
// Pieces shared by the fishing scene's screens built in code (main screen, catch result): round
// icon buttons, dark pills for read-outs over the sea, badges, icons, and the pictures of the
// context action that no generated file provides. Sizes are reference canvas units (1080 × 1920).
#include <functional>
#include <memory>
#include <string>

#include "data/GameConfig.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

class ViewBase;
namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

namespace FishingUi {

// Colours of the fishing screens.
constexpr eng::Color kGold{1.0f, 0.84f, 0.18f, 1};
constexpr eng::Color kWarm{0.89f, 0.49f, 0.14f, 1};
constexpr eng::Color kPillText{1, 1, 1, 1};

// A picture of the assets at art scale; null when the file is missing (the caller's widget then
// draws a plain colour or nothing).
std::shared_ptr<eng::Sprite> Art(const std::string& path);
// The helping action: a sponge scrubbing with bubbles (no generated picture has one).
std::shared_ptr<eng::Sprite> HelpIcon();
// A round red badge behind small counts.
std::shared_ptr<eng::Sprite> BadgeDisc();

// A picture that keeps its aspect and lets touches through.
eng::Image* Icon(eng::GameObject* parent, const std::string& name, std::shared_ptr<eng::Sprite> sprite,
                 eng::Vec2 size, eng::Vec2 pos = {});
// The advert mark at `pos` on a button, with the button's label narrowed to the room right of
// the mark, so the mark never covers a letter.
eng::Image* AdvertMark(eng::GameObject* button, eng::Text* label, eng::Vec2 size, eng::Vec2 pos);
// A white round button with an icon on it.
eng::Button* RoundButton(eng::GameObject* parent, const std::string& name, std::shared_ptr<eng::Sprite> icon,
                         float size, eng::Vec2 pos = {}, eng::Image** iconOut = nullptr);
// A dark translucent capsule (texts over the sea and the sky read on it).
eng::Image* Pill(eng::GameObject* parent, const std::string& name, eng::Vec2 size, eng::Vec2 pos = {});
// A canvas of the screen's own at `sortingOrder`: a root overlay canvas under `canvasParent` (a
// root object when null), or, when `canvasParent` is in a canvas already, a nested one covering
// it that sorts on its own, so screens layer the same whoever builds them.
eng::GameObject* OwnCanvas(eng::GameObject* canvasParent, const std::string& name, int sortingOrder);
// Puts the localised text of `key` on `label`, again whenever the language changes.
void Localise(eng::Text* label, const std::string& key);
// A pop-up window for `view` under `root`: the content root (shown, hidden and faded by its canvas
// group) over a dimmed backdrop, and the cream panel the pop-up scales. Returns the panel.
eng::GameObject* PopupPanel(ViewBase& view, eng::GameObject* root, eng::Vec2 size, eng::Vec2 pos = {});
// A bold centred label with the localised text of `key`.
eng::Text* LocalLabel(eng::GameObject* parent, const std::string& name, const std::string& key, int fontSize,
                      eng::Color color, eng::Vec2 size, eng::Vec2 pos = {}, bool bold = true);
// A list that scrolls up and down inside `frame`: a clipped viewport inset 12 units and, in it, a
// grid of `columns` cells that grows with its entries. Returns the grid (entries go under it).
eng::GameObject* ScrollGrid(eng::GameObject* frame, eng::Vec2 cell, eng::Vec2 spacing, eng::Vec2 padding,
                            int columns);
// Places `node` by one anchor point (pivot there too) with an offset.
void Pin(eng::GameObject* node, eng::Vec2 anchor, eng::Vec2 pos);
// A counter of `type` on its pill picture (400 × 116, the icon at the left end): a MoneyItemMax
// "{0}/{1}" when `withMax`, else a MoneyItem; `room` keeps the right end free for a "+" button.
// Returns the pill.
eng::Image* Counter(eng::GameObject* parent, const std::string& picture, GameConfig::MoneyType type,
                    bool withMax, bool room);
// The round close button "BtnClose" in the top right corner of `panel`; a tap calls `close`.
void CloseButton(eng::GameObject* panel, std::function<void()> close);

}  // namespace FishingUi
