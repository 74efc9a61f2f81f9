/*
 * Builds the grid of role heads and keeps one role selected, with its preview and buttons. Init
 * makes a head for each role record and then selects the role in use through ClickItem, the same
 * path a tap takes. ClickItem stores the record that the SkinPage rules read through Shown, swaps
 * the preview and redraws. Ownership, the role in use and its bonus are read from and written to
 * GameData.
 */
#include "screens/SkinRole.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/EventKeys.h"
#include "base/EventManager.h"
#include "core/ResourceManager.h"
#include "data/ConfigInit.h"
#include "data/GameData.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "screens/RoleItemUI.h"

std::string SkinRole::PreviewPath(int id) {
    return fmt::format("prefab/skinUI/skin_{0}", id);
}

void SkinRole::Init() {
    // Without this reset ClickItem would take the role in use as already selected and return,
    // leaving the new heads unmarked.
    nowId = -1;
    shown_ = nullptr;
    if (skinItem) skinItem->SetActive(false);
    for (auto& [id, item] : items)
        if (item) eng::Destroy(item->gameObject());
    items.clear();

    ConfigInit* config = ConfigInit::Instance();
    eng::GameObject* grid = skinItem ? skinItem->parent() : gameObject();
    const eng::Template* templ = eng::Templates::Find(itemPrefab);
    if (!templ) eng::Log::Error("没有找到资源：" + itemPrefab);
    if (config && templ) {
        const std::vector<int>& owned = GameData::Single().Roles();
        // The heads keep this callback, so it holds a ref and does nothing once the page is gone.
        eng::Ref<SkinRole> self(this);
        for (const auto& role : config->RoleConfigs()) {
            eng::GameObject* go = eng::Instantiate(*templ, grid);
            go->SetName(fmt::format("Head_{0}", role->id));
            go->SetActive(true);
            auto* item = go->GetComponent<RoleItemUI>();
            if (!item) continue;
            item->SetHead(ResourceManager::Single().LoadSprite(role->HeadPath()));
            item->SetLock(std::find(owned.begin(), owned.end(), role->id) == owned.end());
            item->SetSelect(false);
            item->Init(role, [self](int id) {
                if (self) self->ClickItem(id);
            });
            items[role->id] = item;
        }
    }
    ClickItem(GameData::Single().RoleId());
    // A role in use that the table does not list selects nothing: the page shows no record.
    if (nowId < 0) RefreshUI();
}

void SkinRole::ClickItem(int id) {
    if (id == nowId) return;
    ConfigInit* config = ConfigInit::Instance();
    auto record = config ? config->GetRoleConfigData(id) : nullptr;
    // An id without a record leaves the earlier selection and preview as they were.
    if (!record) return;
    nowId = id;
    shown_ = record;
    for (auto& [itemId, item] : items)
        if (item) item->SetSelect(itemId == id);

    if (cacheObj) eng::Destroy(cacheObj.Get());
    // Cleared before the lookup, so a role without a preview template does not keep a ref to the
    // destroyed one.
    cacheObj = nullptr;
    if (const eng::Template* preview = eng::Templates::Find(PreviewPath(id))) {
        cacheObj = eng::Instantiate(*preview, roleParent.Get());
    } else {
        eng::Log::Error("没有找到资源：" + PreviewPath(id));
    }
    RefreshUI();
}

void SkinRole::RefreshUI() {
    RefreshRecord();
}

const SkinConfig* SkinRole::Shown() const {
    return shown_.get();
}

std::string SkinRole::ShownName() const {
    return shown_ ? shown_->Name() : "";
}

std::string SkinRole::LockKey() const {
    return shown_ ? fmt::format("role_lock_{0}", shown_->id) : "";
}

std::vector<int>& SkinRole::Owned() const {
    return GameData::Single().Roles();
}

int SkinRole::InUse() const {
    return GameData::Single().RoleId();
}

void SkinRole::PutToUse(int id, int percent) {
    GameData& data = GameData::Single();
    data.SetRoleId(id);
    data.Buff().roleBf = percent;
    // Raised last, so listeners that read GameData find the new role and its bonus in place.
    EventManager::Single().InvokeEvent(EventKeys::change_role, id);
}

void SkinRole::OnClaimed(int id) {
    // Uses find because operator[] would add an empty entry for an id that has no head.
    auto it = items.find(id);
    if (it != items.end() && it->second) it->second->SetLock(false);
}
