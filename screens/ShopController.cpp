/*
 * Connects the shop's model with its view and item panel. Taps and tab changes go from the view to
 * the model, and the model's data changes come back through RefreshUI, which draws the item and
 * then sets the lock panel and sinker switch for the tab. Init makes these connections once and
 * OnDestroy undoes them.
 */
#include "screens/ShopController.h"

#include <string>

#include "base/LocalInit.h"
#include "data/ConfigInit.h"
#include "data/DataCenter.h"
#include "data/GameData.h"
#include "screens/ShopContent.h"
#include "screens/ShopView.h"

using Tab = GameConfig::ShopItemType;

void ShopController::Start() {
    Init();
}

void ShopController::OnDestroy() {
    // The view and panel are separate objects that can outlive the controller, so their callbacks
    // are cleared along with the model's.
    m_Model.OnDataChanged = nullptr;
    m_Model.OnUpgraded = nullptr;
    if (ShopView* view = m_View.Get()) {
        view->OnTabSwitched = nullptr;
        view->OnShow = nullptr;
        if (ShopContent* content = view->shopContent.Get()) content->OnItemUpgrade = nullptr;
    }
}

void ShopController::Init() {
    // Init may be called more than once. The flag is set only after a view is found, so a call
    // that finds none can be repeated later.
    if (initialised_) return;
    ShopView* view = m_View.Get();
    if (!view) view = gameObject()->GetComponent<ShopView>();
    if (!view) return;
    m_View = view;
    initialised_ = true;
    view->InitUI();
    m_Model.CurrentTab = Tab::Knife;

    eng::Ref<ShopController> self(this);
    m_Model.OnDataChanged = [self] {
        if (self) self->RefreshUI();
    };
    m_Model.OnUpgraded = [self] {
        // Set outside the `self` test, as it does not belong to one controller object. OnViewShow
        // clears it, so it tells whether something was bought since the shop was last shown.
        updated = true;
        if (self && self->m_View && self->m_View->shopContent) self->m_View->shopContent->ShowBought();
    };
    view->OnTabSwitched = [self](Tab tab) {
        if (self) self->OnTabSwitched(tab);
    };
    view->OnShow = [self] {
        if (self) self->OnViewShow();
    };
    if (ShopContent* content = view->shopContent.Get()) {
        content->OnItemUpgrade = [self] {
            if (self) self->ClickUpgrade();
        };
    }
    // Comes last, so that the callbacks are in place for the first load of data.
    m_Model.RefreshData();
}

void ShopController::RefreshUI() {
    ShopView* view = m_View.Get();
    if (!view || !m_Model.shopViewData) return;
    const Tab tab = m_Model.CurrentTab;
    // The view draws first; the lock and the switch depend on the tab and are set on the panel
    // afterwards.
    view->RefreshUI(*m_Model.shopViewData, tab);
    ShopContent* content = view->shopContent.Get();
    if (!content) return;

    const ConfigInit* config = ConfigInit::Instance();
    const int maxDepth = GameData::Single().MaxDepth();
    auto lockAt = [&](int depth) {
        // Reaching the depth exactly unlocks: with a limit of 30, a record of 29 is locked and 30
        // is open.
        content->ShowLock(maxDepth < depth);
        content->SetlockLabel(ShopModel::FillIn(LocalInit::Get("depthunlock"), std::to_string(depth)));
    };
    if (tab == Tab::Light) {
        content->ShowOnOff(-1);
        // Without the config the limit is 0, which locks nobody whose greatest depth is zero or
        // more.
        lockAt(config ? config->GameConfig().lightUnlock : 0);
    } else if (tab == Tab::Sinker) {
        // A player who never touched the switch has it on, by the default of 1.
        content->ShowOnOff(DataCenter::Instance().GetInt(keySinkerOnOff, 1));
        lockAt(config ? config->GameConfig().sinkerUnlock : 0);
    } else {
        // The panel is shared by all tabs, so the others must take away a switch or lock left by
        // the light or sinker tab.
        content->ShowOnOff(-1);
        content->ShowLock(false);
    }
}

void ShopController::OnViewShow() {
    updated = false;
    m_Model.RefreshData();
}

void ShopController::OnTabSwitched(Tab type) {
    m_Model.SwitchTab(type);
}

void ShopController::ClickUpgrade() {
    m_Model.Upgrade();
}

void ShopController::ClickOnOff(bool isOn) {
    // The switch belongs to the sinker tab; a click arriving on another tab must not change the
    // stored setting.
    if (m_Model.CurrentTab != Tab::Sinker) return;
    const int value = isOn ? 1 : 0;
    DataCenter::Instance().SetInt(keySinkerOnOff, value);
    DataCenter::Instance().SavePreferences();
    if (ShopView* view = m_View.Get())
        if (ShopContent* content = view->shopContent.Get()) content->ShowOnOff(value);
}
