#pragma once
// The notice pop-up's tree under a canvas: a dim layer, the panel (the pop-up node) with a
// title, the notice text, a "do not show again" switch, a confirm button and a close button.
// Anchored inside the panel, so a caller may resize the panel.
#include <string>

class Notice;
namespace eng {
class GameObject;
}

namespace NoticePrefab {

// Literal texts; a non-empty key puts the localised text of that key on its widget instead, and
// follows a change of language.
struct Texts {
    std::string title = "公告";
    std::string body;
    std::string toggle = "今日不再提示";
    std::string button = "知道了";
    std::string titleKey, bodyKey, toggleKey, buttonKey;
};

// The view starts hidden; Show() pops it in.
Notice* Build(eng::GameObject* canvas, const Texts& texts);

}  // namespace NoticePrefab
