#include "engine/samples/SampleTilemap.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/Tilemap.h"
#include "engine/samples/SampleKit.h"
#include "engine/ui/Text.h"

namespace eng::samples {
namespace {

constexpr int kPiecesAcross = 9, kPiecesDown = 3;
constexpr int kColumns = 48;
enum Row { kWeeds, kEdge, kSand };  // the picture's rows of pieces, top to bottom

// Pieces of the picture's lower part, row by row: weed tips, the sand's wavy edge, plain sand.
// Each is twice as wide as high, as the map's cells are. The picture tiles across, so piece 8
// joins piece 0 again.
std::vector<std::shared_ptr<Tile>> CutTiles(const std::shared_ptr<Texture>& picture) {
    const int w = picture->width() / kPiecesAcross, h = w / 2;
    // Clear of the picture's outline along its bottom edge, which would draw a seam in every row.
    const int top = std::max(0, picture->height() - kPiecesDown * h - h / 16);
    std::vector<std::shared_ptr<Tile>> tiles;
    for (int row = 0; row < kPiecesDown; ++row)
        for (int col = 0; col < kPiecesAcross; ++col) {
            SpriteDef def;
            def.rect = {col * w, top + row * h, w, h};
            def.pixelsPerUnit = static_cast<float>(w);  // a piece fills one cell of 1 × 0.5 units
            auto tile = std::make_shared<Tile>();
            tile->name = fmt::format("seabed {},{}", col, row);
            tile->sprite = Sprite::Create(picture, def);
            tiles.push_back(std::move(tile));
        }
    return tiles;
}

// A stand-in picture when the shipped one is missing, so the sample still shows its cells.
std::shared_ptr<Texture> Checker() {
    std::vector<uint8_t> px(kPiecesAcross * kPiecesDown * 4 * 2);
    for (size_t i = 0; i < px.size() / 4; ++i) {
        uint8_t v = i % 2 ? 120 : 200;
        px[i * 4] = v, px[i * 4 + 1] = v, px[i * 4 + 2] = 90, px[i * 4 + 3] = 255;
    }
    auto t = Texture::Create(kPiecesAcross * 2, kPiecesDown, px.data(), "sample checker");
    t->SetFilter(TextureFilter::Point);
    return t;
}

// The camera glides over the whole map and back; the map itself never moves.
class Scroller : public Component {
public:
    Ref<Tilemap> map;
    Ref<Text> label;
    float from = 0, to = 0;
    void LateUpdate() override {
        float k = 0.5f - 0.5f * std::cos(Time::time() * 0.4f);
        Vec3 p = transform().position();
        p.x = from + (to - from) * k;
        transform().SetPosition(p);
        if (label && map)
            label->SetText(fmt::format("Camera x {:.1f}, {} tiles, cell {} under the centre", p.x,
                                       map->GetUsedTilesCount(), map->WorldToCell({p.x, -7, 0}).x));
    }
};

}  // namespace

void BuildSampleTilemap(Scene&) {
    GameObject* camera = SampleCamera({0.08f, 0.32f, 0.45f, 1});
    GameObject* canvas = SampleCanvas("Tile map", "Cells cut from one picture; the camera scrolls over them");

    std::shared_ptr<Sprite> picture = Assets::LoadSprite(kSampleTilePicture);
    if (!picture) Log::Errorf("sample tile map: no picture '{0}', drawing a checker instead", kSampleTilePicture);
    std::vector<std::shared_ptr<Tile>> tiles = CutTiles(picture ? picture->texture() : Checker());

    auto* map = GameObject::Create("seabed")->AddComponent<Tilemap>();
    map->SetCellSize({1, 0.5f});
    map->transform().SetPosition({-4.5f, -8, 0});  // cell (0, 0) in the view's lower-left corner
    auto piece = [&](Row row, int x) { return tiles[row * kPiecesAcross + x % kPiecesAcross]; };
    for (int x = 0; x < kColumns; ++x) {
        // Terraces three columns wide, 3 to 9 cells of sand, under the edge and the weeds.
        const int block = x / 3;
        const int sand = 6 + static_cast<int>(std::lround(2.0 * std::sin(block * 1.3) + std::sin(block * 0.7)));
        for (int y = 0; y < sand; ++y) {
            map->SetTile({x, y, 0}, piece(kSand, x));
            // Deeper cells darker: a cell's colour tints its tile.
            map->SetColor({x, y, 0}, Color::Lerp({0.5f, 0.45f, 0.42f, 1}, Color::White(), y / float(sand)));
        }
        map->SetTile({x, sand, 0}, piece(kEdge, x));
        map->SetTile({x, sand + 1, 0}, piece(kWeeds, x));
    }

    auto* scroll = camera->AddComponent<Scroller>();
    scroll->map = map;
    scroll->label = SampleLabel(canvas, "TilemapLabel", "", {0, 5.6f}, 36);
    const float halfWidth = 4.5f;  // the 9:16 view at the samples' camera size
    scroll->from = map->transform().position().x + halfWidth;
    scroll->to = scroll->from + kColumns - 2 * halfWidth;
}

}  // namespace eng::samples
