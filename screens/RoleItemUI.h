#pragma once
// One head in the role grid: the role's head picture, the selection frame and the lock mark.
// A tap on it calls the click action with the role's id.
#include <functional>
#include <memory>

#include "data/IRoleConfig.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

class RoleItemUI : public eng::Component {
public:
    // Scene content.
    eng::Ref<eng::Image> head;
    eng::Ref<eng::GameObject> selectObj;
    eng::Ref<eng::GameObject> lockObj;

    std::shared_ptr<const IRoleConfig> skinConfig;
    std::function<void(int id)> clickAction;

    void Init(std::shared_ptr<const IRoleConfig> config, std::function<void(int id)> click);
    void SetHead(std::shared_ptr<eng::Sprite> sp);
    void SetSelect(bool select);
    void SetLock(bool locked);
    // The head's button: the click action with the role's id (0 without a record).
    void ClickItem();
};
