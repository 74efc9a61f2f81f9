/*
 * Keeps a label in the current language: while enabled it is registered with the language table
 * for refreshes, and on enabling it sets its text again only if the language changed since its
 * last SetText.
 */
#include "core/LocalTxt.h"

#include "core/LocalInit.h"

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
    language_ = local->table().language;
    std::string text = LocalInit::Get(key);
    if (text.empty()) return;
    // Only ASCII letters change, so the bytes of multi-byte UTF-8 characters stay intact.
    if (uper)
        for (char& c : text)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    ApplyText(textType, text);
}

bool LocalTxt::ApplyText(TextType, const std::string&) {
    return false;
}
