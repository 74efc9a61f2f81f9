/*
 * Builds the dialog service's objects in code and registers the builders as templates. Create
 * makes sure the templates exist and instantiates the service; BuildTips then adds the Tips
 * component, builds the dialog, the busy overlay and one copy of each tip, and stores the pointers
 * in Tips. Both tip templates must be registered by the time BuildTips runs, since it looks them
 * up by path. The dialog, the overlay and the tip copies all start inactive.
 */
#include "scenes/TipsPrefab.h"

#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/Spinner.h"
#include "scenes/UiBuild.h"
#include "scenes/UiPop.h"
#include "scenes/UiSkin.h"
#include "screens/StorageNoticeView.h"
#include "ui/Tips.h"

namespace TipsPrefab {
namespace {

using eng::Vec2;

// A capsule that grows with its one-line label, centred on its pivot, never taking touches.
void BuildTip(eng::GameObject& root, std::shared_ptr<eng::Sprite> sprite, bool richText) {
    eng::RectTransform::Of(root).SetSizeDelta({280, 112});
    // The row before the picture: the size the fitter asks for is the first one on the object.
    auto* row = root.AddComponent<eng::HorizontalLayoutGroup>();
    // The padding adds 64 + 64 = 128 across and 26 + 30 = 56 down, so a label 300 wide gives a
    // capsule 428 wide.
    row->padding = {64, 64, 26, 30};
    row->childAlignment = eng::TextAnchor::MiddleCenter;
    // The row has to control the label's size for the text to set the width; otherwise the label
    // would keep its fixed 200 × 56.
    row->childControlWidth = true;
    row->childControlHeight = true;
    auto* bg = root.AddComponent<eng::Image>();
    bg->sprite = std::move(sprite);
    bg->type = eng::Image::Type::Sliced;
    bg->raycastTarget = false;
    auto* fit = root.AddComponent<eng::ContentSizeFitter>();
    fit->horizontalFit = eng::ContentSizeFitter::FitMode::PreferredSize;
    fit->verticalFit = eng::ContentSizeFitter::FitMode::PreferredSize;
    auto* group = root.AddComponent<eng::CanvasGroup>();
    group->blocksRaycasts = false;
    group->interactable = false;
    auto* pop = root.AddComponent<UiPop>();
    pop->fromScale = 0.6f;
    // The fade ends 0.05 s before the tip's lifetime does, so the tip is clear by then. With a
    // lifetime of 2 s and the default fade of 0.35 s it would start at 1.6 s and end at 1.95 s.
    // UiPop fades the CanvasGroup added above, so the two belong on the same object.
    pop->fadeOutAfter = Tips::kTipLifetime - pop->fadeSeconds - 0.05f;

    auto* label = UiBuild::Label(&root, "Text", "", 42, eng::Color::White(), {200, 56});
    // UiBuild::Label turns shrinking on. Here the capsule grows instead, so it is switched off,
    // and the overflow mode keeps the text on one line.
    label->resizeTextForBestFit = false;
    label->horizontalOverflow = eng::HorizontalWrapMode::Overflow;
    label->supportRichText = richText;
}

void BuildDialog(eng::GameObject* parent, Tips& tips) {
    eng::GameObject* dialog = UiBuild::Cover(parent, "Dialog");
    UiBuild::Backdrop(dialog, "Mask", UiSkin::kDim);
    eng::Image* panel = UiBuild::Picture(dialog, "Panel", UiSkin::Panel(), {840, 560});
    // The pop sits on the panel rather than on the dialog, so the dim layer covers the screen at
    // full size from the first frame.
    panel->gameObject()->AddComponent<UiPop>();
    eng::GameObject* p = panel->gameObject();

    tips.titleTxt = UiBuild::Label(p, "Title", "Tips", 54, UiSkin::kTitle, {700, 80}, {0, 182},
                                   eng::TextAnchor::MiddleCenter, true);
    tips.content = UiBuild::Label(p, "Content", "", 40, UiSkin::kInk, {700, 200}, {0, 38});
    tips.content->lineSpacing = 1.15f;

    // Two buttons need 310 + 48 + 310 = 668 of the 760 units. The row places them, so their own
    // positions are left at the default, and a button shown alone ends up in the middle.
    eng::GameObject* buttons = UiBuild::Node(p, "Buttons", {760, 130}, {0, -170});
    auto* row = buttons->AddComponent<eng::HorizontalLayoutGroup>();
    row->spacing = 48;
    row->childAlignment = eng::TextAnchor::MiddleCenter;
    eng::Text* noTxt = nullptr;
    eng::Text* okTxt = nullptr;
    tips.btnNo =
        UiBuild::SkinButton(buttons, "BtnNo", UiSkin::ButtonSecondary(), "CANCEL", {310, 124}, {}, &noTxt);
    tips.btnOk = UiBuild::SkinButton(buttons, "BtnOk", UiSkin::ButtonMain(), "SURE", {310, 124}, {}, &okTxt);
    tips.btnNoTxt = noTxt;
    tips.btnOkTxt = okTxt;

    tips.dialogObj = dialog;
    // Hidden only once it is built; each later activation enables UiPop again and so replays the
    // pop.
    dialog->SetActive(false);
}

void BuildWait(eng::GameObject* parent, Tips& tips) {
    eng::GameObject* wait = UiBuild::Cover(parent, "Wait");
    UiBuild::Backdrop(wait, "Mask", eng::Color{0, 0, 0, 0.35f});
    eng::GameObject* box = UiBuild::Picture(wait, "Box", UiSkin::WaitBox(), {380, 300})->gameObject();
    eng::Image* ring = UiBuild::Picture(box, "Spinner", UiSkin::Spinner(), {120, 120}, {0, 42});
    ring->raycastTarget = false;
    // On the ring's own object, so the box and its text do not turn with it.
    ring->gameObject()->AddComponent<Spinner>();
    tips.waitTxt = UiBuild::Label(box, "Text", "waiting...", 36, eng::Color::White(), {330, 60}, {0, -82});
    tips.waitObj = wait;
    wait->SetActive(false);
}

// Puts an inactive copy of a template under `parent`. The lookup is dereferenced at once, so
// `path` must already be registered.
eng::GameObject* TemplateObject(eng::GameObject* parent, const char* path) {
    eng::GameObject* go = eng::Instantiate(*eng::Templates::Find(path), parent);
    go->SetActive(false);
    return go;
}

void BuildTips(eng::GameObject& root) {
    eng::RectTransform::Of(root);
    root.AddComponent<eng::Canvas>()->SetSortingOrder(kSortingOrder);
    // Added before the parts are built, because the builders below write their results into its
    // fields.
    auto* tips = root.AddComponent<Tips>();
    root.AddComponent<StorageNoticeView>();
    tips->tipPrefab = kTipPath;
    tips->tipActivityPrefab = kTipActivityPath;

    BuildDialog(&root, *tips);
    BuildWait(&root, *tips);
    // Tips float over the dialog and the busy overlay.
    eng::GameObject* tipRoot = UiBuild::Cover(&root, "TipRoot");
    tips->tipObj = TemplateObject(tipRoot, kTipPath);
    // The search has to include inactive objects: TemplateObject has just switched the copy off.
    tips->tipTxt = tips->tipObj->GetComponentInChildren<eng::Text>(true);
    tips->tipActivityObj = TemplateObject(tipRoot, kTipActivityPath);
    tips->tipActivityTxt = tips->tipActivityObj->GetComponentInChildren<eng::Text>(true);
}

}  // namespace

void Register() {
    eng::Templates::Register(kTipPath,
                             [](eng::GameObject& root) { BuildTip(root, UiSkin::TipPill(), false); });
    eng::Templates::Register(kTipActivityPath,
                             [](eng::GameObject& root) { BuildTip(root, UiSkin::ActivityPill(), true); });
    eng::Templates::Register(kPath, BuildTips);
}

eng::GameObject* Create() {
    // A single missing template is enough to register all three again.
    if (!eng::Templates::Has(kPath) || !eng::Templates::Has(kTipPath) ||
        !eng::Templates::Has(kTipActivityPath))
        Register();
    return eng::Instantiate(*eng::Templates::Find(kPath));
}

}  // namespace TipsPrefab
