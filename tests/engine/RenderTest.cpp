/*
 * Checks rendering from scene objects down to pixels, then the application loop around it. In the
 * fixture a test sets up objects, Build steps the world so that the pipeline fills its draw list,
 * and Pixel draws that list into an offscreen target and reads one colour back. With 20 pixels per
 * unit and the world origin at pixel (50, 100), the expected positions can be worked out by hand;
 * world y points up while screen y runs down. Some tests fill a draw list by hand or use another
 * backend, and the last ones run the application headless or in a window and read its screenshots,
 * or parse its options.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/App.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/internal/NullBackend.h"
#include "engine/render/OffscreenBackend.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "engine/render/internal/SdlDrawer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Tilemap.h"
#include "engine/render/TrailRenderer.h"
#include "engine/core/World.h"
#include "engine/samples/Samples.h"

using namespace eng;

namespace {

// The packed colour holds red in its top byte, so the shifts write R, G, B, A in memory order on
// any machine: 0xff0000ff becomes ff 00 00 ff.
std::shared_ptr<Texture> Solid(Color c, int w = 4, int h = 4, std::string name = {}) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    uint32_t rgba = c.ToRGBA8();
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = rgba >> 24, px[i + 1] = (rgba >> 16) & 0xff, px[i + 2] = (rgba >> 8) & 0xff,
        px[i + 3] = rgba & 0xff;
    }
    return Texture::Create(w, h, px.data(), std::move(name));
}

// Left half red, right half blue.
std::shared_ptr<Texture> Halves() {
    auto t = Solid(Color::Red(), 8, 8, "halves");
    const uint8_t blue[4] = {0, 0, 255, 255};
    for (int y = 0; y < 8; ++y)
        for (int x = 4; x < 8; ++x) t->SetRegion(x, y, 1, 1, blue);
    return t;
}

// Writes a w×h PNG: the left half red, the right half half-transparent blue.
void WriteHalvesPng(const std::string& path, int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            bool left = x < w / 2;
            p[0] = left ? 255 : 0, p[1] = 0, p[2] = left ? 0 : 255, p[3] = left ? 255 : 128;
        }
    // The surface borrows px instead of copying it, so the vector must outlive it. ABGR8888 names
    // the packed 32-bit value, which a little-endian machine stores as the bytes R, G, B, A
    // written above.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ABGR8888);
    // A failed ASSERT returns from this helper, not from the test that called it; it also requires
    // the helper to return void.
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
    SDL_FreeSurface(s);
}

SpriteDef Def(float pixelsPerUnit, Vec2 pivot = {0.5f, 0.5f}) {
    SpriteDef d;
    d.pixelsPerUnit = pixelsPerUnit;
    d.pivot = pivot;
    return d;
}

// Alpha is not compared. The tolerance of 0.06 is about 15 steps of 255, which leaves room for
// rounding in blending and in 8-bit colours.
bool Near(Color a, Color b, float tol = 0.06f) {
    return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol;
}

std::string Show(Color c) {
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", c.r, c.g, c.b);
}

// A 100×200 screen seen by a camera 10 units tall (20 pixels per unit) at the origin.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(100, 200);
        SortingLayers::Set({"Background", "Default", "Front"});
        cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
        cam->gameObject()->SetTag("MainCamera");
        cam->SetBackgroundColor(Color::White());
    }
    // The layer list is static and outlives the fixture's world, so it is put back for the tests
    // that follow.
    void TearDown() override { SortingLayers::Set({"Default"}); }

    // The size follows the texture at 4 pixels per unit: a 4×4 Solid covers one unit, while the
    // 8×8 Halves covers two. The returned pointer is not owning; the component belongs to its game
    // object.
    SpriteRenderer* AddSprite(const std::string& name, std::shared_ptr<Texture> tex, Vec3 pos = {}) {
        auto* sr = GameObject::Create(name)->AddComponent<SpriteRenderer>();
        sr->SetSprite(Sprite::Create(std::move(tex), Def(4)));  // 1×1 unit
        sr->transform().SetPosition(pos);
        return sr;
    }
    // Steps the world once, which also renders it into the pipeline's list. Tests call it after
    // changing the scene and before reading pixels, since Pixel does not step.
    const DrawList& Build() {
        world.Step(1 / 60.f);
        return RenderPipeline::Current().drawList();
    }
    // Draws the entire list again for every sample. That keeps samples independent, but each one
    // also counts as a draw for the eviction of unused uploads.
    Color Pixel(int x, int y) {
        offscreen.Draw(RenderPipeline::Current().drawList());
        return offscreen.GetColor(x, y);
    }

    // Declared first, so it is destroyed after the offscreen backend. The camera pointer below
    // refers to a component living in this world.
    World world;
    Camera* cam = nullptr;
    OffscreenBackend offscreen{100, 200};
};

}  // namespace

TEST_F(RenderTest, DrawOrderIsLayerThenOrderThenDepthThenSceneOrder) {
    struct Case {
        const char* name;
        const char* layer;
        int order;
        float z;
    };
    // Listed in scene order; expected draw order below.
    const Case cases[] = {{"front", "Front", -5, 0},  {"bg", "Background", 10, 0}, {"def2", "Default", 2, 0},
                          {"near", "Default", 1, -1}, {"far", "Default", 1, 3},    {"first", "Default", 1, 0},
                          {"second", "Default", 1, 0}};
    for (const Case& c : cases) {
        auto* sr = AddSprite(c.name, Solid(Color::White(), 4, 4, c.name), {0, 0, c.z});
        sr->SetSortingLayerName(c.layer);
        sr->SetSortingOrder(c.order);
    }
    const DrawList& list = Build();
    std::vector<std::string> order;
    for (const DrawCommand& cmd : list.commands()) order.push_back(cmd.texture->name());
    // The layer wins over the order: bg comes first despite its 10, front last despite its -5.
    // Within Default, order 1 precedes 2, and equal orders go from far to near, z 3, then 0, then
    // -1. The two equal at z 0 keep their scene order.
    EXPECT_EQ(order, (std::vector<std::string>{"bg", "far", "first", "second", "near", "def2", "front"}));
    EXPECT_EQ(RenderPipeline::Current().stats().renderers, 7);
}

TEST_F(RenderTest, InactiveObjectsAndDisabledRenderersAreNotDrawnAndCullingMaskFilters) {
    AddSprite("shown", Solid(Color::White()));
    AddSprite("hidden", Solid(Color::White()))->gameObject()->SetActive(false);
    AddSprite("off", Solid(Color::White()))->SetEnabled(false);
    auto* other = AddSprite("other layer", Solid(Color::White()));
    other->gameObject()->SetLayer(5);
    // Clears bit 5 and leaves the others set, so the object on layer 5 is the one this mask
    // filters out.
    cam->SetCullingMask(~(1u << 5));
    EXPECT_EQ(Build().commands().size(), 1u);
}

TEST_F(RenderTest, SpriteIsPlacedTintedAndMirroredAboutItsPivot) {
    auto* sr = AddSprite("s", Halves());
    sr->transform().SetLocalScale({2, 2, 1});  // 4×4 units = 80×80 pixels around the centre
    Build();
    // The picture spans pixels 10..90 across with its middle at 50, so 35 falls in the red half
    // and 65 in the blue one.
    EXPECT_TRUE(Near(Pixel(35, 100), Color::Red())) << Show(Pixel(35, 100));
    EXPECT_TRUE(Near(Pixel(65, 100), {0, 0, 1})) << Show(Pixel(65, 100));
    EXPECT_TRUE(Near(Pixel(5, 100), Color::White()));  // outside: the camera's background

    sr->SetFlipX(true);
    // The tint multiplies: red 1 becomes 0.5, while blue keeps its full value. Sampling both
    // halves after the flip checks mirror and tint together.
    sr->SetColor({0.5f, 1, 1, 1});
    Build();
    EXPECT_TRUE(Near(Pixel(35, 100), {0, 0, 1})) << Show(Pixel(35, 100));
    EXPECT_TRUE(Near(Pixel(65, 100), {0.5f, 0, 0})) << Show(Pixel(65, 100));

    // A pivot at the left edge: mirroring swings the picture to the other side of the object.
    sr->SetFlipX(false);
    sr->SetColor(Color::White());
    // Eight pixels per unit make this 8-pixel picture 20 screen pixels wide, starting at the
    // object: 50..70, red up to 60. Mirrored about the left pivot it covers 30..50 with red still
    // next to the pivot, so 45 turns red and 55 shows the background.
    sr->SetSprite(Sprite::Create(Halves(), Def(8, {0, 0.5f})));
    sr->transform().SetLocalScale({1, 1, 1});
    Build();
    EXPECT_TRUE(Near(Pixel(55, 100), Color::Red()));
    EXPECT_TRUE(Near(Pixel(45, 100), Color::White()));
    sr->SetFlipX(true);
    Build();
    EXPECT_TRUE(Near(Pixel(45, 100), Color::Red())) << Show(Pixel(45, 100));
    EXPECT_TRUE(Near(Pixel(55, 100), Color::White()));
}

TEST_F(RenderTest, WorldAndScreenPointsRoundTrip) {
    cam->transform().SetPosition({3, -2, -10});
    // The size is half the view's height: 15 units over 960 pixels give 64 pixels per unit.
    cam->SetOrthographicSize(7.5f);
    Screen::SetSize(540, 960);
    Vec3 centre = cam->WorldToScreenPoint({3, -2, 0});
    EXPECT_FLOAT_EQ(centre.x, 270);
    EXPECT_FLOAT_EQ(centre.y, 480);
    // Screen z carries the distance from the camera, 0 - (-10) = 10. ScreenToWorldPoint needs it
    // to recover the world z in the round trips below.
    EXPECT_FLOAT_EQ(centre.z, 10);
    Vec3 top = cam->WorldToScreenPoint({3, 5.5f, 0});  // top edge of the view: screen y 0
    EXPECT_NEAR(top.y, 0, 1e-3);
    for (Vec3 p : {Vec3{0, 0, 0}, Vec3{-4.2f, 7.1f, 0}, Vec3{10, -9, 0}}) {
        Vec3 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p));
        EXPECT_NEAR(back.x, p.x, 1e-4);
        EXPECT_NEAR(back.y, p.y, 1e-4);
        EXPECT_NEAR(back.z, p.z, 1e-4);
    }
    Vec3 vp = cam->WorldToViewportPoint(cam->ViewportToWorldPoint({0.25f, 0.75f, 0}));
    EXPECT_NEAR(vp.x, 0.25f, 1e-5);
    EXPECT_NEAR(vp.y, 0.75f, 1e-5);
    // Half the width follows from the screen's shape: 7.5 × 540 / 960 = 4.21875 units.
    EXPECT_NEAR(cam->halfExtents().x, 7.5f * 540 / 960, 1e-5);
}

TEST_F(RenderTest, DarknessOverlayIsClearInsideItsCircleAndDarkOutside) {
    // A white sprite covering the whole view (5×10 units), drawn through the darkness look.
    auto* overlay = AddSprite("overlay", Solid(Color::White()));
    overlay->transform().SetLocalScale({5, 10, 1});
    auto dark = Material::Create("Custom/Darkness");
    overlay->SetSharedMaterial(dark);
    cam->SetBackgroundColor({0, 1, 0, 1});
    dark->SetColor("_Color", {1, 1, 1, 0.8f});
    dark->SetFloat("_Radius", 0.1f);  // 20 pixels of the 200-pixel-high view
    dark->SetFloat("_CenterX", 0.5f);
    dark->SetFloat("_CenterY", 0.5f);
    Build();
    // An alpha of 0.8 lets 0.2 of the green background through. The white _Color adds no white, so
    // the look darkens by its alpha here.
    const Color green{0, 1, 0}, shaded{0, 0.2f, 0};
    EXPECT_TRUE(Near(Pixel(50, 100), green)) << Show(Pixel(50, 100));
    EXPECT_TRUE(Near(Pixel(50, 85), green)) << Show(Pixel(50, 85));
    // These points lie at least 40 pixels from the centre, beyond the soft edge that ends at 30.
    for (auto [x, y] : {std::pair{2, 2}, {97, 197}, {50, 40}, {10, 100}})
        EXPECT_TRUE(Near(Pixel(x, y), shaded)) << x << "," << y << " " << Show(Pixel(x, y));
    // The soft edge (20 to 30 pixels out) lies between the two.
    Color edge = Pixel(50, 100 - 25);
    EXPECT_GT(edge.g, 0.25f);
    EXPECT_LT(edge.g, 0.95f);

    // The centre is screen-relative with y up; alpha 0 draws nothing at all.
    dark->SetFloat("_CenterX", 0.25f);
    // The centre is now pixel (25, 50), because 0.75 up a 200-pixel screen is 50 from the top. The
    // old centre lies about 56 pixels away and must have gone dark.
    dark->SetFloat("_CenterY", 0.75f);
    Build();
    EXPECT_TRUE(Near(Pixel(25, 50), green)) << Show(Pixel(25, 50));
    EXPECT_TRUE(Near(Pixel(50, 100), shaded));
    dark->SetColor("_Color", {1, 1, 1, 0});
    EXPECT_EQ(Build().triangleCount(), 0u);
}

TEST_F(RenderTest, GrayScaleGridAndScrollLooks) {
    auto* sr = AddSprite("pic", Halves());
    sr->transform().SetLocalScale({2, 2, 1});  // pixels 10..90 × 60..140
    auto gray = Material::Create("Custom/GrayScale");
    sr->SetSharedMaterial(gray);
    gray->SetFloat("_GrayScale", 1);
    Build();
    Color g = Pixel(35, 100);
    EXPECT_TRUE(Near(g, {0.3f, 0.3f, 0.3f})) << Show(g);  // red's luma
    gray->SetFloat("_GrayScale", 0.5f);
    Build();
    // Halfway between red and its grey: red is (1 + 0.3) / 2 = 0.65, the other channels (0 + 0.3)
    // / 2 = 0.15.
    EXPECT_TRUE(Near(Pixel(35, 100), {0.65f, 0.15f, 0.15f})) << Show(Pixel(35, 100));

    // Grid 2×2 at 3/4: the top row and the top-left cell of the bottom row.
    auto grid = Material::Create("Custom/Grid");
    sr->SetSharedMaterial(grid);
    grid->SetInt("_GridX", 2);
    grid->SetInt("_GridY", 2);
    // Three of the four cells show. Each is 40 pixels square, so the samples at 30 and 70 across,
    // 80 and 120 down, fall one into each cell.
    grid->SetFloat("_Progress", 0.75f);
    Build();
    EXPECT_TRUE(Near(Pixel(30, 80), Color::Red()));
    EXPECT_TRUE(Near(Pixel(70, 80), {0, 0, 1}));
    EXPECT_TRUE(Near(Pixel(30, 120), Color::Red()));
    EXPECT_TRUE(Near(Pixel(70, 120), Color::White())) << Show(Pixel(70, 120));

    // Offset by half the texture: the halves change sides, wrapping around.
    auto scroll = Material::Create("Custom/Scroll");
    sr->SetSharedMaterial(scroll);
    scroll->SetTextureOffset("_MainTex", {0.5f, 0});
    Build();
    // Pixel 20 is at (20 - 10) / 80 = 0.125 of the width; plus 0.5 it reads 0.625, in the blue
    // half. Pixel 80 reads 0.875 + 0.5 = 1.375, which wraps to 0.375, red.
    EXPECT_TRUE(Near(Pixel(20, 100), {0, 0, 1})) << Show(Pixel(20, 100));
    EXPECT_TRUE(Near(Pixel(80, 100), Color::Red())) << Show(Pixel(80, 100));
    // With a quarter offset, pixel 15 reads about 0.31 (red), 50 reads 0.75 (blue), and 85 reads
    // about 1.19, wrapping to 0.19 (red again).
    scroll->SetTextureOffset("_MainTex", {0.25f, 0});
    Build();
    EXPECT_TRUE(Near(Pixel(15, 100), Color::Red()));
    EXPECT_TRUE(Near(Pixel(50, 100), {0, 0, 1}));
    EXPECT_TRUE(Near(Pixel(85, 100), Color::Red())) << Show(Pixel(85, 100));
}

// A picture from a file is held once: measured at load, decoded for its upload, let go after it
// (unless a reader asked to keep it), decoded again for a second renderer or after its upload
// went unused. Its grey copy is made from it on demand the same way.
TEST_F(RenderTest, PicturesFromFilesAreHeldOnceOnTheRendererAndDecodedAgainWhenNeeded) {
    namespace fs = std::filesystem;
    const std::string file = (fs::temp_directory_path() / "tarnwick_halves.png").string();
    WriteHalvesPng(file, 4, 4);
    // A baseline instead of zero, since other textures may already hold pixels in this process.
    const size_t before = Texture::ResidentBytes();
    auto pic = Texture::LoadFile(file);
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->width(), 4);
    EXPECT_FALSE(pic->resident());
    EXPECT_EQ(Texture::ResidentBytes(), before);
    auto gray = pic->Grayscale();
    EXPECT_FALSE(gray->resident());
    auto* sr = AddSprite("pic", pic);
    auto* grey = AddSprite("grey", gray, {-2, 0, 0});  // pixels 0..20 across

    Build();
    EXPECT_TRUE(Near(Pixel(45, 100), Color::Red())) << Show(Pixel(45, 100));
    EXPECT_TRUE(Near(Pixel(55, 100), {0.5f, 0.5f, 1})) << Show(Pixel(55, 100));   // blue over white
    EXPECT_TRUE(Near(Pixel(5, 100), {0.3f, 0.3f, 0.3f})) << Show(Pixel(5, 100));  // red's luma
    // Drawing decoded both pictures for their uploads, yet neither may still hold its pixels in
    // memory.
    EXPECT_FALSE(pic->resident());
    EXPECT_FALSE(gray->resident());
    EXPECT_EQ(Texture::ResidentBytes(), before);

    // Readers decode again; a hit test keeps what it read.
    EXPECT_EQ(pic->GetPixel(3, 0), 0x0000ff80u);
    EXPECT_TRUE(pic->ReleasePixels());
    // Before this call ReleasePixels let the decoded pixels go and returned true; from here on it
    // refuses and returns false.
    pic->KeepPixels();
    EXPECT_EQ(pic->GetPixel(0, 0), 0xff0000ffu);
    EXPECT_FALSE(pic->ReleasePixels());

    // A second renderer uploads from a fresh decode of the grey copy.
    OffscreenBackend second{100, 200};
    second.Draw(RenderPipeline::Current().drawList());
    EXPECT_TRUE(Near(second.GetColor(5, 100), {0.3f, 0.3f, 0.3f})) << Show(second.GetColor(5, 100));
    // Two 4×4 pictures at four bytes a pixel make 128 bytes. It is a lower bound because the
    // backend may hold other uploads.
    EXPECT_GE(second.uploadedTextureBytes(), 2u * 4 * 4 * 4);

    // Uploads nobody draws go after a while; drawing them again uploads them again.
    sr->gameObject()->SetActive(false);
    grey->gameObject()->SetActive(false);
    Build();
    // Taken before the first draw without the two sprites, so their uploads still count. The loop
    // then goes 120 draws past the eviction limit, after which at least their 128 bytes must be
    // gone.
    const size_t drawn = offscreen.uploadedTextureBytes();
    for (int i = 0; i < SdlDrawer::kEvictAfterDraws + 120; ++i)
        offscreen.Draw(RenderPipeline::Current().drawList());
    EXPECT_LE(offscreen.uploadedTextureBytes(), drawn - 2 * 4 * 4 * 4);
    sr->gameObject()->SetActive(true);
    grey->gameObject()->SetActive(true);
    Build();
    EXPECT_TRUE(Near(Pixel(45, 100), Color::Red()));
    EXPECT_TRUE(Near(Pixel(5, 100), {0.3f, 0.3f, 0.3f}));

    // Pixels written by the game are the texture's own from then on.
    const uint8_t green[4] = {0, 255, 0, 255};
    pic->SetRegion(0, 0, 1, 1, green);
    EXPECT_FALSE(pic->reloadable());
    EXPECT_EQ(pic->GetPixel(0, 0), 0x00ff00ffu);
    // The neighbour keeps the file's red: writing one pixel must not lose the rest of the picture,
    // even though the file is no longer its source.
    EXPECT_EQ(pic->GetPixel(1, 0), 0xff0000ffu);

    // A file that changed size since it was measured gives a transparent picture and a log line.
    auto stale = Texture::LoadFile(file);
    // 8×2 has as many pixels as 4×4, so a check of the byte count would not notice the change; the
    // width and height have to be compared.
    WriteHalvesPng(file, 8, 2);
    // Capturing starts before GetPixel because that read is what decodes the file and finds the
    // mismatch.
    LogCapture log;
    EXPECT_EQ(stale->GetPixel(0, 0), 0u);
    EXPECT_TRUE(log.Contains("was 4x4 when loaded"));
    fs::remove(file);
}

// For small screens pictures from files go to the renderer at half size; the game's own textures
// (glyph pages, generated shapes) and the picture the game reads stay whole.
TEST_F(RenderTest, HalfSizeUploadsShrinkFilePicturesOnTheRendererOnly) {
    namespace fs = std::filesystem;
    const std::string file = (fs::temp_directory_path() / "tarnwick_big_halves.png").string();
    WriteHalvesPng(file, 64, 64);
    auto pic = Texture::LoadFile(file);
    ASSERT_NE(pic, nullptr);
    auto* sr = GameObject::Create("pic")->AddComponent<SpriteRenderer>();
    sr->SetSprite(Sprite::Create(pic, Def(64)));  // 1×1 unit: pixels 40..60 across
    const Color green{0, 1, 0, 1};
    auto* made = AddSprite("made", Solid(green, 64, 64), {-2, 0, 0});
    // At AddSprite's 4 pixels per unit a 64-pixel texture would be 16 units wide. This sprite
    // brings it back to one unit, pixels 0..20 across.
    made->SetSprite(Sprite::Create(made->sprite()->texture(), Def(64)));
    Build();
    OffscreenBackend small{100, 200};
    small.SetUploadScale(0.5f);
    small.Draw(RenderPipeline::Current().drawList());
    // The file picture shrinks to 32×32, 4096 bytes, and the made one stays 64×64, 16384 bytes.
    // The exact sum of 20480 also shows that nothing else was uploaded.
    EXPECT_EQ(small.uploadedTextureBytes(), 32u * 32 * 4 + 64u * 64 * 4);
    EXPECT_TRUE(Near(small.GetColor(45, 100), Color::Red())) << Show(small.GetColor(45, 100));
    EXPECT_TRUE(Near(small.GetColor(55, 100), {0.5f, 0.5f, 1})) << Show(small.GetColor(55, 100));
    EXPECT_TRUE(Near(small.GetColor(10, 100), green)) << Show(small.GetColor(10, 100));
    EXPECT_EQ(pic->width(), 64);
    // Reading still addresses the full-size picture: pixel (63, 63) would not exist in the 32×32
    // upload.
    EXPECT_EQ(pic->GetPixel(63, 63), 0x0000ff80u);
    fs::remove(file);
}

TEST_F(RenderTest, MaterialParametersAndOwnCopies) {
    auto shared = Material::Create("Custom/Darkness");
    // Parameters that were not set have defaults: 0 for a float, white for a colour, 1×1 for the
    // texture scale.
    EXPECT_EQ(shared->GetFloat("_Radius"), 0);
    EXPECT_EQ(shared->GetColor("_Color"), Color::White());
    EXPECT_EQ(shared->GetTextureScale("_MainTex"), (Vec2{1, 1}));
    shared->SetFloat("_Radius", 0.3f);
    auto* a = AddSprite("a", Solid(Color::White()));
    auto* b = AddSprite("b", Solid(Color::White()));
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
    // Asking for material() gives this renderer a copy of its own. sharedMaterial() returns the
    // common one, so changes made through that reach other users too.
    a->material()->SetFloat("_Radius", 0.6f);  // a's own copy from now on
    EXPECT_FLOAT_EQ(a->material()->GetFloat("_Radius"), 0.6f);
    EXPECT_FLOAT_EQ(shared->GetFloat("_Radius"), 0.3f);
    EXPECT_EQ(b->sharedMaterial(), shared);
}

TEST_F(RenderTest, TilemapCellsColoursTransformsAndObjects) {
    auto* map = GameObject::Create("grid")->AddComponent<Tilemap>();
    map->transform().SetPosition({-2, -2, 0});
    auto tile = std::make_shared<Tile>();
    tile->sprite = Sprite::Create(Solid(Color::White()), Def(4));
    int built = 0;
    // The callback captures the counter by reference and runs once for each cell set below, 16
    // times in all.
    tile->buildObject = [&](GameObject& obj, Vec3Int cell) {
        ++built;
        obj.SetName(fmt::format("tile {} {}", cell.x, cell.y));
    };
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y) map->SetTile({x, y, 0}, tile);
    EXPECT_EQ(map->GetUsedTilesCount(), 16);
    EXPECT_EQ(built, 16);
    EXPECT_EQ(map->cellBounds().size(), (Vec3Int{4, 4, 1}));
    // Relative to the map's corner at (-2, -2) the point is (0.5, 3.9), which rounds down to cell
    // (0, 3).
    EXPECT_EQ(map->WorldToCell({-1.5f, 1.9f, 0}), (Vec3Int{0, 3, 0}));
    GameObject* obj = map->GetInstantiatedObject({1, 2, 0});
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->name(), "tile 1 2");
    // Objects stand at the cell's centre: -2 + 1 + 0.5 = -0.5 across and -2 + 2 + 0.5 = 0.5 up.
    EXPECT_EQ(obj->transform().position(), (Vec3{-0.5f, 0.5f, 0}));

    map->SetColor({0, 3, 0}, Color::Red());  // top-left cell, pixels 10..30 × 60..80
    map->SetTransformMatrix({3, 0, 0}, Affine::TRS({}, 0, {0.5f, 0.5f}));  // bottom-right cell shrinks
    // Taken while the object still exists. The Ref turns false once the object is destroyed, which
    // is checked after a step of the world.
    Ref<GameObject> removed = map->GetInstantiatedObject({1, 1, 0});
    map->SetTile({1, 1, 0}, nullptr);
    EXPECT_FALSE(map->HasTile({1, 1, 0}));
    EXPECT_EQ(map->GetColor({1, 1, 0}), Color::White());
    Build();
    EXPECT_FALSE(removed);  // the cell's object goes with its tile
    // The tiles are white, so the background must be another colour for an empty cell to be told
    // from a full one.
    cam->SetBackgroundColor(Color::Black());
    Build();
    EXPECT_TRUE(Near(Pixel(20, 70), Color::Red()));
    EXPECT_TRUE(Near(Pixel(40, 110), Color::Black()));  // the emptied cell (1, 1)
    // The cell covers 70..90 × 120..140. At half size about its centre the tile keeps 75..85 ×
    // 125..135, which leaves (72, 122) bare.
    EXPECT_TRUE(Near(Pixel(80, 130), Color::White()));  // centre of the shrunk cell
    EXPECT_TRUE(Near(Pixel(72, 122), Color::Black()));  // its former corner
}

TEST_F(RenderTest, LineRendererDrawsABandOfItsWidth) {
    auto* line = GameObject::Create("line")->AddComponent<LineRenderer>();
    // In pixels the line runs from (10, 100) to (90, 100) and up to (90, 40). The band reaches 5
    // pixels to either side, so 104 is inside and 108 outside.
    line->SetPositions({{-2, 0, 0}, {2, 0, 0}, {2, 3, 0}});
    line->SetWidth(0.5f);  // 10 pixels
    line->SetColor(Color::Red());
    cam->SetBackgroundColor(Color::Black());
    Build();
    EXPECT_TRUE(Near(Pixel(50, 100), Color::Red()));
    EXPECT_TRUE(Near(Pixel(50, 104), Color::Red()));
    EXPECT_TRUE(Near(Pixel(50, 108), Color::Black()));
    EXPECT_TRUE(Near(Pixel(90, 60), Color::Red()));   // along the vertical leg
    EXPECT_TRUE(Near(Pixel(89, 100), Color::Red()));  // the mitred corner
}

TEST_F(RenderTest, SlicedSpritesKeepTheirBordersAndClipsNestAndCull) {
    DrawList list;
    list.SetScreen(100, 200);
    SpriteDef def;
    def.border = {4, 4, 4, 4};
    auto panel = Sprite::Create(Solid(Color::White(), 12, 12), def);
    SpriteDraw d;
    d.sprite = panel.get();
    // Maps y to 100 - y, so the rectangle from (10, 10), 60 wide and 30 high, lands on pixels
    // 10..70 × 60..90.
    d.toScreen = {1, 0, 0, -1, 0, 100};  // local pixels, y up, to the screen
    d.useRect = true;
    d.rect = {10, 10, 60, 30};
    d.sliced = true;
    list.AddSprite(d);
    ASSERT_EQ(list.vertices().size(), 36u);  // nine quads
    std::vector<float> xs;
    for (auto& v : list.vertices()) xs.push_back(v.pos.x);
    // Each column edge is shared by several vertices; unique removes neighbours only, hence the
    // sort first.
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    EXPECT_EQ(xs, (std::vector<float>{10, 14, 66, 70}));  // 4-pixel borders, stretched middle
    // The corner quad ends 4 pixels into a 12-pixel texture, so its u is a third even though the
    // middle is stretched on screen.
    EXPECT_FLOAT_EQ(list.vertices()[1].uv.x, 4 / 12.0f);

    list.Clear();
    list.PushClip({0, 0, 50, 50});
    list.PushClip({40, 40, 50, 50});
    // Nested clips intersect: 0..50 and 40..90 leave 40..50 on both axes.
    EXPECT_EQ(list.currentClip(), (PixelRect{40, 40, 10, 10}));
    list.AddRectFilled(0, 0, 30, 30, Color::Red());  // outside the clip: dropped
    EXPECT_EQ(list.triangleCount(), 0u);
    list.AddRectFilled(0, 0, 45, 45, Color::Red());
    list.PopClip();
    // The same rectangle again, now under the outer clip alone. The changed clip starts a new
    // command, which is why two are expected below.
    list.AddRectFilled(0, 0, 45, 45, Color::Red());
    list.PopClip();
    list.AddRectFilled(-20, 300, 10, 10, Color::Red());  // off the screen
    list.AddRectFilled(0, 0, 10, 10, Color::Clear());    // invisible
    ASSERT_EQ(list.commands().size(), 2u);
    EXPECT_EQ(list.commands()[0].clip, (PixelRect{40, 40, 10, 10}));
    EXPECT_EQ(list.commands()[1].clip, (PixelRect{0, 0, 50, 50}));
    offscreen.Draw(list);
    EXPECT_TRUE(Near(offscreen.GetColor(44, 44), Color::Red()));
    EXPECT_TRUE(Near(offscreen.GetColor(47, 60), Color::Black()));  // clipped away
}

TEST_F(RenderTest, TrailDropsPointsAsItMovesAndForgetsThemAfterItsTime) {
    auto* trail = GameObject::Create("hook")->AddComponent<TrailRenderer>();
    trail->SetTime(0.5f);
    trail->SetMinVertexDistance(0.1f);
    // Every step moves 0.2 units, more than the minimum distance of 0.1, so each of the ten steps
    // adds a point.
    for (int i = 0; i < 10; ++i) {
        trail->transform().SetPosition({i * 0.2f, 0, 0});
        world.Step(0.05f);
    }
    EXPECT_EQ(trail->positionCount(), 10);
    world.Step(0.05f);  // standing still: no new point, and the oldest is now 0.5 s old
    EXPECT_EQ(trail->positionCount(), 9);
    EXPECT_GT(RenderPipeline::Current().drawList().triangleCount(), 0u);
    trail->SetEmitting(false);
    // Twelve steps are 0.6 s, longer than the trail's 0.5 s, so with emission off every remaining
    // point expires.
    for (int i = 0; i < 12; ++i) world.Step(0.05f);
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(RenderTest, NullBackendCountsAndOverlaysDrawAfterCameras) {
    struct Overlay : Renderer {
        bool isScreenOverlay() const override { return true; }
        void Draw(const RenderContext& ctx, const Affine&) override {
            ctx.list.AddRectFilled(0, 0, 10, 10, Color::Red());
        }
    };
    // The orders are set against the expected result: -100 would put the overlay first and 100 the
    // sprite last if overlays were sorted with the world.
    GameObject::Create("ui")->AddComponent<Overlay>()->SetSortingOrder(-100);
    AddSprite("world", Solid(Color::White(), 4, 4, "world"))->SetSortingOrder(100);
    NullBackend null;
    null.Draw(Build());
    EXPECT_EQ(null.lastCommands(), 2u);
    // A sprite and a rectangle, two triangles each.
    EXPECT_EQ(null.lastTriangles(), 4u);
    // A filled rectangle has no picture and uses the shared white texture, which marks the last
    // command as the overlay's.
    EXPECT_EQ(RenderPipeline::Current().drawList().commands().back().texture, Texture::White());
}

TEST(RenderAppTest, HeadlessRunFeedsTheScriptStepsTheWorldAndWritesScreenshots) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / "tarnwick_app_test";
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Lines give a frame, an action and a position. The third line is no event, and the run must
    // still finish with 0.
    std::ofstream(dir / "input.txt") << "0 down 10 10\n1 up 10 10\nnot an event\n";
    World world;
    samples::RegisterSamples(world);
    world.LoadScene("SampleSprites");

    AppOptions o;
    o.headless = true;
    o.frames = 3;
    o.inputScript = (dir / "input.txt").string();
    o.screenshotPath = (dir / "shot.png").string();
    o.screenshotFrames = {0, 2};
    // Called for each frame with its number; returning true lets the run go on to its limit of 3
    // frames.
    int exit = App::Run(o, [&](int frame) {
        EXPECT_EQ(App::frame(), frame);
        return true;
    });
    EXPECT_EQ(exit, 0);
    EXPECT_EQ(world.time().frameCount, 3);
    EXPECT_FLOAT_EQ(world.time().deltaTime, 1 / 60.f);
    // Frame numbers are added to the screenshot's name. Frame 1 ran but was not asked for, so it
    // must leave no file.
    EXPECT_FALSE(fs::exists(dir / "shot_1.png"));
    // The last shot: clear around the hook, dark far from it.
    Vec3 hook = Camera::main()->WorldToScreenPoint(GameObject::Find("hook")->transform().position());
    for (const char* name : {"shot_0.png", "shot_2.png"}) {
        auto shot = Texture::LoadFile((dir / name).string());
        ASSERT_NE(shot, nullptr) << name;
        EXPECT_EQ(shot->width(), 540);
        EXPECT_EQ(shot->height(), 960);
    }
    auto last = Texture::LoadFile((dir / "shot_2.png").string());
    auto blue = [&](float x, float y) {
        // Blue is the second-lowest byte of the packed RGBA value.
        return (last->GetPixel(static_cast<int>(x), static_cast<int>(y)) >> 8) & 0xff;
    };
    // Picks the side away from the hook on each axis, at least 250 pixels off across and 460 down,
    // so the sample stays in the dark wherever the hook hangs.
    float farX = hook.x < 270 ? 520 : 20, farY = hook.y < 480 ? 940 : 20;
    EXPECT_GT(blue(hook.x + 40, hook.y), blue(farX, farY) + 40);
    o.inputScript = (dir / "missing.txt").string();
    // An input script that cannot be opened ends the run with 2 instead of running without input.
    EXPECT_EQ(App::Run(o), 2);
    // There is no fixture here to put the layers back, so the test does it before the next one
    // runs.
    SortingLayers::Set({"Default"});
    if (!getenv("KEEP_SHOTS")) fs::remove_all(dir);
}

TEST(RenderAppTest, WindowRunKeepsItsFramesForScreenshots) {
    // SDL's "offscreen" video driver gives a window without a display; the software renderer keeps
    // the GL drivers (and their leaks) out of the sanitizer run.
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    namespace fs = std::filesystem;
    fs::path shot = fs::temp_directory_path() / "tarnwick_window_shot.png";
    // A picture left by an earlier run could otherwise pass for this run's screenshot.
    fs::remove(shot);
    World world;
    GameObject::Create("cam")->AddComponent<Camera>()->SetBackgroundColor({0, 0, 1, 1});
    AppOptions o;
    o.frames = 2;
    o.width = 90;
    o.height = 160;
    o.screenshotPath = shot.string();
    ASSERT_EQ(App::Run(o), 0);
    auto pic = Texture::LoadFile(shot.string());
    ASSERT_NE(pic, nullptr);
    // The middle of the 90×160 window: the scene holds nothing but a camera, so its opaque blue
    // background must show.
    EXPECT_EQ(pic->GetPixel(45, 80), 0x0000ffffu);
    EXPECT_EQ(Screen::width(), 90);
    fs::remove(shot);
    // The environment belongs to the whole process, so later tests would inherit these settings.
    unsetenv("SDL_RENDER_DRIVER");
    unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
}

TEST(RenderAppTest, OptionsFromTheCommandLine) {
    const char* argv[] = {"tarnwick",
                          "--headless",
                          "--frames",
                          "120",
                          "--screenshot",
                          "out.png",
                          "--screenshot-frames",
                          "10,20",
                          "--size",
                          "270x480",
                          "--autoplay",
                          "--step",
                          "0.02",
                          "--renderer",
                          "software",
                          "--picture-scale",
                          "0.5"};
    AppOptions o;
    std::vector<std::string> rest;
    EXPECT_TRUE(AppOptions::FromArgs(static_cast<int>(std::size(argv)), argv, o, rest));
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    EXPECT_EQ(o.screenshotFrames, (std::vector<int>{10, 20}));
    EXPECT_EQ(o.width, 270);
    EXPECT_FLOAT_EQ(o.fixedStep, 0.02f);
    EXPECT_EQ(o.renderer, WindowRenderer::Software);
    EXPECT_FLOAT_EQ(o.pictureScale, 0.5f);
    // Arguments the parser does not know are handed back for the caller and do not count as
    // errors.
    EXPECT_EQ(rest, (std::vector<std::string>{"--autoplay"}));
    // Mixes words where numbers or sizes belong with an unknown renderer and a final --step that
    // has no value after it.
    const char* badArgs[] = {"tarnwick", "--frames",        "many", "--size", "big", "--renderer",
                             "fast",     "--picture-scale", "0.3",  "--step"};
    AppOptions b;
    rest.clear();
    EXPECT_FALSE(AppOptions::FromArgs(static_cast<int>(std::size(badArgs)), badArgs, b, rest));
    // The unreadable count leaves the frame limit at 0.
    EXPECT_EQ(b.frames, 0);
}
