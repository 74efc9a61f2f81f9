#pragma once
// A texture drawn over a UI rectangle through `uvRect` (x, y, width, height in texture units, y up
// from the bottom). A texture set to repeat tiles: the rectangle is split at the texture's edges,
// so scrolling the uvRect scrolls the picture (backends only clamp).
#include <memory>

#include "engine/ui/Graphic.h"

namespace eng {

class RawImage : public Graphic {
public:
    std::shared_ptr<Texture> texture;
    Rect uvRect{0, 0, 1, 1};

    void Populate(UIMesh& mesh, const Canvas& canvas) override;
};

}  // namespace eng
