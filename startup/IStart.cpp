/*
 * Shared steps for the start-up variants: progress display, the retry dialog and the final
 * hand-over of loaded records.
 */
#include "startup/IStart.h"

#include "core/AreaManager.h"
#include "data/GameData.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/Tips.h"

void IStart::MoveBar(const eng::Ref<eng::Slider>& bar, float target) {
    if (!bar) return;
    // Both closures test the bar again because it can be destroyed while the tween runs.
    eng::Tweens::To([bar] { return bar ? bar->value() : 0.0f; },
                    [bar](float v) {
                        if (bar) bar->SetValue(v);
                    },
                    target, 0.2f)
        .SetTarget(bar.Get());
}

void IStart::SetStatus(const std::string& text) {
    if (auto* t = progressTxt.Get()) t->SetText(text);
}

// Without a Tips instance nothing is shown and `retry` is not run.
void IStart::ShowRetry(const std::string& mes, std::function<void()> retry) {
    if (Tips* tips = Tips::single())
        tips->ShowDialog(
            mes, std::move(retry), [] {}, "提示", "重试", "", false);
}

void IStart::LoadAndEnter(const std::string& unionText, const std::string& areaText) {
    GameData::Single().LoadDataUnion(unionText);
    AreaManager::single().GetGameData(areaText);
}
