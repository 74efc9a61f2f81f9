/*
 * On Start the fish passes itself to the scraping screen's ActivityDuanWuScrape, or does nothing
 * if a link to it is missing; SetCollectionItem loads and fits the picture.
 */
#include "activities/ZongZiFish.h"

#include "activities/ActivityDuanWuScrape.h"
#include "core/ResourceManager.h"
#include "processing/ScrapeView.h"

void ZongZiFish::Start() {
    ScrapeView* view = ScrapeView::Instance();
    eng::GameObject* hook = view ? view->activityDuanWuScrape.Get() : nullptr;
    if (auto* scrape = hook ? hook->GetComponent<ActivityDuanWuScrape>() : nullptr) scrape->SetItemId(this);
}

void ZongZiFish::SetCollectionItem(int id) {
    if (!collectionItem) return;
    auto sprite = ResourceManager::Single().LoadSprite(path + std::to_string(id));
    collectionItem->SetSprite(sprite);
    if (sprite && sprite->size().x > 0) {
        // With width 2.4, a sprite 1.2 wide is scaled by 2.
        const float s = width / sprite->size().x;
        collectionItem->transform().SetLocalScale({s, s, 1});
    }
}
