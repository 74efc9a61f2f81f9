/*
 * Turns button clicks into host recording commands and host answers into button state. A click
 * starts or stops depending on recording_, which changes when the host reports a start, an error
 * or a finished clip. A finished clip leaves its path in m_RecordPath, and both the share view and
 * ShareVideo require that path to be non-empty.
 */
#include "sdk/bridge/TikTokRecorder.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "sdk/bridge/HostStandIn.h"
#include "ui/ShareView.h"
#include "ui/Tips.h"

namespace {
HostStandIn* Douyin() {
    HostStandIn& host = HostStandIn::Instance();
    // Null on any other host, which is what the commands test before doing anything.
    return host.kind() == HostStandIn::Kind::Douyin ? &host : nullptr;
}
}  // namespace

void TikTokRecorder::Start() {
    if (btnRecord) btnRecord->gameObject()->SetActive(false);
}

void TikTokRecorder::ClickRecord() {
    if (recording_)
        StopRecord();
    else
        StartRecord();
}

void TikTokRecorder::StartRecord() {
    HostStandIn* host = Douyin();
    if (!host) return;
    eng::Ref<TikTokRecorder> self(this);
    // The label and icon do not change here; they wait for the host to confirm the start.
    host->StartRecord(
        m_MaxRecordTime, m_IsRecordAudio,
        [self] {
            if (self) self->OnRecordStart();
        },
        [self](int code, const std::string& msg) {
            if (self) self->OnRecordError(code, msg);
        });
}

void TikTokRecorder::StopRecord() {
    HostStandIn* host = Douyin();
    if (!host) return;
    eng::Ref<TikTokRecorder> self(this);
    host->StopRecord([self](const std::string& path) {
        if (self) self->OnRecordComplete(path);
    });
}

void TikTokRecorder::ShareVideo() {
    if (HostStandIn* host = Douyin(); host && !m_RecordPath.empty()) host->Share("录制分享", m_RecordPath);
}

void TikTokRecorder::OnRecordStart() {
    eng::Log::Info("开始录制");
    OnRecordStateChange(true);
}

void TikTokRecorder::OnRecordError(int errCode, const std::string& errMsg) {
    eng::Log::Info(fmt::format("录制失败: {0}, errMsg: {1}", errCode, errMsg));
    // Code -1 also tells the player that the recording permission is missing; other codes appear
    // in the log alone.
    if (errCode == -1)
        if (Tips* tips = Tips::single()) tips->ShowTip("没有录屏权限");
    OnRecordStateChange(false);
}

void TikTokRecorder::OnRecordTimeout(const std::string& videoPath) {
    // Reaching the time limit counts as a normal finish, so that clip is offered for sharing too.
    OnRecordComplete(videoPath);
}

void TikTokRecorder::OnRecordComplete(const std::string& videoPath) {
    // Stored first, because ShowShareVideo returns early while the path is empty.
    m_RecordPath = videoPath;
    OnRecordStateChange(false);
    ShowShareVideo();
}

void TikTokRecorder::OnRecordStateChange(bool isRecording) {
    recording_ = isRecording;
    if (recordLabel) recordLabel->SetText(isRecording ? "录制中" : "录制分享");
    if (recordIcon) recordIcon->sprite = recordSprites[isRecording ? 1 : 0];
}

void TikTokRecorder::ShowShareVideo() {
    if (m_RecordPath.empty()) return;
    if (ShareView* view = ShareView::Instance()) view->Show();
}
