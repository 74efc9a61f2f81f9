/*
 * Shows the detail panel of one album entry and closes it again. RefreshUI starts the grow tween,
 * then fills in texts, picture and stars while it runs, depending on whether the entry's id is in
 * the saved album list. isWaiting stays set until the running tween completes, which holds off
 * ClickClose.
 */
#include "screens/AlbumPropShow.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/LocalInit.h"
#include "core/AreaManager.h"
#include "core/ResourceManager.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "data/IFishConfig.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "fishing/Stars.h"

void AlbumPropShow::OnDestroy() {
    if (mes) eng::Tweens::Kill(&mes->transform());
}

void AlbumPropShow::RefreshUI(const IFishConfig& config) {
    isWaiting = true;
    if (mes) {
        eng::Transform& t = mes->transform();
        eng::Tweens::Kill(&t);
        t.SetLocalScale({0, 0, 1});
        eng::Ref<AlbumPropShow> self(this);
        eng::Tweens::Scale(t, 1.0f, kSeconds).SetUpdate(true).OnComplete([self] {
            if (self) self->isWaiting = false;
        });
    } else {
        // No tween will clear the flag in this case, and leaving it set would block ClickClose.
        isWaiting = false;
    }
    if (tMes)
        tMes->SetText(LocalInit::Get("depthappear") +
                      fmt::format(": {0}~{1} m", config.minDepth, config.maxDepth));

    const std::vector<int>& albums = GameData::Single().Albums();
    const bool unlocked = std::find(albums.begin(), albums.end(), config.id) != albums.end();
    float aspect = kMinAspect;
    if (unlocked) {
        if (tName) tName->SetText(config.FishName());
        std::shared_ptr<eng::Sprite> sprite =
            ResourceManager::Single().LoadSprite(config.IconPath(AreaManager::single().CurrentArea));
        // The height test avoids a division by zero. A 300 x 100 picture has ratio 3.0 and is held
        // to 2.0, a square one is raised to 1.2, and a missing one keeps 1.2.
        if (sprite && sprite->size().y > 0)
            aspect = std::clamp(sprite->size().x / sprite->size().y, kMinAspect, kMaxAspect);
        // The move comes last because the ratio above still reads the sprite.
        if (fishIcon) fishIcon->sprite = std::move(sprite);
    } else {
        if (tName) tName->SetText("");
        if (fishIcon) fishIcon->sprite = unknown;
    }
    if (mes) {
        eng::RectTransform& rect = eng::RectTransform::Of(*mes);
        // Width is derived from the unchanged height, so repeated openings don't add up: a height
        // of 500 at 1.2 gives a width of 600.
        rect.SetSizeDelta({rect.sizeDelta().y * aspect, rect.sizeDelta().y});
    }
    if (star) star->SetStar(config.star, !unlocked);
    if (coinLabel) {
        if (eng::GameObject* row = coinLabel->gameObject()->parent())
            row->SetActive(config.type == static_cast<int>(GameConfig::FishType::SeaFood));
        coinLabel->SetText(fmt::format("{0}", config.cash));
    }
}

void AlbumPropShow::ClickClose() {
    if (isWaiting) return;
    isWaiting = true;
    if (!mes) {
        isWaiting = false;
        gameObject()->SetActive(false);
        return;
    }
    eng::Ref<AlbumPropShow> self(this);
    eng::Transform& t = mes->transform();
    eng::Tweens::Kill(&t);
    // The object is hidden only when the shrink has finished, and the reference is tested because
    // the component may be gone by then.
    eng::Tweens::Scale(t, 0.0f, kSeconds).SetUpdate(true).OnComplete([self] {
        if (!self) return;
        self->isWaiting = false;
        self->gameObject()->SetActive(false);
    });
}
