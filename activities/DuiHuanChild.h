#pragma once
// One offer panel of the Dragon Boat exchange page: the price in rope, leaves and rice (only the
// parts the offer asks for, with plus signs between them), what it gives, and its button with the
// remaining-times line under it.
#include <functional>
#include <memory>
#include <vector>

#include "data/GameConfig.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

struct DuiHuanItem {
    int sz = 0;     // rope needed
    int zz = 0;     // leaves needed
    int mi = 0;     // rice needed
    int add = 0;    // amount given
    int limit = 0;  // times it may be taken
    GameConfig::PropType propType = GameConfig::PropType::Money;
};

class DuiHuanChild : public eng::Component {
public:
    static constexpr const char* kMoneyIcon = "Image/prop/money";
    static constexpr const char* kBaitIcon = "Image/prop/bait";

    // Scene content.
    eng::Ref<eng::GameObject> part1, part2, part3;  // rope, leaves, rice
    eng::Ref<eng::GameObject> addIcon1, addIcon2;
    std::vector<eng::Ref<eng::Text>> labels;  // rope, leaves, rice, amount given
    eng::Ref<eng::Image> resultIcon;
    eng::Ref<eng::Image> btnImage;
    eng::Ref<eng::Text> btnLabel;
    eng::Ref<eng::Text> btnTip;
    std::shared_ptr<eng::Sprite> btnSp[2];  // [0] available, [1] unavailable
    std::function<void()> callback;

    void Refresh(const DuiHuanItem& duiHuanItem, std::function<void()> call);
    // Grey: the button ignores taps and shows btnSp[1].
    void SetBtnGray(bool gray);
    void SetBtnLabel(const std::string& text);
    void SetBtnTip(const std::string& text);
    void ClickButton();
};
