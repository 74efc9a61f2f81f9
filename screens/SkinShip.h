#pragma once
// The ships page of the skin screen: a carousel of ship previews "prefab/shipUI/ship_{id}" in
// ascending id, one at a time, with arrows, the ship's claim, use or advert button. A move to
// the next ship slides the shown one out and the new one in over 0.5 s; taps on the arrows
// meanwhile are ignored. The page opens on the ship in use.
#include <memory>
#include <string>
#include <vector>

#include "data/IShipConfig.h"
#include "screens/SkinPage.h"

class SkinShip : public SkinPage {
public:
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kSlideX = 1000;  // local x the previews slide from and to
    static std::string PreviewPath(int id);

    // Scene content.
    eng::Ref<eng::GameObject> btnLeft, btnRight;
    eng::Ref<eng::GameObject> shipParent;  // where the previews go

    eng::Ref<eng::GameObject> oldObj;  // the leaving preview
    eng::Ref<eng::GameObject> nowObj;  // the preview shown
    std::vector<int> shipIds;          // all ship ids, ascending
    std::shared_ptr<const IShipConfig> nowShip;
    bool waitAnim = false;  // a slide runs
    int nowIndex = -1;      // position in shipIds, −1 none

    void OnDestroy() override;

    // Drops both previews and shows the ship in use (the first ship when it is not listed).
    void Init();
    void RefreshUI();
    // Slides to the ship at `index` of shipIds. Already shown: nothing.
    void LoadShip(int index);
    void ClickLeft();
    void ClickRight();

protected:
    const SkinConfig* Shown() const override;
    std::string ShownName() const override;
    std::string LockKey() const override;
    std::vector<int>& Owned() const override;
    int InUse() const override;
    void PutToUse(int id, int percent) override;
};
