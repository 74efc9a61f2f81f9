/*
 * Fills one result line, either from a fish record or from a ready picture for the dragon chests.
 * Both RefreshUI overloads replay the pop-in through Grow and set the badges on or off explicitly,
 * so either can refill a line the other has used.
 */
#include "fishing/ResultItem.h"

#include <fmt/format.h>

#include "core/AreaManager.h"
#include "core/ResourceManager.h"
#include "data/GameConfig.h"
#include "data/IFishConfig.h"
#include "engine/tween/Tween.h"
#include "fishing/ResultView.h"
#include "fishing/Stars.h"

namespace {
// Switches the label's parent, so the badge's frame and number go together.
void ShowBadge(eng::Text* label, bool show) {
    if (!label) return;
    if (eng::GameObject* badge = label->gameObject()->parent()) badge->SetActive(show);
}
}  // namespace

void ResultItem::Grow() {
    eng::Transform& t = transform();
    // A pop-in still running from an earlier fill would keep writing the scale against the new
    // one.
    eng::Tweens::Kill(&t);
    t.SetLocalScale({0, 0, 1});
    eng::Tweens::Scale(t, 1.0f, kGrowSeconds).SetEase(eng::Ease::OutBack);
}

void ResultItem::RefreshUI(const IFishConfig& config, int num, bool isNew) {
    Grow();
    if (tNum) tNum->SetText(fmt::format("x{0}", num));
    if (newTip) newTip->SetActive(isNew);
    if (icon)
        icon->sprite =
            ResourceManager::Single().LoadSprite(config.IconPath(AreaManager::single().CurrentArea));
    if (star) star->SetStar(config.star, false);
    // Each catch says what it is and what it is worth: coins for debris, meat for a fish.
    if (nameLabel) nameLabel->SetText(config.FishName());
    const bool debris = config.type == static_cast<int>(GameConfig::FishType::SeaFood);
    if (meatLabel) {
        ShowBadge(meatLabel.Get(), !debris && config.scaleCount > 0);
        meatLabel->SetText(fmt::format("{0}", config.scaleCount));
    }
    // The fraction is cut per piece here but on the whole sum when paid: with a 10 per cent bonus
    // a piece worth 5 shows 5, while three of them pay 16.
    if (moneyLabel) {
        ShowBadge(moneyLabel.Get(), debris);
        // The worth of one piece, not of the count.
        moneyLabel->SetText(fmt::format("{0}", ResultView::WithBonus(config.cash)));
    }
    ShowBadge(dScaleLabel.Get(), false);
}

void ResultItem::RefreshUI(std::shared_ptr<eng::Sprite> iconSp, int num, int dScaleCount) {
    Grow();
    if (tNum) tNum->SetText(fmt::format("x{0}", num));
    if (newTip) newTip->SetActive(false);
    if (icon) icon->sprite = std::move(iconSp);
    if (star) star->SetStar(0, false);
    if (nameLabel) nameLabel->SetText("");
    ShowBadge(moneyLabel.Get(), false);
    ShowBadge(meatLabel.Get(), false);
    if (dScaleLabel) {
        ShowBadge(dScaleLabel.Get(), dScaleCount > 0);
        dScaleLabel->SetText(fmt::format("{0}", dScaleCount));
    }
}
