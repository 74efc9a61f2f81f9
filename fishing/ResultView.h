#pragma once
// The catch result: when the hook is back on board it lists the cast's catch one line at a time
// (new catches first, marked new, then the others, then one line for the dragon chests). Debris is
// paid in money when the screen closes; dragon chests become dragon scales while they are listed,
// which fly to the Dragon Gate count on the close.
//
// The engine copies templates (factories), not live objects: the line template is registered at
// `itemPrefab`, and `item` is the hidden object built from it that says where the lines go.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Singleton.h"
#include "engine/time/Routine.h"
#include "engine/ui/Text.h"
#include "fishing/ResultItem.h"
#include "ui/ViewBase.h"

class ResultView : public ViewBase, public eng::InstanceSlot<ResultView> {
public:
    // Waits of the listing, game seconds.
    static constexpr float kNothingSeconds = 1.0f;
    static constexpr float kFirstLineSeconds = 0.4f;
    static constexpr float kLineSeconds = 0.1f;
    static constexpr char kChestPicture[] = "Image/fish/{0}/5/DragonScaleChest";

    // Scene content.
    eng::Ref<eng::GameObject> panelGet;
    eng::Ref<eng::GameObject> panelNo;
    eng::Ref<ResultItem> item;  // the hidden line that says where lines go
    std::string itemPrefab;     // the line template
    eng::Ref<eng::GameObject> btnOK;
    eng::Ref<eng::Text> tMaxDepth;
    std::vector<eng::Ref<eng::GameObject>> objs;
    int totalReward = 0;
    // Sizes the window to the lines listed so far (0: the "nothing caught" size); set by the builder.
    std::function<void(int lines)> fitToLines;
    // Announces the light and sinker unlocks after a close; wired by whoever builds that pop-up.
    std::function<void()> checkUnlock;

    void Awake() override;
    void OnDestroy() override;

    // Called when the reel-in completes: starts the listing.
    void Show();
    // The close button: books the debris money, hides, announces unlocks.
    void ClickClose();
    void Hide();
    // Books the debris money (with the role and ship bonuses).
    void Calculate();
    // Lists the dragon chests and books their scales at once.
    void CalculateDragonScaleChest();

    // The listing is complete (the close button is shown).
    bool IsComplete() const;
    // `value` with the role and ship bonuses (whole per cents), whole part.
    static int WithBonus(int value);

private:
    eng::Routine Init();
    // The chests' scales, booked while listed, fly from their line to the Dragon Gate count.
    void FlyChestScales();
    ResultItem* MakeLine();
    void ClearLines();

    eng::RoutineHandle listing_;
    eng::Ref<eng::GameObject> chestLine_;
    int chestScales_ = 0;
};
