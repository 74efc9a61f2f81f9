#pragma once
// The roles page of the skin screen: a grid of heads (one per role record, in table order), the
// large preview "prefab/skinUI/skin_{id}" of the role selected and its claim, use or advert
// button. The page opens on the role in use.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/IRoleConfig.h"
#include "screens/SkinPage.h"

class RoleItemUI;

class SkinRole : public SkinPage {
public:
    static std::string PreviewPath(int id);

    // Scene content.
    eng::Ref<eng::GameObject> skinItem;    // a head as the template leaves it, hidden; heads go beside it
    std::string itemPrefab;                // the template the heads are made from
    eng::Ref<eng::GameObject> roleParent;  // where the preview goes

    std::map<int, eng::Ref<RoleItemUI>> items;
    eng::Ref<eng::GameObject> cacheObj;  // the preview shown
    int nowId = -1;                      // role selected on the page, −1 none

    // Rebuilds the grid and selects the role in use.
    void Init();
    void RefreshUI();
    // Selects a role: frame, preview and buttons. Already selected: nothing.
    void ClickItem(int id);

protected:
    const SkinConfig* Shown() const override;
    std::string ShownName() const override;
    std::string LockKey() const override;
    std::vector<int>& Owned() const override;
    int InUse() const override;
    void PutToUse(int id, int percent) override;
    void OnClaimed(int id) override;

private:
    std::shared_ptr<const IRoleConfig> shown_;
};
