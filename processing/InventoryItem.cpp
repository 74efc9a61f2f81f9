/*
 * Fills an entry's label and picture, skipping whichever is not set.
 */
#include "processing/InventoryItem.h"

void InventoryItem::RefreshUI(const std::string& str, std::shared_ptr<eng::Sprite> iconSprite) {
    if (countLabel) countLabel->SetText(str);
    if (icon) icon->sprite = std::move(iconSprite);
}
