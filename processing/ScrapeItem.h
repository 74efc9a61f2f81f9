#pragma once
// One model on the scraping stage (a fish or a customer): its scale layer, the slide in and out,
// and the tips and sounds its tiles ask for, each behind its own cooldown.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"

class FishScalesTilemap;

class ScrapeItem : public eng::Component {
public:
    static constexpr const char* kScrapeClip = "audio/PopOff";
    static constexpr float kTipOffset = 200;

    float cameraSize = 5;
    float scaleX = 1, scaleY = 1;
    float offsetX = 0, offsetY = 0;
    eng::Ref<eng::GameObject> trans;
    eng::Ref<eng::GameObject> scale;
    eng::Ref<FishScalesTilemap> fishScalesTilemap;  // may be absent (spined fish)
    eng::Ref<eng::AudioSource> audioSource;
    float deltaTime = 0;
    float tipDelay = 1;
    float soundDelay1 = 0.01f;
    float soundDelay2 = 0.2f;
    float soundDelay3 = 0.5f;
    std::shared_ptr<eng::AudioClip> scrapeClip;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void MoveIn();
    void MoveOut(bool scaled);
    void ShowTip(const std::string& text);
    void PlaySoundScrape();
    void PlaySoundCrack();
    void PlaySoundNeedUpgrade();
    void SetFit();
};
