/*
 * Supplies the interface's sprites, each made by a builder handed to Assets::MadeSprite under a
 * key of its own. The panels, the buttons and the close icon try an image file first and are
 * painted only when it does not load; the other sprites are always painted. PaintBox draws the
 * boxes and capsules, the round shapes and the tick use ShapePainter directly, and Make turns the
 * texture into a sprite with its slicing border. Painting coordinates are texture pixels with y
 * growing downwards.
 */
#include "scenes/UiSkin.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Assets.h"
#include "scenes/ShapePainter.h"

namespace {

using eng::Color;
using eng::Rect;
using eng::Vec2;

// The first four fields have no defaults and are given by position at each use: gradient top,
// gradient bottom, outline, corner radius. The rest are changed by name where a look needs it.
struct BoxLook {
    Color top, bottom, outline;
    float radius;
    float outlineWidth = 5;
    float lip = 0;        // darker band under the body (a pressable button)
    bool gloss = false;   // light band on the upper half
    float shadow = 0.3f;  // opacity of the soft shadow below
};

// A rounded box `body` with an outline, an optional lip and gloss and a soft shadow.
std::shared_ptr<eng::Texture> PaintBox(int w, int h, Rect body, const BoxLook& look,
                                       const std::string& name) {
    // Layers are painted from back to front: shadow, lip, outline, body, gloss. The texture needs
    // spare room around `body`, above all below it, where the shadow and the lip stick out.
    ShapePainter p(w, h);
    const float r = look.radius;
    if (look.shadow > 0) {
        // Inset by 4 on each side and moved down by 14, so the shadow shows mainly below the box.
        Rect shadow{body.x + 4, body.y + 14, body.width - 8, body.height};
        p.Fill([=](Vec2 q) { return ShapePainter::RoundedBox(q, shadow, r); },
               Color{0.05f, 0.1f, 0.25f, look.shadow}, 18);
    }
    if (look.lip > 0) {
        // The lip is the whole box moved down; the body painted over it later leaves only the
        // lowest `lip` pixels in view.
        Rect lip{body.x, body.y + look.lip, body.width, body.height};
        // Three quarters of the body's lower colour, fully opaque: a red of 0.48 becomes 0.36.
        Color dark{look.bottom.r * 0.75f, look.bottom.g * 0.75f, look.bottom.b * 0.75f, 1};
        p.Fill([=](Vec2 q) { return ShapePainter::RoundedBox(q, lip, r); }, look.outline);
        Rect lipInner{lip.x + look.outlineWidth, lip.y + look.outlineWidth, lip.width - 2 * look.outlineWidth,
                      lip.height - 2 * look.outlineWidth};
        p.Fill([=](Vec2 q) { return ShapePainter::RoundedBox(q, lipInner, r - look.outlineWidth); }, dark);
    }
    // The full box goes down in the outline colour and the smaller body over it, so the outline is
    // the rim left uncovered.
    p.Fill([=](Vec2 q) { return ShapePainter::RoundedBox(q, body, r); }, look.outline);
    const float ow = look.outlineWidth;
    Rect inner{body.x + ow, body.y + ow, body.width - 2 * ow, body.height - 2 * ow};
    // The radius shrinks by the outline width too, which keeps the rim equally thick round the
    // corners: 80 with a 5 pixel outline gives 75.
    p.Fill([=](Vec2 q) { return ShapePainter::RoundedBox(q, inner, r - ow); },
           ShapePainter::Vertical(look.top, look.bottom, inner.y, inner.y + inner.height));
    if (look.gloss) {
        // All measures follow the inner height, so the band keeps clear of the round ends. For a
        // button body of 536 × 164 the inner box is 526 × 154 from y 15, and the band runs from
        // about y 30 to y 86, above the middle at 92.
        Rect band{inner.x + inner.height * 0.18f, inner.y + inner.height * 0.1f,
                  inner.width - inner.height * 0.36f, inner.height * 0.36f};
        p.Fill([=](Vec2 q) { return ShapePainter::RoundedBox(q, band, band.height * 0.5f); },
               ShapePainter::Vertical(Color{1, 1, 1, 0.45f}, Color{1, 1, 1, 0.1f}, band.y,
                                      band.y + band.height));
    }
    return p.ToTexture(name);
}

std::shared_ptr<eng::Texture> PaintSpinner() {
    const int size = 160;
    ShapePainter p(size, size);
    const Vec2 c{size * 0.5f, size * 0.5f};
    const float radius = 58, width = 16;
    // The distance to the ring's centre line less half its width: negative between radius 50 and
    // 66, which is the painted part.
    p.Fill([=](Vec2 q) { return std::fabs(eng::Vec2::Distance(q, c) - radius) - width * 0.5f; },
           [=](Vec2 q) {
               // Opacity grows clockwise round the ring: a comet with its head at the top.
               float a = std::atan2(q.x - c.x, c.y - q.y) / (2 * eng::kPi);
               // The angle is 0 at the top and grows clockwise as a share of a turn, but the left
               // half comes out negative. Adding 1 makes it run from 0 to 1: the right side is
               // 0.25, and the left side goes from -0.25 to 0.75, an opacity of about 0.79.
               if (a < 0) a += 1;
               return Color{1, 1, 1, 0.15f + 0.85f * a};
           });
    return p.ToTexture("ui_spinner");
}

}  // namespace

