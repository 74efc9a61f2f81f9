#pragma once
// Depth marker lines, `ratio` world units apart below their parent. Laid out only while a scene
// is being put together (Layout), never while the game runs.
#include <vector>

#include "engine/core/Object.h"

class DeapLines : public eng::Component {
public:
    std::vector<eng::Ref<eng::GameObject>> lines;
    float ratio = 10;

    float _ratio = 0;
    int lineCount = 0;

    // Places line i at (0, -ratio * (i + 1)) when the ratio or the number of lines changed.
    void Layout();
};
