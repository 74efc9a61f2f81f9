/*
 * Maps shader names to C++ drawing procedures and lets materials draw quads through them. Create
 * looks up the procedure once and the material keeps a pointer to it; Draw hands over the quad,
 * and the procedure reads the material's named properties and adds geometry to the draw list.
 * Floats, colours and texture transforms share one kind of property, four floats whose meaning
 * depends on the accessor used.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/core/Log.h"

namespace eng {
namespace {

// Built on first use, so shaders can be registered at any time, even during static initialisation.
// Map entries stay in place when others are added, which keeps the pointers held by materials
// valid. `std::less<>` allows lookups by string_view.
std::map<std::string, Material::DrawProc, std::less<>>& Shaders() {
    static std::map<std::string, Material::DrawProc, std::less<>> shaders = {
        {"Sprites/Default", MaterialLooks::Default},
        {"Custom/Scroll", MaterialLooks::Default},
        {"Custom/Darkness", MaterialLooks::Darkness},
        {"Custom/GrayScale", MaterialLooks::GrayScale},
        {"Custom/Grid", MaterialLooks::Grid}};
    return shaders;
}

// Warns once per unknown name, however many materials ask for it. A material created before its
// shader is registered keeps the default look, since the lookup is not repeated.
const Material::DrawProc* LookUp(const std::string& shader) {
    auto& shaders = Shaders();
    auto it = shaders.find(shader);
    if (it != shaders.end()) return &it->second;
    static std::set<std::string> warned;
    if (warned.insert(shader).second)
        Log::Warningf("material: unknown shader '{}', drawing as Sprites/Default", shader);
    return &shaders.find("Sprites/Default")->second;
}

// Corners run top-left, top-right, bottom-right, bottom-left; s goes across and t goes down.
Vec2 Bilinear(const Vec2 c[4], float s, float t) {
    Vec2 top = Vec2::Lerp(c[0], c[1], s), bottom = Vec2::Lerp(c[3], c[2], s);
    return Vec2::Lerp(top, bottom, t);
}

// The part of `q` between s0..s1 across and t0..t1 down, with texture coordinates `u`, `v`
// (0..1 within the sprite's part of the texture).
void AddSubQuad(DrawList& list, const MaterialQuad& q, const Texture* tex, float s0, float s1, float t0,
                float t1, Vec2 uv0, Vec2 uv1, Color color) {
    const Vec2 c[4] = {Bilinear(q.corners, s0, t0), Bilinear(q.corners, s1, t0), Bilinear(q.corners, s1, t1),
                       Bilinear(q.corners, s0, t1)};
    // Float error in the wrap cuts can leave a coordinate a hair outside 0..1, which SDL's
    // geometry call rejects along with the whole frame.
    auto clamp01 = [](Vec2 v) { return Vec2{Clamp01(v.x), Clamp01(v.y)}; };
    uv0 = clamp01(uv0);
    uv1 = clamp01(uv1);
    // Maps 0..1 into the sprite's own part of the texture: with uvMin.x 0.5 and uvMax.x 0.75, a
    // coordinate of 0.5 becomes 0.625.
    Vec2 span = q.uvMax - q.uvMin;
    Vec2 a{q.uvMin.x + uv0.x * span.x, q.uvMin.y + uv0.y * span.y};
    Vec2 b{q.uvMin.x + uv1.x * span.x, q.uvMin.y + uv1.y * span.y};
    list.AddQuad(tex, c, a, b, color, q.blend);
}

// Points in 0..1 where a + b*s crosses a whole number, with both ends; at most `cap` pieces.
std::vector<float> Breaks(float a, float b, int cap = 256) {
    // For a = 0.25 and b = 2 the value runs from 0.25 to 2.25 and crosses 1 and 2, giving 0,
    // 0.375, 0.875, 1. A slope near zero gives no cuts, which also avoids the division.
    std::vector<float> out{0};
    if (std::fabs(b) > 1e-6f) {
        float lo = std::min(a, a + b), hi = std::max(a, a + b);
        // Starting above `lo` and stopping below `hi` keeps the ends from being added twice. The
        // cap also ends the loop when k is so large that adding 1 no longer changes a float.
        for (float k = std::floor(lo) + 1; k < hi && static_cast<int>(out.size()) < cap; k += 1)
            out.push_back((k - a) / b);
        // With a negative b, rising k gives falling positions.
        std::sort(out.begin(), out.end());
    }
    out.push_back(1);
    return out;
}

// Draws the picture with its texture offset and scale, wrapping: the quad is cut where the
// texture repeats, since backends only clamp.
void DrawWrapped(const Material& m, DrawList& list, const MaterialQuad& q, const Texture* tex, Color color) {
    Vec2 off = m.GetTextureOffset("_MainTex"), scale = m.GetTextureScale("_MainTex");
    // The untouched transform needs no cuts and goes out as a single quad.
    if (off == Vec2{} && scale == Vec2{1, 1}) {
        list.AddQuad(tex, q.corners, q.uvMin, q.uvMax, color, q.blend);
        return;
    }
    // Texture space with y up (offset y moves the picture down): U = s*sx + ox, V = (1-t)*sy + oy.
    auto us = Breaks(off.x, scale.x);
    // V written as a + b*t: (1-t)*sy + oy equals (oy + sy) - sy*t.
    auto vs = Breaks(off.y + scale.y, -scale.y);
    for (size_t i = 0; i + 1 < us.size(); ++i) {
        float s0 = us[i], s1 = us[i + 1];
        if (s1 - s0 < 1e-6f) continue;
        // The middle of the piece picks the repeat, because its ends lie on whole numbers where
        // rounding could send floor either way. With offset 0.25 and scale 2, the piece
        // 0.375..0.875 has its middle at 1.5, so cell 1 is taken off and u runs from 0 to 1.
        float cellU = std::floor(off.x + scale.x * (s0 + s1) * 0.5f);
        float u0 = off.x + scale.x * s0 - cellU, u1 = off.x + scale.x * s1 - cellU;
        for (size_t j = 0; j + 1 < vs.size(); ++j) {
            float t0 = vs[j], t1 = vs[j + 1];
            if (t1 - t0 < 1e-6f) continue;
            float cellV = std::floor(off.y + scale.y * (1 - (t0 + t1) * 0.5f));
            float v0 = off.y + scale.y * (1 - t0) - cellV, v1 = off.y + scale.y * (1 - t1) - cellV;
            // 1 - v turns the y-up value back into the y-down coordinate AddSubQuad takes.
            AddSubQuad(list, q, tex, s0, s1, t0, t1, {u0, 1 - v0}, {u1, 1 - v1}, color);
        }
    }
}

}  // namespace

// An unknown shader keeps its requested name in `shader_` although it draws as the default.
std::shared_ptr<Material> Material::Create(std::string shader, std::string name) {
    std::shared_ptr<Material> m(new Material());
    m->shader_ = shader.empty() ? "Sprites/Default" : std::move(shader);
    m->name_ = name.empty() ? m->shader_ : std::move(name);
    m->proc_ = LookUp(m->shader_);
    return m;
}

// The copy has its own properties, so setting one on it leaves the original alone; both still
// point at the same shader entry.
std::shared_ptr<Material> Material::Clone() const {
    std::shared_ptr<Material> m(new Material(*this));
    m->name_ = name_ + " (Instance)";
    return m;
}

void Material::RegisterShader(std::string name, DrawProc proc) {
    // Registering an existing name overwrites the entry in place, so materials already using it
    // draw with the new procedure.
    Shaders()[std::move(name)] = std::move(proc);
}

bool Material::HasShader(std::string_view name) {
    return Shaders().find(name) != Shaders().end();
}

const Material::Property* Material::Find(std::string_view name) const {
    for (auto& p : props_)
        if (p.name == name) return &p;
    return nullptr;
}

// `init` matters only for a new property. An existing one keeps the components the caller does not
// write, which is how offset and scale share an entry.
Material::Property& Material::Slot(std::string_view name, const float init[4]) {
    for (auto& p : props_)
        if (p.name == name) return p;
    Property p;
    p.name = std::string(name);
    std::copy(init, init + 4, p.v);
    props_.push_back(std::move(p));
    return props_.back();
}

void Material::SetFloat(std::string_view name, float value) {
    static const float zero[4] = {0, 0, 0, 0};
    Slot(name, zero).v[0] = value;
}

float Material::GetFloat(std::string_view name) const {
    auto* p = Find(name);
    return p ? p->v[0] : 0.0f;
}

int Material::GetInt(std::string_view name) const {
    // Rounds instead of truncating, so a stored 2.9999 reads as 3.
    return static_cast<int>(std::lround(GetFloat(name)));
}

void Material::SetColor(std::string_view name, Color c) {
    static const float white[4] = {1, 1, 1, 1};
    Property& p = Slot(name, white);
    p.v[0] = c.r, p.v[1] = c.g, p.v[2] = c.b, p.v[3] = c.a;
}

Color Material::GetColor(std::string_view name) const {
    auto* p = Find(name);
    return p ? Color{p->v[0], p->v[1], p->v[2], p->v[3]} : Color::White();
}

void Material::SetTextureOffset(std::string_view name, Vec2 offset) {
    // Offset sits in the first two floats and scale in the last two. Starting from scale 1 means
    // that setting only an offset does not shrink the picture to nothing.
    static const float ident[4] = {0, 0, 1, 1};
    Property& p = Slot(name, ident);
    p.v[0] = offset.x, p.v[1] = offset.y;
}

Vec2 Material::GetTextureOffset(std::string_view name) const {
    auto* p = Find(name);
    return p ? Vec2{p->v[0], p->v[1]} : Vec2{};
}

void Material::SetTextureScale(std::string_view name, Vec2 scale) {
    static const float ident[4] = {0, 0, 1, 1};
    Property& p = Slot(name, ident);
    p.v[2] = scale.x, p.v[3] = scale.y;
}

Vec2 Material::GetTextureScale(std::string_view name) const {
    auto* p = Find(name);
    return p ? Vec2{p->v[2], p->v[3]} : Vec2{1, 1};
}

bool Material::HasProperty(std::string_view name) const {
    return Find(name) != nullptr;
}

void Material::Draw(DrawList& list, const MaterialQuad& quad) const {
    // Both the pointer and the entry it points at may be empty; then nothing is drawn.
    if (proc_ && *proc_) (*proc_)(*this, list, quad);
}

// ---- looks ----

void MaterialLooks::Default(const Material& m, DrawList& list, const MaterialQuad& q) {
    Color c = q.color;
    if (m.HasProperty("_Color")) c = c * m.color();
    DrawWrapped(m, list, q, q.texture, c);
}

void MaterialLooks::GrayScale(const Material& m, DrawList& list, const MaterialQuad& q) {
    float g = Clamp01(m.GetFloat("_GrayScale"));
    // A quad without a texture gets the white one, so that there is something to take a grey copy
    // of.
    const Texture* tex = q.texture ? q.texture : Texture::White().get();
    Color c = q.color;
    if (g < 1) DrawWrapped(m, list, q, tex, c);
    if (g > 0) {
        // Over the colour picture, the grey copy at opacity g gives grey*g + colour*(1-g).
        Color gc = c;
        // At g = 1 the colour picture was not drawn, so the grey copy keeps the quad's full alpha.
        if (g < 1) gc.a *= g;
        DrawWrapped(m, list, q, tex->Grayscale().get(), gc);
    }
}

// Uncovers the picture cell by cell, left to right and from the top row down. With a 4×3 grid and
// _Progress 0.5, 6 of 12 cells show: one full row as a single quad, then the left half of the
// second row. Missing grid sizes read as 0 and become 1.
void MaterialLooks::Grid(const Material& m, DrawList& list, const MaterialQuad& q) {
    int gx = std::max(1, m.GetInt("_GridX")), gy = std::max(1, m.GetInt("_GridY"));
    int total = gx * gy;
    // The small addition saves a product that lands just under a whole number: 5.99999 still
    // counts as 6 cells.
    int cells = static_cast<int>(std::floor(Clamp01(m.GetFloat("_Progress")) * total + 1e-4f));
    if (cells <= 0) return;
    int rows = cells / gx, rest = cells % gx;
    float rowH = 1.0f / gy;
    if (rows > 0) AddSubQuad(list, q, q.texture, 0, 1, 0, rows * rowH, {0, 0}, {1, rows * rowH}, q.color);
    if (rest > 0) {
        float w = static_cast<float>(rest) / gx, t0 = rows * rowH, t1 = t0 + rowH;
        AddSubQuad(list, q, q.texture, 0, w, t0, t1, {0, t0}, {w, t1}, q.color);
    }
}

// Covers the quad with darkness around a soft-edged round hole. _Radius and _Softness are
// fractions of the quad's height, and _CenterY is measured from the bottom, hence the 1 - y below.
void MaterialLooks::Darkness(const Material& m, DrawList& list, const MaterialQuad& q) {
    float alpha = Clamp01(m.color().a) * q.color.a;
    if (alpha <= 0) return;
    const Vec2* c = q.corners;
    float height = Vec2::Distance(c[0], c[3]);
    Vec2 centre = Bilinear(c, Clamp01(m.GetFloat("_CenterX")), 1 - Clamp01(m.GetFloat("_CenterY")));
    float inner = std::max(0.0f, m.GetFloat("_Radius")) * height;
    // GetFloat returns 0 for a missing property too, so HasProperty is what separates an explicit
    // hard edge from the 0.05 default.
    float soft = (m.HasProperty("_Softness") ? std::max(0.0f, m.GetFloat("_Softness")) : 0.05f) * height;
    float far = 0;
    for (int i = 0; i < 4; ++i) far = std::max(far, Vec2::Distance(centre, c[i]));
    // The mesh reaches past the farthest corner; the quad's box clips it back.
    float outerEdge = std::max(inner + soft, far) * 1.01f + 2;
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, c[i].x), maxX = std::max(maxX, c[i].x);
        minY = std::min(minY, c[i].y), maxY = std::max(maxY, c[i].y);
    }
    // Rounded outwards to whole pixels so the clip does not shave the quad's edges.
    list.PushClip({static_cast<int>(std::floor(minX)), static_cast<int>(std::floor(minY)),
                   static_cast<int>(std::ceil(maxX) - std::floor(minX)),
                   static_cast<int>(std::ceil(maxY) - std::floor(minY))});
    Color dark{0, 0, 0, alpha}, clear{0, 0, 0, 0};
    // Without a hole a plain dark quad does; this early way out has to pop the clip as well.
    if (inner + soft <= 0) {
        list.AddQuad(nullptr, c, {0, 0}, {1, 1}, dark, q.blend);
        list.PopClip();
        return;
    }
    // Three rings of vertices: the circle's edge (clear), the end of the soft edge (dark) and a
    // ring past the quad (dark). Inside the circle nothing is drawn: its alpha is zero.
    constexpr int kSegments = 72;
    DrawCommand& cmd = list.CommandFor(nullptr, q.blend);
    auto& verts = list.mutableVertices();
    auto& idx = list.mutableIndices();
    // The vertex list is shared with earlier drawing, so indices must start from its present size.
    int32_t base = static_cast<int32_t>(verts.size());
    // The soft band is at least 0.5 wide, which keeps the first two rings apart even when
    // _Softness is 0. The outer radius exceeds both.
    const float radii[3] = {inner, inner + std::max(soft, 0.5f), outerEdge};
    const Color cols[3] = {clear, dark, dark};
    for (int i = 0; i < kSegments; ++i) {
        float a = 2 * kPi * i / kSegments;
        Vec2 dir{std::cos(a), std::sin(a)};
        for (int ring = 0; ring < 3; ++ring)
            verts.push_back(MakeVertex(centre + dir * radii[ring], {0, 0}, cols[ring]));
    }
    for (int i = 0; i < kSegments; ++i) {
        // Each angle stores three vertices in a row, one per ring. The modulo joins the last
        // segment to the first: for i = 71, b is `base`.
        int32_t a = base + i * 3, b = base + ((i + 1) % kSegments) * 3;
        // Two bands lie between the three rings, and each takes two triangles, so a segment adds 2
        // × 6 = 12 indices.
        for (int ring = 0; ring < 2; ++ring) {
            for (int32_t k : {a + ring, b + ring, b + ring + 1, a + ring, b + ring + 1, a + ring + 1})
                idx.push_back(k);
        }
    }
    // Indices written directly must be added to the command by hand: 72 × 12 = 864, matching the
    // loops above.
    cmd.indexCount += kSegments * 12;
    list.PopClip();
}

}  // namespace eng