// Uses one border width for all four sides. With 0 the sprite has no border, and UiBuild::Picture
// leaves it unsliced.
std::shared_ptr<eng::Sprite> UiSkin::Make(const std::shared_ptr<eng::Texture>& texture, float border,
                                          const std::string& name) {
    eng::SpriteDef def;
    def.pixelsPerUnit = kArtPixelsPerUnit;
    def.border = {border, border, border, border};
    def.name = name;
    return eng::Sprite::Create(texture, def);
}

// Wraps the loaded texture in a new sprite, so image files get the border and pixels per unit used
// here, just as painted ones do. Null tells the caller to paint its own.
std::shared_ptr<eng::Sprite> UiSkin::Load(const std::string& path, float border) {
    auto sprite = eng::Assets::LoadSprite(path);
    if (!sprite) return nullptr;
    return Make(sprite->texture(), border, sprite->name());
}

std::shared_ptr<eng::Sprite> UiSkin::Panel() {
    return eng::Assets::MadeSprite("ui_skin/panel", [] {
        std::shared_ptr<eng::Sprite> s = Load("Image/ui/panel", 72);
        if (!s) {
            BoxLook look{{1.0f, 0.98f, 0.93f, 1}, {1.0f, 0.93f, 0.78f, 1}, {0.69f, 0.47f, 0.24f, 1}, 56};
            // The body leaves 24 pixels at the sides, 16 above and 32 below, the larger gap being
            // for the lowered shadow.
            s = Make(PaintBox(480, 480, {24, 16, 432, 432}, look, "ui_panel"), 72, "ui_panel");
        }
        return s;
    });
}

std::shared_ptr<eng::Sprite> UiSkin::PanelInner() {
    return eng::Assets::MadeSprite("ui_skin/panel_inner", [] {
        std::shared_ptr<eng::Sprite> s = Load("Image/ui/panel_inner", 40);
        if (!s) {
            BoxLook look{{0.86f, 0.94f, 1.0f, 1}, {0.76f, 0.88f, 0.98f, 1}, {0.47f, 0.66f, 0.85f, 1}, 30};
            look.outlineWidth = 4;
            // With no shadow the margins can be equal: 8 + 224 + 8 = 240 in both directions.
            look.shadow = 0;
            s = Make(PaintBox(240, 240, {8, 8, 224, 224}, look, "ui_panel_inner"), 40, "ui_panel_inner");
        }
        return s;
    });
}

