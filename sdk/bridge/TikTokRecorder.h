#pragma once
// Records the game screen to share a clip (Douyin). The record button shows the state: "录制中"
// with the recording icon while recording, "录制分享" with the idle icon otherwise. The host's
// callbacks drive it; a finished clip opens the share view. Without a Douyin host the commands
// do nothing (the button is hidden at start).
#include <array>
#include <memory>
#include <string>

#include "engine/core/Singleton.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class TikTokRecorder : public eng::LatestInstance<TikTokRecorder> {
public:
    eng::Ref<eng::Button> btnRecord;
    eng::Ref<eng::Image> recordIcon;
    std::array<std::shared_ptr<eng::Sprite>, 2> recordSprites;  // 0 idle, 1 recording
    eng::Ref<eng::Text> recordLabel;
    int32_t m_MaxRecordTime = 30;  // seconds
    bool m_IsRecordAudio = true;
    std::string m_RecordPath;

    void Start() override;

    void ClickRecord();
    void StartRecord();
    void StopRecord();
    void ShareVideo();

    // Host callbacks.
    void OnRecordStart();
    void OnRecordError(int errCode, const std::string& errMsg);
    void OnRecordTimeout(const std::string& videoPath);
    void OnRecordComplete(const std::string& videoPath);

    void OnRecordStateChange(bool isRecording);
    void ShowShareVideo();
    bool recording() const { return recording_; }

private:
    bool recording_ = false;
};
