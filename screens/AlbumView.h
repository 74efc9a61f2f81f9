#pragma once
// The album: every catchable thing of the area's fish table in three collections (fish, sea
// debris, perfect scrapes), each entry worth its stars once earned, and the star bar along which
// the reward boxes stand. Counts are rebuilt from the tables and the player data on every opening.
//
// The engine copies templates (factories), not live objects: the entry and box templates are
// registered at `itemPrefab` and `boxPrefab`; `item` and `boxItem` are hidden objects built from
// them that say where entries and boxes go.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/ConfigTables.h"
#include "engine/core/Singleton.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/ViewBase.h"

class AlbumItem;
class AlbumPropBox;
class AlbumPropShow;
class IFishConfig;
class IStarRewardConfig;

class AlbumView : public ViewBase, public eng::InstanceSlot<AlbumView> {
public:
    // Collections by tab index; 2 ("other") has no entries.
    static constexpr int kFish = 1;
    static constexpr int kOther = 2;
    static constexpr int kDebris = 3;
    static constexpr int kPerfect = 4;
    static constexpr float kBarSeconds = 0.5f;
    static constexpr float kBoxY = -20;
    static constexpr float kBoxRowStep = 120;  // the second row of boxes, below the first
    static constexpr int kCoinProp = 101;
    static constexpr int kBaitProp = 102;

    using Entries = std::vector<std::pair<int, ConfigPtr<IFishConfig>>>;  // fish id → record, shown order

    // Scene content.
    eng::Ref<eng::Image> progressStar;  // filled horizontally
    eng::Ref<eng::Text> tStarNum;
    eng::Ref<AlbumItem> item;
    std::string itemPrefab;
    eng::Ref<AlbumPropBox> albumPropBox;
    eng::Ref<AlbumPropShow> albumPropShow;
    eng::Ref<eng::GameObject> boxParent;
    eng::Ref<eng::GameObject> boxItem;
    std::string boxPrefab;
    // Tab picture i belongs to collection i + 1; an empty slot has no tab on screen.
    std::vector<eng::Ref<eng::Image>> btnTypes;
    std::shared_ptr<eng::Sprite> spBoxs[2];    // [0] not opened, [1] opened
    std::shared_ptr<eng::Sprite> spSelect[2];  // [0] not selected, [1] selected

    std::vector<ConfigPtr<IFishConfig>> fishCfg;
    Entries typeFish, typeOther, typeDebris, typePerfect;
    int nowTypeIndex = 0;
    int totleStars = 0, totleGetedStars = 0;
    int fishStars = 0, debStars = 0, otherStars = 0, perfectStars = 0;
    std::vector<eng::Ref<AlbumItem>> objs;
    std::vector<eng::Ref<eng::GameObject>> boxs;

    void Awake() override;
    void OnDestroy() override;

    // Opens the window of the scene's instance (does nothing without one).
    static void Open();
    void Show();
    // The exit, the corner advert block off and the main screen's on.
    void Hide();
    // Rebuilds the collections and star counts, then shows the fish collection.
    void Init();
    void RefreshStars();
    void RefreshUI();
    void ClickType(int index);
    // Claims the box's rewards when it is ready; otherwise shows what it holds.
    void ClickBox(const IStarRewardConfig& reward, eng::GameObject* target);
    void ClickPropShow(const IFishConfig& fishConfig);
    // The close button: Hide and an interstitial.
    void ClickClose();
    void ClickGetSkin() {}

    // Coins paid for `amount` with the role and ship bonuses: a 32-bit float product, truncated.
    static int CoinsWithBonus(int amount);
    const Entries& Collection(int index) const;

private:
    void MakeBoxes();
    void MakeEntries();
    void ClearObjects();
};