std::shared_ptr<eng::Sprite> UiSkin::ButtonMain() {
    return eng::Assets::MadeSprite("ui_skin/button_main", [] {
        std::shared_ptr<eng::Sprite> s = Load("Image/ui/button_main", 90);
        if (!s) {
            BoxLook look{{1.0f, 0.72f, 0.30f, 1}, {1.0f, 0.48f, 0.12f, 1}, {0.48f, 0.23f, 0.10f, 1}, 80};
            look.lip = 12;
            look.gloss = true;
            look.shadow = 0.2f;
            // The body ends at y 174, the lip at 186 and the shadow's box at 188, within the 200
            // pixel height. The border of 90 leaves 380 pixels of the width to stretch.
            s = Make(PaintBox(560, 200, {12, 10, 536, 164}, look, "ui_button_main"), 90, "ui_button_main");
        }
        return s;
    });
}

std::shared_ptr<eng::Sprite> UiSkin::ButtonSecondary() {
    return eng::Assets::MadeSprite("ui_skin/button_secondary", [] {
        std::shared_ptr<eng::Sprite> s = Load("Image/ui/button_secondary", 90);
        if (!s) {
            BoxLook look{{0.47f, 0.79f, 1.0f, 1}, {0.18f, 0.55f, 0.90f, 1}, {0.11f, 0.29f, 0.54f, 1}, 80};
            look.lip = 12;
            look.gloss = true;
            look.shadow = 0.2f;
            // Same texture size, body, lip and border as ButtonMain, so the two match side by side
            // in a dialog. Change both together.
            s = Make(PaintBox(560, 200, {12, 10, 536, 164}, look, "ui_button_secondary"), 90,
                     "ui_button_secondary");
        }
        return s;
    });
}

std::shared_ptr<eng::Sprite> UiSkin::TipPill() {
    return eng::Assets::MadeSprite("ui_skin/tip", [] {
        BoxLook look{{0.10f, 0.14f, 0.22f, 0.82f}, {0.05f, 0.08f, 0.14f, 0.82f}, {1, 1, 1, 0.35f}, 60};
        look.outlineWidth = 3;
        look.shadow = 0.15f;
        // The radius of 60 is half the body's height of 120, which makes the ends half circles.
        // The border of 70 is the margin of 10 plus that radius, so the ends keep their shape
        // while the middle stretches.
        return Make(PaintBox(280, 150, {10, 8, 260, 120}, look, "ui_tip"), 70, "ui_tip");
    });
}

std::shared_ptr<eng::Sprite> UiSkin::ActivityPill() {
    return eng::Assets::MadeSprite("ui_skin/tip_activity", [] {
        BoxLook look{{0.91f, 0.30f, 0.22f, 0.95f}, {0.70f, 0.13f, 0.11f, 0.95f}, {1.0f, 0.83f, 0.35f, 1}, 60};
        look.outlineWidth = 6;
        look.gloss = true;
        look.shadow = 0.2f;
        // Shares TipPill's box and border because TipsPrefab gives both tips the same padding.
        return Make(PaintBox(280, 150, {10, 8, 260, 120}, look, "ui_tip_activity"), 70, "ui_tip_activity");
    });
}

std::shared_ptr<eng::Sprite> UiSkin::WaitBox() {
    return eng::Assets::MadeSprite("ui_skin/wait", [] {
        BoxLook look{{0.14f, 0.19f, 0.30f, 0.92f}, {0.08f, 0.11f, 0.19f, 0.92f}, {1, 1, 1, 0.25f}, 44};
        look.outlineWidth = 3;
        // The border of 64 takes in the side margin of 16 and the corner radius of 44, 60 in all.
        return Make(PaintBox(240, 240, {16, 12, 208, 208}, look, "ui_wait"), 64, "ui_wait");
    });
}

std::shared_ptr<eng::Sprite> UiSkin::Spinner() {
    return eng::Assets::MadeSprite("ui_skin/spinner", [] { return Make(PaintSpinner(), 0, "ui_spinner"); });
}

std::shared_ptr<eng::Sprite> UiSkin::Dot() {
    return eng::Assets::MadeSprite("ui_skin/dot", [] {
        ShapePainter p(64, 64);
        // A radius of 30 in a 64 pixel square leaves 2 clear pixels at each edge. White lets the
        // image colour tint it.
        p.Fill([](Vec2 q) { return ShapePainter::Circle(q, {32, 32}, 30); }, Color::White());
        return Make(p.ToTexture("ui_dot"), 0, "ui_dot");
    });
}

