/*
 * Keeps the spacing and count it last laid out, so a repeated call returns at once; with a ratio
 * of 10 the third line sits at y = -30.
 */
#include "fishing/DeapLines.h"

void DeapLines::Layout() {
    const int count = static_cast<int>(lines.size());
    if (ratio == _ratio && count == lineCount) return;
    _ratio = ratio;
    lineCount = count;
    for (int i = 0; i < count; ++i)
        if (eng::GameObject* line = lines[static_cast<size_t>(i)].Get())
            line->transform().SetLocalPosition({0, -ratio * static_cast<float>(i + 1), 0});
}
