#pragma once
// The detail of one album entry: name, picture, stars, the depths it appears at and, for sea
// debris, its coin value. An entry not caught yet shows no name and the unknown picture. The
// panel grows in and shrinks away in 0.2 s; taps while it moves are ignored.
#include <memory>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class IFishConfig;
class Stars;

class AlbumPropShow : public eng::Component {
public:
    static constexpr float kSeconds = 0.2f;  // real time
    // Panel width ÷ height: at least this, and up to kMaxAspect for a wide picture.
    static constexpr float kMinAspect = 1.2f;
    static constexpr float kMaxAspect = 2.0f;

    // Scene content.
    eng::Ref<eng::GameObject> mes;  // the panel that scales
    eng::Ref<eng::Image> fishIcon;
    eng::Ref<eng::Text> tMes, tName;
    eng::Ref<Stars> star;
    std::shared_ptr<eng::Sprite> unknown;
    eng::Ref<eng::Text> coinLabel;  // its parent is the coin row
    bool isWaiting = false;

    void OnDestroy() override;

    void RefreshUI(const IFishConfig& config);
    void ClickClose();
};