std::shared_ptr<eng::Sprite> UiSkin::Check() {
    return eng::Assets::MadeSprite("ui_skin/check", [] {
        ShapePainter p(96, 96);
        auto tick = [](Vec2 q, float w) {
            // The smaller of two distances joins the shapes; both strokes share the point {40,
            // 72}, so they meet in a corner.
            return std::min(ShapePainter::Segment(q, {18, 50}, {40, 72}, w),
                            ShapePainter::Segment(q, {40, 72}, {80, 24}, w));
        };
        // The wider dark stroke goes first, so the narrower orange one on top leaves a dark rim.
        p.Fill([&](Vec2 q) { return tick(q, 22); }, Color{0.55f, 0.25f, 0.05f, 1});
        p.Fill([&](Vec2 q) { return tick(q, 13); }, Color{1.0f, 0.55f, 0.15f, 1});
        return Make(p.ToTexture("ui_check"), 0, "ui_check");
    });
}

std::shared_ptr<eng::Sprite> UiSkin::Close() {
    return eng::Assets::MadeSprite("ui_skin/close", [] {
        std::shared_ptr<eng::Sprite> s = Load("Image/ui/icon_close");
        if (!s) {
            ShapePainter p(176, 176);
            const Vec2 c{88, 88};
            p.Fill(
                [=](Vec2 q) {
                    return ShapePainter::Circle(q, c + Vec2{0, 6}, 76);
                },
                Color{0.05f, 0.1f, 0.25f, 0.25f}, 10);
            // Discs of radius 74 and 68 leave a 6 pixel rim, and the gradient runs over the inner
            // disc's height, 88 - 68 = 20 to 88 + 68 = 156.
            p.Fill([=](Vec2 q) { return ShapePainter::Circle(q, c, 74); }, Color{0.55f, 0.16f, 0.10f, 1});
            p.Fill(
                [=](Vec2 q) { return ShapePainter::Circle(q, c, 68); },
                ShapePainter::Vertical(Color{1.0f, 0.45f, 0.35f, 1}, Color{0.86f, 0.24f, 0.18f, 1}, 20, 156));
            auto cross = [=](Vec2 q) {
                // Both strokes reach 28 pixels from the centre on each axis, which keeps the cross
                // in the middle of the disc.
                return std::min(ShapePainter::Segment(q, {60, 60}, {116, 116}, 20),
                                ShapePainter::Segment(q, {116, 60}, {60, 116}, 20));
            };
            p.Fill(cross, Color::White());
            s = Make(p.ToTexture("ui_close"), 0, "ui_close");
        }
        return s;
    });
}

std::shared_ptr<eng::Sprite> UiSkin::Knob() {
    return eng::Assets::MadeSprite("ui_skin/knob", [] {
        ShapePainter p(128, 128);
        // The centre lies 4 pixels above the texture's middle to make room for the shadow, whose
        // disc ends at 60 + 6 + 54 = 120 of 128.
        const Vec2 c{64, 60};
        p.Fill(
            [=](Vec2 q) {
                return ShapePainter::Circle(q, c + Vec2{0, 6}, 54);
            },
            Color{0.05f, 0.1f, 0.25f, 0.3f}, 10);
        p.Fill([=](Vec2 q) { return ShapePainter::Circle(q, c, 54); }, Color{0.69f, 0.47f, 0.24f, 1});
        // The gradient spans the inner disc, 60 - 48 = 12 to 60 + 48 = 108; move these numbers
        // along with the centre or the radius.
        p.Fill([=](Vec2 q) { return ShapePainter::Circle(q, c, 48); },
               ShapePainter::Vertical(Color::White(), Color{1.0f, 0.93f, 0.80f, 1}, 12, 108));
        return Make(p.ToTexture("ui_knob"), 0, "ui_knob");
    });
}
