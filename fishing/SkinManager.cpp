/*
 * Replaces the player's figure or the ship when its change event arrives, as long as the component
 * is enabled. The handlers ignore the event's argument and read the id from GameData, so the new
 * id must be stored before the event is sent. Swap then exchanges the object for one built from
 * that id's template.
 */
#include "fishing/SkinManager.h"

#include <fmt/format.h>

#include "base/EventKeys.h"
#include "base/EventManager.h"
#include "data/GameData.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/Templates.h"
#include "fishing/PlayerMove.h"
#include "fishing/SpriteAnim.h"

std::string SkinManager::RolePath(int id) {
    return fmt::format("prefab/skin/skin_{0}", id);
}

std::string SkinManager::ShipPath(int id) {
    return fmt::format("prefab/ship/ship_{0}", id);
}

void SkinManager::OnEnable() {
    EventManager::Single().AddListener(EventKeys::change_role, this, &SkinManager::ChangeRole);
    EventManager::Single().AddListener(EventKeys::change_ship, this, &SkinManager::ChangeShip);
}

void SkinManager::OnDisable() {
    EventManager::Single().RemoveListener(EventKeys::change_role, this, &SkinManager::ChangeRole);
    EventManager::Single().RemoveListener(EventKeys::change_ship, this, &SkinManager::ChangeShip);
}

// The template is looked up before the old object is touched, so an id without one keeps the
// current look and returns false.
bool SkinManager::Swap(const std::string& path, eng::GameObject* parent, eng::Ref<eng::GameObject>& current) {
    const eng::Template* model = eng::Templates::Find(path);
    if (!model) {
        eng::Log::Error("没有找到资源：" + path);
        return false;
    }
    if (current) {
        // Gone from the picture this frame; the object itself goes at the end of it.
        current->SetActive(false);
        eng::Destroy(current.Get());
    }
    current = eng::Instantiate(*model, parent);
    eng::Transform& t = current->transform();
    t.SetLocalPosition({0, 0, 0});
    t.SetLocalScale({1, 1, 1});
    return true;
}

void SkinManager::ChangeRole(const std::any& /*arg*/) {
    if (!Swap(RolePath(GameData::Single().RoleId()), roleParent.Get(), currentRole)) return;
    PlayerMove* player = playerMove.Get();
    if (!player) return;
    // The renderer named by the animation wins; a figure without one falls back to the renderer on
    // its root object.
    auto* anim = currentRole->GetComponent<SpriteAnim>();
    eng::SpriteRenderer* icon =
        anim && anim->icon ? anim->icon.Get() : currentRole->GetComponent<eng::SpriteRenderer>();
    // The new figure faces the way the old one did.
    if (icon && player->roleIcon) icon->SetFlipX(player->roleIcon->flipX());
    // Until this call the player still points at the old figure's renderer, which is why the
    // facing is copied first.
    player->SetRoleSpriteAndAnimation(icon, anim);
}

void SkinManager::ChangeShip(const std::any& /*arg*/) {
    Swap(ShipPath(GameData::Single().ShipId()), shipParent.Get(), currentShip);
}
