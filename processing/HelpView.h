#pragma once
// Barnacle cleaning: the current customer on the scraping stage; the knife scrapes its barnacles
// off, and closing pays the customer manager the share cleaned.
#include <string>

#include "data/ICustomerConfig.h"
#include "engine/core/Singleton.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "processing/KnifeMove.h"
#include "processing/ScrapeItem.h"
#include "processing/ScrapeWord.h"
#include "ui/ViewBase.h"

class Customer;

class HelpView : public ViewBase, public eng::InstanceSlot<HelpView> {
public:
    static constexpr const char* kHelpTipKey = "HelpTip";
    static constexpr float kTipSeconds = 3;
    static constexpr float kCameraSeconds = 0.2f;

    eng::Ref<KnifeMove> knifeMove;
    float currentBarnacleValue = 0;
    float everyBarnacleValue = 0;
    eng::Ref<eng::Slider> slider;
    eng::Ref<eng::Text> textName;
    eng::Ref<eng::Text> textBarnacle;
    eng::Ref<eng::GameObject> TipObj;
    std::string scrapeWordPrefab;
    eng::Ref<eng::GameObject> scrapeParent;
    eng::Ref<ScrapeWord> scrapeWord;
    bool showKnife = false;
    eng::Ref<ScrapeItem> nowCustomerObj;
    eng::Ref<Customer> customer;
    float cameraSize = 5;
    float screenBv = 1;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void Show();
    void Hide();
    void Init();
    void ClickClose();
    void PointDown();
    void PointUp();
    void OnSliderChange(float arg);
    void SetEveryBarnacleValue(int count);
    void IncrementTotalValue();
    void RefreshUI();
    bool ShowKnife() const { return showKnife; }
    // Hit points of each barnacle: the current customer's endurance.
    int CustomerEndurance() const;

private:
    const ICustomerConfig* Config() const;
    void MakeKnife();
};
