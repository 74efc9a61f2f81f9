/*
 * Draws a rarity as a row of objects: zero or less hides every star present, an oversized count
 * shows them.
 */
#include "fishing/Stars.h"

#include "ui/GrayscaleController.h"

void Stars::SetStar(int count, bool locked) {
    for (size_t i = 0; i < stars.size(); ++i) {
        eng::GameObject* s = stars[i].Get();
        if (!s) continue;
        if (auto* grey = s->GetComponent<GrayscaleController>()) grey->SetGrayscale(locked ? 1.0f : 0.0f);
        s->SetActive(static_cast<int>(i) < count);
    }
}
