/*
 * Keeps a refresh callback registered while the component is enabled, with its own address as the
 * owner token, and on enabling looks the text up again only if the language differs from the one
 * last applied.
 */
#include "base/LocalTxt.h"

#include "base/LocalInit.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

void LocalTxt::OnEnable() {
    LocalInit* local = LocalInit::Instance();
    if (!local) return;
    local->table().AddRefresh(this, [this] { SetText(); });
    if (language_ != local->table().language) SetText();
}

void LocalTxt::OnDisable() {
    if (LocalInit* local = LocalInit::Instance()) local->table().RemoveRefresh(this);
}

void LocalTxt::SetText() {
    if (key.empty()) return;
    LocalInit* local = LocalInit::Instance();
    if (!local) return;
    // Recorded before the lookup, so a key without text is not retried on enabling until the
    // language changes.
    language_ = local->table().language;
    std::string text = LocalInit::Get(key);
    if (text.empty()) return;
    if (uper) text = eng::ToUpperUtf8(text);
    ApplyText(textType, text);
}

bool LocalTxt::ApplyText(TextType, const std::string& text) {
    // Every kind of label here is the engine's one text widget, in screen or world space.
    auto* label = gameObject()->GetComponent<eng::Text>();
    if (!label) return false;
    label->supportRichText = true;
    label->SetText(text);
    return true;
}
