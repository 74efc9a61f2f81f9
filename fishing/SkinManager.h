#pragma once
// Puts the role and the ship in use into the sea scene: on "change_role" it swaps the player
// figure for the model "prefab/skin/skin_{roleId}" and hands its picture and frame animation to
// the player character; on "change_ship" it swaps the boat for "prefab/ship/ship_{shipId}". A
// model that does not exist keeps the one in place. Listens while active.
#include <any>
#include <string>

#include "engine/core/Object.h"

class PlayerMove;

class SkinManager : public eng::Component {
public:
    static std::string RolePath(int id);
    static std::string ShipPath(int id);

    // Scene content.
    eng::Ref<eng::GameObject> shipParent;
    eng::Ref<eng::GameObject> roleParent;
    eng::Ref<PlayerMove> playerMove;

    eng::Ref<eng::GameObject> currentShip;
    eng::Ref<eng::GameObject> currentRole;

    void OnEnable() override;
    void OnDisable() override;

    // The argument (the id) is not read: the id in use is.
    void ChangeRole(const std::any& arg);
    void ChangeShip(const std::any& arg);

private:
    // The model at `path` under `parent` in place of `current`; false (logged) when there is none.
    static bool Swap(const std::string& path, eng::GameObject* parent, eng::Ref<eng::GameObject>& current);
};
