#pragma once
// One line of the catch result: icon, count, rarity stars, the "new" mark, and the money badge
// (sea debris) or the dragon scale badge (dragon chests). Each line pops in from scale 0.
#include <memory>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class IFishConfig;
class Stars;

class ResultItem : public eng::Component {
public:
    static constexpr float kGrowSeconds = 0.4f;

    // Scene content.
    eng::Ref<eng::GameObject> newTip;
    eng::Ref<eng::Image> icon;
    eng::Ref<eng::Text> tNum;  // "x{0}"
    eng::Ref<Stars> star;
    eng::Ref<eng::Text> moneyLabel;   // its parent is the money badge; optional
    eng::Ref<eng::Text> dScaleLabel;  // its parent is the scale badge; optional
    eng::Ref<eng::Text> nameLabel;    // the catch's name; optional
    eng::Ref<eng::Text> meatLabel;    // a fish's worth in meat (a perfect scrape); its parent is the badge

    // A catch line: count, new mark, icon, stars; the money badge shows the worth of one piece of
    // debris with the role and ship bonuses.
    void RefreshUI(const IFishConfig& config, int num, bool isNew);
    // The dragon chest line: picture, number of chests and the total of dragon scales.
    void RefreshUI(std::shared_ptr<eng::Sprite> iconSp, int num, int dScaleCount);

private:
    void Grow();
};
