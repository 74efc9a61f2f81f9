/*
 * Opens a reward panel at a given point, fills it with one line per reward and shrinks it away
 * again. Opening and closing both tween the scale of `grid`. The flag isWaiting joins them: it is
 * set before a tween starts and cleared when that tween completes, and ClickClose does nothing
 * while it is set.
 */
#include "screens/AlbumPropBox.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/ResourceManager.h"
#include "data/ConfigInit.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

// The scale tween works on the panel's transform, so it is stopped before the component goes.
void AlbumPropBox::OnDestroy() {
    if (grid) eng::Tweens::Kill(&grid->transform());
}

void AlbumPropBox::KeepInside() {
    if (!grid) return;
    // The panel hangs under the box but stays on screen for boxes near the edges.
    const float half = eng::RectTransform::Of(*gameObject()).rect().width * 0.5f;
    const float width = eng::RectTransform::Of(*grid).sizeDelta().x * 0.5f + kMargin;
    const float x = pos->transform().localPosition().x;
    eng::RectTransform& rect = eng::RectTransform::Of(*grid);
    // The range holds the shifts that keep a centred panel inside, and 0 is used when it fits.
    // With half = 540 and width = 220 (a 400 wide panel), a box at x = 400 gives -720 to -80, so
    // the shift is -80 and the right edge lands at 520. The max keeps the upper bound from falling
    // below the lower one, which std::clamp requires.
    const float offset = std::clamp(0.0f, -half + width - x, std::max(-half + width - x, half - width - x));
    rect.SetAnchoredPosition({offset, rect.anchoredPosition().y});
}

void AlbumPropBox::RefreshUI(const IStarRewardConfig& reward, eng::Vec3 point) {
    isWaiting = true;
    if (item) item->SetActive(false);
    if (pos) {
        // Must come before KeepInside, which reads this object's new local position.
        pos->transform().SetPosition(point);
        KeepInside();
    }
    if (grid) {
        eng::Transform& t = grid->transform();
        eng::Tweens::Kill(&t);
        t.SetLocalScale({0, 0, 1});
        eng::Ref<AlbumPropBox> self(this);
        eng::Tweens::Scale(t, 1.0f, kSeconds).SetUpdate(true).OnComplete([self] {
            if (self) self->isWaiting = false;
        });
    } else {
        isWaiting = false;
    }

    // Old lines go before the template lookup, so a failed lookup leaves an empty panel, not the
    // previous box's rewards.
    for (auto& line : objs)
        if (line) eng::Destroy(line.Get());
    objs.clear();
    const eng::Template* templ = eng::Templates::Find(itemPrefab);
    if (!templ || !item) {
        eng::Log::Error("没有找到资源：" + itemPrefab);
        return;
    }
    ConfigInit* config = ConfigInit::Instance();
    const std::string iconName = itemIcon ? itemIcon->gameObject()->name() : "Icon";
    const std::string textName = itemText ? itemText->gameObject()->name() : "Text";
    for (const auto& [propId, amount] : reward.rewards) {
        eng::GameObject* line = eng::Instantiate(*templ, item->parent());
        line->SetActive(true);
        objs.emplace_back(line);
        ConfigPtr<IPropConfig> prop = config ? config->GetPropConfigData(propId) : nullptr;
        if (eng::Transform* found = line->transform().Find(iconName))
            if (auto* icon = found->gameObject().GetComponent<eng::Image>())
                icon->sprite = prop ? ResourceManager::Single().LoadSprite(prop->IconPath()) : nullptr;
        if (eng::Transform* found = line->transform().Find(textName))
            if (auto* text = found->gameObject().GetComponent<eng::Text>())
                text->SetText(fmt::format("{0}", amount));
    }
}

void AlbumPropBox::ClickClose() {
    if (isWaiting) return;
    isWaiting = true;
    // With no panel to shrink there is no completion callback, so the flag is released and the box
    // hidden here.
    if (!grid) {
        isWaiting = false;
        gameObject()->SetActive(false);
        return;
    }
    eng::Ref<AlbumPropBox> self(this);
    eng::Transform& t = grid->transform();
    eng::Tweens::Kill(&t);
    eng::Tweens::Scale(t, 0.0f, kSeconds).SetUpdate(true).OnComplete([self] {
        if (!self) return;
        self->isWaiting = false;
        self->gameObject()->SetActive(false);
    });
}
