#pragma once
// Puts the localised text of a fixed key on a text widget of its object, and again whenever the
// language changes while it is active (inactive ones catch up when they become active).
#include <optional>
#include <string>

#include "base/SystemLanguage.h"
#include "engine/core/Object.h"

class LocalTxt : public eng::Component {
public:
    enum class TextType { Basic = 0, RichUI = 1, RichWorld = 2 };

    TextType textType = TextType::Basic;
    std::string key;
    bool uper = false;  // show the text in upper case

    void OnEnable() override;
    void OnDisable() override;

    // Puts the text of `key` on the widget; an empty text leaves the widget as it is.
    void SetText();

protected:
    // Sets `text` on the widget of `type` on this object (a basic widget gets rich-text markup
    // switched on). False when the object has no such widget. The UI layer's text widgets are
    // wired in here.
    virtual bool ApplyText(TextType type, const std::string& text);

private:
    // The language last applied; none yet, so the first enable always applies a text.
    std::optional<SystemLanguage> language_;
};
