#pragma once
// The dialog service: floating tips, the busy overlay and the one modal two-button dialog. One
// copy lives for the whole run (it survives scene changes); a copy that a later scene brings
// removes itself at once, so `single()` always names the first.
//
// Floating tips share one throttle: a tip asked for less than 0.5 s of game time after the last
// shown one (or in the first 0.5 s of the game) is dropped, not queued. A shown tip is a copy of
// its template placed under the template's parent and destroyed 3 s later.
//
// The engine builds copies from templates (factories), not from live objects, so each tip kind
// is a registered template (`tipPrefab`, `tipActivityPrefab`) plus the hidden object built from it
// (`tipObj`, `tipActivityObj`) that says where copies go. A template's label is the first Text in
// its tree.
#include <functional>
#include <string>

#include "engine/core/Singleton.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class Tips : public eng::PersistentSingleton<Tips> {
public:
    static constexpr float kTipInterval = 0.5f;  // game seconds between two shown tips
    static constexpr float kTipLifetime = 3.0f;  // game seconds a tip stays

    static Tips* single() { return Instance(); }

    // Scene content, set when the tree is built.
    eng::Ref<eng::GameObject> dialogObj;
    eng::Ref<eng::Text> titleTxt;
    eng::Ref<eng::Text> content;
    eng::Ref<eng::Text> btnOkTxt;
    eng::Ref<eng::Text> btnNoTxt;
    eng::Ref<eng::Button> btnOk;
    eng::Ref<eng::Button> btnNo;
    eng::Ref<eng::GameObject> tipObj;
    eng::Ref<eng::Text> tipTxt;
    eng::Ref<eng::GameObject> tipActivityObj;
    eng::Ref<eng::Text> tipActivityTxt;
    eng::Ref<eng::GameObject> waitObj;
    eng::Ref<eng::Text> waitTxt;
    float tipTime = 0;  // game time of the last tip shown
    std::function<void()> okAction;
    std::function<void()> noAction;

    // Template paths of the two tip kinds.
    std::string tipPrefab;
    std::string tipActivityPrefab;

    void Awake() override;

    // Plain floating tip, `offset` canvas units above the centre.
    void ShowTip(const std::string& mes, float offset = 0);
    // Floating tip on the activity template (rich text).
    void ShowActivityTip(const std::string& mes, float offset = 0);
    void ShowWait(bool show, const std::string& mes = "waiting...");
    // Opens the dialog (reusing it when it is open; the callbacks of the open one are replaced).
    // Callbacks may be empty.
    void ShowDialog(const std::string& mes, std::function<void()> okBack, std::function<void()> noBack,
                    const std::string& title = "Tips", const std::string& okTxt = "SURE",
                    const std::string& noTxt = "CANCEL", bool showNo = true);
    // Closes the dialog and runs the confirm callback once. The cancel callback stays stored until
    // the next ShowDialog replaces it.
    void OnClickOk();
    // Closes the dialog and runs the cancel callback once.
    void OnClickNo();
    // Closes the dialog without running a callback.
    void HideDialog();

    bool IsDialogOpen() const { return dialogObj && dialogObj->activeSelf(); }

private:
    void Float(eng::GameObject* templateObj, eng::Text* templateTxt, const std::string& path,
               const std::string& mes, float offset);
};
