#pragma once
// A fish button (the scraping screen's fish list): the picture is sized to the fish icon's
// proportions along one side, never below the smallest width or height.
#include <functional>
#include <memory>

#include "data/DataMap.h"
#include "data/IFishConfig.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

class FishItemUI : public eng::Component {
public:
    enum class FitType { None = 0, Height = 1, Width = 2 };

    std::shared_ptr<const IFishConfig> fishConfig;
    FishData fishData;
    float minX = 0, minY = 0;
    eng::Ref<eng::Image> icon;
    eng::Ref<eng::GameObject> select;
    FitType fitType = FitType::None;
    eng::RectTransform* iconRect = nullptr;  // own rectangle when not set; lives in this tree
    std::function<void(FishItemUI*)> callBack;

    void Awake() override;

    void SetImage(std::shared_ptr<eng::Sprite> sprite);
    void SetSelect(bool show);
    void ClickBack(std::function<void(FishItemUI*)> action);
    void OnClickItem();
    void Destroy();
};
