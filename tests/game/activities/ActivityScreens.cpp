/*
 * Drives the real sea scene for the activity tests by finding objects by name, tapping them and
 * letting the scene run on before control returns. Callers check Ready() first, because it stays
 * false when the scene didn't start.
 */
#include "ActivityScreens.h"

#include "scenes/UiBuild.h"
#include "fishing/MainView.h"
#include "screens/Tips.h"

ActivityScreens::ActivityScreens(int area, const std::string& lang) : sea(area, lang), area_(area) {
    if (!sea.ok()) return;
    sea.Wait(2);  // the loading cover fades away first
    ready_ = true;
}

bool ActivityScreens::Tap(eng::GameObject* root, const std::string& name, float wait) {
    // A null root counts as a missing object, so callers can pass a search result straight in.
    eng::GameObject* o = root ? UiBuild::FindDeep(root, name) : nullptr;
    if (!o || !o->activeInHierarchy()) return false;
    sea.TapOn(o);
    sea.Wait(wait);
    return true;
}

eng::GameObject* ActivityScreens::EventButton() {
    return UiBuild::FindDeep(sea.main().gameObject(), area_ == 0 ? "btnDuanWu" : "btnLongMen");
}

bool ActivityScreens::OpenEvent() {
    eng::GameObject* button = EventButton();
    if (!button || !button->activeInHierarchy()) return false;
    sea.TapOn(button);
    sea.Wait(0.5f);
    return true;
}

std::string ActivityScreens::Tip() const {
    Tips* tips = Tips::single();
    return tips && tips->tipTxt ? tips->tipTxt->text() : "";
}

std::string ActivityScreens::ActivityTip() const {
    Tips* tips = Tips::single();
    return tips && tips->tipActivityTxt ? tips->tipActivityTxt->text() : "";
}
