/*
 * Looks up the activity windows' texts and hands texts and visibility on to labels, objects and
 * the tip service. The setters and tips skip a missing target, so callers need no null checks.
 */
#include "activities/ActivityText.h"

#include "core/LocalInit.h"
#include "screens/Tips.h"

namespace ActivityText {

std::string Get(const char* key, const char* chinese) {
    std::string text = LocalInit::Get(key);
    return text.empty() ? std::string(chinese) : text;
}

std::string Fill(const char* key, const char* chinese, const std::vector<std::string>& values) {
    // Goes through Get, so the fallback text has its placeholders filled too.
    return LocalInit::FillIn(Get(key, chinese), values);
}

void Tip(const std::string& text) {
    if (Tips* tips = Tips::single()) tips->ShowTip(text);
}

void ActivityTip(const std::string& text) {
    if (Tips* tips = Tips::single()) tips->ShowActivityTip(text);
}

void SetText(const eng::Ref<eng::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

void SetActive(const eng::Ref<eng::GameObject>& obj, bool active) {
    if (obj) obj->SetActive(active);
}

}  // namespace ActivityText
