/*
 * Gives areas a way to switch off buttons that a scene may lack.
 */
#include "fishing/IArea.h"

void IArea::Hide(const eng::Ref<eng::GameObject>& obj) {
    if (obj) obj->SetActive(false);
}
