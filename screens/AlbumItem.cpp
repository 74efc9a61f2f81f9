/*
 * Fills one album entry from its config and passes a tap on it to the album view.
 */
#include "screens/AlbumItem.h"

#include "core/AreaManager.h"
#include "core/ResourceManager.h"
#include "data/IFishConfig.h"
#include "fishing/Stars.h"
#include "screens/AlbumView.h"

void AlbumItem::RefreshUI(ConfigPtr<IFishConfig> config, bool unlocked) {
    // Stored before the null test, so a null config replaces the old one and ClickShow then does
    // nothing.
    fishConfig = std::move(config);
    if (!fishConfig) return;
    if (icon)
        icon->sprite = unlocked ? ResourceManager::Single().LoadSprite(
                                      fishConfig->IconPath(AreaManager::single().CurrentArea))
                                : unkonwn;
    if (star) star->SetStar(fishConfig->star, !unlocked);
}

void AlbumItem::ClickShow() {
    AlbumView* view = AlbumView::Instance();
    if (view && fishConfig) view->ClickPropShow(*fishConfig);
}
