#pragma once
// The sea map: one spot per sea area with the ship on the chosen one. Tells why a closed area is
// closed, opens it when the record depth of the area it depends on is reached or for a rewarded
// advert, and travels to an open area.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Singleton.h"
#include "engine/ui/Text.h"
#include "ui/ViewBase.h"

class IMapConfig;
class MapItem;

class MapView : public ViewBase, public eng::InstanceSlot<MapView> {
public:
    static constexpr float kShipSeconds = 0.6f;
    static constexpr eng::Vec2 kShipOffset{50, -50};
    static constexpr float kTravelDelay = 0.5f;

    std::vector<eng::Ref<MapItem>> items;
    eng::Ref<eng::GameObject> btnAds;
    eng::Ref<eng::GameObject> btnGo;
    eng::Ref<eng::Text> txtLock;
    eng::Ref<eng::GameObject> ship;
    int nowIndex = 0;

    void Awake() override;
    void OnDestroy() override;

    void Show();
    void Init();
    // Selects the spot of `map`; null shows `nowIndex` with the ship placed at once.
    void ClickMap(const IMapConfig* map);
    void ClickGo();
    void ClickAds();
    void ClickClose();
    void CheckLocked(int index);

private:
    MapItem* Item(int index) const;
    void PlaceShip(int index, bool animate);
};
