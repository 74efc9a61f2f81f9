#include "engine/ui/RawImage.h"

#include <cmath>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {
constexpr int kMaxTiles = 64;  // per axis; a huge uvRect is not worth thousands of quads
}

void RawImage::Populate(UIMesh& mesh, const Canvas&) {
    Rect r = rectTransform().rect();
    Color c = DrawColor();
    const Texture* tex = texture.get();
    Rect uv = uvRect;
    if (uv.width == 0 || uv.height == 0) return;
    auto flipV = [](float v) { return 1 - v; };  // uvRect is y up, textures are stored top first
    bool repeat = tex && tex->wrap() == TextureWrap::Repeat && uv.width > 0 && uv.height > 0;
    if (!repeat) {
        mesh.AddQuad(tex, {r.x, r.y}, {r.x + r.width, r.y + r.height}, {uv.x, flipV(uv.y + uv.height)},
                     {uv.x + uv.width, flipV(uv.y)}, c);
        return;
    }
    // Cut the uv range at whole numbers; each piece samples inside one tile.
    auto cuts = [](float from, float size) {
        std::vector<float> out{from};
        for (float k = std::floor(from) + 1; k < from + size && out.size() < kMaxTiles; k += 1)
            out.push_back(k);
        out.push_back(from + size);
        return out;
    };
    std::vector<float> us = cuts(uv.x, uv.width), vs = cuts(uv.y, uv.height);
    for (size_t j = 0; j + 1 < vs.size(); ++j)
        for (size_t i = 0; i + 1 < us.size(); ++i) {
            float x0 = r.x + (us[i] - uv.x) / uv.width * r.width;
            float x1 = r.x + (us[i + 1] - uv.x) / uv.width * r.width;
            float y0 = r.y + (vs[j] - uv.y) / uv.height * r.height;
            float y1 = r.y + (vs[j + 1] - uv.y) / uv.height * r.height;
            float bu = std::floor(us[i]), bv = std::floor(vs[j]);
            mesh.AddQuad(tex, {x0, y0}, {x1, y1}, {us[i] - bu, flipV(vs[j + 1] - bv)},
                         {us[i + 1] - bu, flipV(vs[j] - bv)}, c);
        }
}

}  // namespace eng
