#pragma once
// Wires the shop's view and model: tabs, opening, the upgrade button and the sinker switch.
#include "data/GameConfig.h"
#include "engine/core/Object.h"
#include "screens/ShopModel.h"

class ShopView;

class ShopController : public eng::Component {
public:
    // Preference of the sinker switch: 1 on (default), 0 off. The fishing loop reads it.
    static constexpr const char* keySinkerOnOff = "keySinkerOnOff";
    // A level changed since the shop was opened (closing then saves).
    static inline bool updated = false;

    eng::Ref<ShopView> m_View;

    void Start() override;
    void OnDestroy() override;

    // Binds the view, content and model once; later calls do nothing.
    void Init();
    void RefreshUI();
    void OnViewShow();
    void OnTabSwitched(GameConfig::ShopItemType type);
    void ClickUpgrade();
    void ClickOnOff(bool isOn);

    ShopModel& model() { return m_Model; }
    const ShopModel& model() const { return m_Model; }

private:
    ShopModel m_Model;
    bool initialised_ = false;
};
