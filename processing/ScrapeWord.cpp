/*
 * Serves the scraping screen with a stage: switches its decor, makes the knife, zooms the camera
 * and finally tears itself down. The knife and the camera may each be missing, and callers have to
 * allow for that.
 */
#include "processing/ScrapeWord.h"

#include "data/ConfigInit.h"
#include "data/GameData.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/tween/Tween.h"
#include "processing/KnifeMove.h"
#include "processing/ScrapePaths.h"

void ScrapeWord::ShowScrape(bool show) {
    if (scrapObj) scrapObj->SetActive(show);
    if (helpObj) helpObj->SetActive(!show);
}

KnifeMove* ScrapeWord::MakeKnife() {
    ConfigInit* config = ConfigInit::Instance();
    auto knife = config ? config->GetKnifeConfigData(GameData::Single().KnifeLevel()) : nullptr;
    if (!knife) {
        eng::Log::Error("ScrapeWord: no knife record");
        return nullptr;
    }
    const std::string path = ScrapePaths::KnifePath(knife->id);
    const eng::Template* templ = eng::Templates::Find(path);
    if (!templ) {
        eng::Log::Error("ScrapeWord: no knife model " + path);
        return nullptr;
    }
    eng::GameObject* obj = eng::Instantiate(*templ, knifeParent ? knifeParent.Get() : gameObject());
    auto* move = obj->GetComponent<KnifeMove>();
    // The knife gets the same record that chose its model, so its look and its data agree.
    if (move) move->config = knife;
    return move;
}

// Without a camera it returns at once and `done` is never called, so callers that wait for it must
// check the camera first.
void ScrapeWord::ZoomTo(float size, float seconds, std::function<void()> done) {
    eng::Camera* camera = scrapeCamera.Get();
    if (!camera) return;
    eng::Ref<eng::Camera> cam(camera);
    eng::Tweens::To([cam] { return cam ? cam->orthographicSize() : 0.0f; },
                    [cam](float v) {
                        if (cam) cam->SetOrthographicSize(v);
                    },
                    size, seconds)
        .SetTarget(camera)
        .OnComplete(std::move(done));
}

void ScrapeWord::Dismantle() {
    // Stopped first, so no tween goes on driving a camera that is removed with the stage.
    if (scrapeCamera) eng::Tweens::Kill(scrapeCamera.Get());
    eng::Destroy(gameObject());
}
