/*
 * Builds the notice window and passes its content, animated panel, switch and button caption to
 * the Notice component. Each widget is first made with its literal text; afterwards those with a
 * key are localised. The confirm and close buttons share one handler, so both end in
 * Notice::ClickClose.
 */
#include "scenes/NoticePrefab.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "scenes/FishingUi.h"
#include "scenes/UiBuild.h"
#include "scenes/UiSkin.h"
#include "ui/Notice.h"

namespace NoticePrefab {

Notice* Build(eng::GameObject* canvas, const Texts& texts) {
    using eng::Vec2;
    eng::GameObject* root = UiBuild::Cover(canvas, "Notice");
    auto* notice = root->AddComponent<Notice>();
    eng::GameObject* content = UiBuild::Cover(root, "Content");
    UiBuild::Backdrop(content, "Mask", UiSkin::kDim);
    eng::GameObject* panel = UiBuild::Picture(content, "Panel", UiSkin::Panel(), {820, 720})->gameObject();

    eng::Text* title = UiBuild::Label(panel, "Title", texts.title, 54, UiSkin::kTitle, {}, {},
                                      eng::TextAnchor::MiddleCenter, true);
    // With stretched anchors the size is relative to the panel: the title is 820 - 240 = 580 wide
    // here, 84 high, and hangs 40 below the top edge.
    UiBuild::Place(title->gameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -40}, {-240, 84});
    eng::Text* body =
        UiBuild::Label(panel, "Body", texts.body, 36, UiSkin::kInk, {}, {}, eng::TextAnchor::UpperLeft);
    body->lineSpacing = 1.2f;
    // Stretched both ways, the body is always 110 narrower and 400 lower than the panel, here 710
    // by 320. Raised by 60, it leaves 140 free above and 260 below.
    UiBuild::Place(body->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 60}, {-110, -400});
    eng::Toggle* toggle = UiBuild::SkinToggle(panel, "Toggle", texts.toggle, {460, 88});
    UiBuild::Place(toggle->gameObject(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 176}, {460, 88});

    eng::Text* btnText = nullptr;
    eng::Button* ok =
        UiBuild::SkinButton(panel, "BtnOk", UiSkin::ButtonMain(), texts.button, {340, 120}, {}, &btnText);
    // Covers 44 to 164 above the panel's bottom edge; the switch starts at 176, so raising the
    // button means raising the switch.
    UiBuild::Place(ok->gameObject(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 44}, {340, 120});
    eng::Button* close = UiBuild::SkinButton(panel, "BtnClose", UiSkin::Close(), "", {96, 96});
    UiBuild::Place(close->gameObject(), {1, 1}, {1, 1}, {0.5f, 0.5f}, {-44, -44}, {96, 96});

    eng::Ref<Notice> self(notice);
    auto closeView = [self] {
        if (self) self->ClickClose();
    };
    ok->onClick.AddListener(closeView);
    close->onClick.AddListener(closeView);

    // SkinToggle returns only the switch, so its caption is found by name. If it is absent the
    // pointer stays null and the loop below passes it over.
    eng::GameObject* toggleLabel = UiBuild::FindDeep(toggle->gameObject(), "Label");
    eng::Text* toggleText = toggleLabel ? toggleLabel->GetComponent<eng::Text>() : nullptr;
    const std::pair<eng::Text*, const std::string*> keyed[] = {
        {title, &texts.titleKey}, {body, &texts.bodyKey}, {toggleText, &texts.toggleKey}, {btnText, &texts.buttonKey}};
    for (const auto& [label, key] : keyed)
        if (label && !key->empty()) FishingUi::Localise(label, *key);

    // The root stays active and only the content is hidden.
    notice->content = content;
    notice->anim = panel;
    notice->toggle = toggle;
    notice->btnText = btnText;
    content->SetActive(false);
    return notice;
}

}  // namespace NoticePrefab
