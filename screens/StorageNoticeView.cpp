/*
 * Collects storage notices each frame and shows them in one dialog, one line per notice. They wait
 * in pending_ while there is no dialog service or another dialog is open.
 */
#include "screens/StorageNoticeView.h"

#include "core/LocalInit.h"
#include "screens/Tips.h"

std::string StorageNoticeView::Text(const StorageNotice& notice) {
    switch (notice.kind) {
        case StorageNotice::Kind::SaveFailed: return LocalInit::FillIn(LocalInit::Get("storagesavefailed"), {notice.file});
        case StorageNotice::Kind::CannotOpen: return LocalInit::FillIn(LocalInit::Get("storagecannotopen"), {notice.file});
        case StorageNotice::Kind::NoCopyReadable:
            return LocalInit::FillIn(LocalInit::Get("storagenocopy"), {notice.file, notice.setAsideAs});
    }
    return "";
}

void StorageNoticeView::Update() {
    // Taken before the early return, so notices raised while a dialog is open are kept in pending_
    // for a later frame.
    for (auto& n : DataCenter::Instance().TakeNotices()) pending_.push_back(std::move(n));
    Tips* tips = Tips::single();
    if (pending_.empty() || !tips || tips->IsDialogOpen()) return;
    std::string text;
    for (const auto& n : pending_) {
        if (!text.empty()) text += '\n';
        text += Text(n);
    }
    pending_.clear();
    tips->ShowDialog(text, {}, {}, LocalInit::Get("storagetitle"), LocalInit::Get("noticeok"), "", false);
}
