/*
 * Runs floating tips, the busy overlay and one shared dialog from a single surviving instance.
 * Both tip kinds go through Float, which applies the shared throttle and then places a timed copy
 * of the template. The dialog keeps its two callbacks as state: ShowDialog replaces both, and a
 * button click closes the dialog before taking out and running its own.
 */
#include "ui/Tips.h"

#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"

void Tips::Awake() {
    if (!ClaimSingleton()) {
        // Nothing of the late copy may show or take touches while it waits for its removal.
        gameObject()->SetActive(false);
        return;
    }
    // The listeners hold a reference they can test, so a click after this object is gone does
    // nothing.
    eng::Ref<Tips> self(this);
    if (btnOk)
        btnOk->onClick.AddListener([self] {
            if (self) self->OnClickOk();
        });
    if (btnNo)
        btnNo->onClick.AddListener([self] {
            if (self) self->OnClickNo();
        });
    if (tipObj) tipObj->SetActive(false);
    if (tipActivityObj) tipActivityObj->SetActive(false);
}

void Tips::ShowTip(const std::string& mes, float offset) {
    Float(tipObj.Get(), tipTxt.Get(), tipPrefab, mes, offset);
}

void Tips::ShowActivityTip(const std::string& mes, float offset) {
    Float(tipActivityObj.Get(), tipActivityTxt.Get(), tipActivityPrefab, mes, offset);
}

void Tips::Float(eng::GameObject* templateObj, eng::Text* templateTxt, const std::string& path,
                 const std::string& mes, float offset) {
    const float now = eng::Time::time();
    // A dropped tip leaves `tipTime` as it was, so repeated requests don't prolong the wait: after
    // a tip at 10.0, one at 10.3 is dropped and one at 10.5 shows.
    if (now - tipTime < kTipInterval) return;
    tipTime = now;
    if (templateTxt) templateTxt->SetText(mes);

    const eng::Template* t = eng::Templates::Find(path);
    if (!t || !templateObj) {
        eng::Log::Errorf("Tips: no tip template \"{0}\"", path);
        return;
    }
    eng::GameObject* clone = eng::Instantiate(*t, templateObj->parent());
    clone->transform().SetLocalPosition({0, offset, 0});
    if (auto* label = clone->GetComponentInChildren<eng::Text>(true)) label->SetText(mes);
    clone->SetActive(true);
    eng::Destroy(clone, kTipLifetime);
}

void Tips::ShowWait(bool show, const std::string& mes) {
    if (waitTxt) waitTxt->SetText(mes);
    if (waitObj) waitObj->SetActive(show);
}

void Tips::ShowDialog(const std::string& mes, std::function<void()> okBack, std::function<void()> noBack,
                      const std::string& title, const std::string& okTxt, const std::string& noTxt,
                      bool showNo) {
    if (titleTxt) titleTxt->SetText(title);
    if (content) content->SetText(mes);
    if (btnOkTxt) btnOkTxt->SetText(okTxt);
    if (btnNoTxt) btnNoTxt->SetText(noTxt);
    // Set either way, so a dialog without the second button doesn't leave it hidden for the next
    // one.
    if (btnNo) btnNo->gameObject()->SetActive(showNo);
    okAction = std::move(okBack);
    noAction = std::move(noBack);
    // Opened last, when texts and callbacks already belong to the new request.
    if (dialogObj) dialogObj->SetActive(true);
}

// The callback is taken out before it runs: a retry callback that opens the next dialog at once
// keeps that dialog's callback.
void Tips::OnClickOk() {
    // Closing has to come before the callback; afterwards it would shut a dialog the callback had
    // just opened.
    HideDialog();
    std::function<void()> action = std::move(okAction);
    // A moved-from std::function has no guaranteed state, so it is emptied explicitly to keep a
    // second click from running it again.
    okAction = nullptr;
    if (action) action();
}

void Tips::OnClickNo() {
    HideDialog();
    std::function<void()> action = std::move(noAction);
    noAction = nullptr;
    if (action) action();
}

void Tips::HideDialog() {
    if (dialogObj) dialogObj->SetActive(false);
}
