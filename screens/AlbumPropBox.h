#pragma once
// What a star reward box holds: a small panel at the box with one line per reward (the prop's
// picture and the amount). It grows in and shrinks away in 0.2 s; taps while it moves are ignored.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class IStarRewardConfig;

class AlbumPropBox : public eng::Component {
public:
    static constexpr float kSeconds = 0.2f;  // real time
    static constexpr float kMargin = 20;     // least room between the panel and the screen's edge

    // Scene content. `item` is the hidden line built from `itemPrefab`; `itemIcon` and `itemText`
    // name its picture and amount children, found by those names in every copy.
    eng::Ref<eng::GameObject> pos;   // moved to the box
    eng::Ref<eng::GameObject> grid;  // the panel that scales
    eng::Ref<eng::GameObject> item;
    std::string itemPrefab;
    eng::Ref<eng::Image> itemIcon;
    eng::Ref<eng::Text> itemText;
    std::vector<eng::Ref<eng::GameObject>> objs;
    bool isWaiting = false;

    void OnDestroy() override;

    // Opens at `point` (world position of the box).
    void RefreshUI(const IStarRewardConfig& reward, eng::Vec3 point);
    void ClickClose();

private:
    void KeepInside();
};
