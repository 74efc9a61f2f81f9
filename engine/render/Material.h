#pragma once
// Materials: a named look ("shader") plus named parameters, as game code sets them:
//
//   mat->SetColor("_Color", {1, 1, 1, 0.5f});
//   mat->SetFloat("_Radius", 0.3f);
//   mat->SetTextureOffset("_MainTex", offset);
//
// A look is a small draw procedure that turns one textured quad into triangles of the draw list,
// so every backend draws it the same way. Built-in looks:
//   "Sprites/Default"  the picture; honours the "_MainTex" offset and scale (wrapping)
//   "Custom/Scroll"    the same, named for scrolling backgrounds
//   "Custom/Darkness"  a black layer of opacity "_Color".a over the quad with a clear circle of
//                      radius "_Radius" (fraction of the quad's height) at ("_CenterX",
//                      "_CenterY") (0..1 across the quad, y up) and a soft edge "_Softness"
//                      (fraction of the height, default 0.05)
//   "Custom/GrayScale" blends the desaturated copy of the picture by "_GrayScale" (0 colour, 1 grey)
//   "Custom/Grid"      shows the first "_Progress" × "_GridX" × "_GridY" cells of the picture, row
//                      by row from the top left
// Missing parameters read as 0 (floats), white (colours), (0,0) offset and (1,1) scale.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/internal/DrawList.h"

namespace eng {

// One quad to draw with a material: screen-space corners of the picture and its texture part.
struct MaterialQuad {
    const Texture* texture = nullptr;  // null: white
    Vec2 corners[4];                   // top-left, top-right, bottom-right, bottom-left (screen px)
    Vec2 uvMin{0, 0}, uvMax{1, 1};     // the sprite's part of the texture (top-left, bottom-right)
    Color color = Color::White();      // renderer tint × vertex colour
    BlendMode blend = BlendMode::Alpha;
    int screenWidth = 0, screenHeight = 0;
};

class Material {
public:
    using DrawProc = std::function<void(const Material&, DrawList&, const MaterialQuad&)>;

    // Unknown looks log once and draw as "Sprites/Default".
    static std::shared_ptr<Material> Create(std::string shader = "Sprites/Default", std::string name = {});
    // A copy with its own parameters (what a renderer's own material instance is).
    std::shared_ptr<Material> Clone() const;
    // Registers or replaces a look.
    static void RegisterShader(std::string name, DrawProc proc);
    static bool HasShader(std::string_view name);

    const std::string& shader() const { return shader_; }
    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }

    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    int GetInt(std::string_view name) const;
    void SetColor(std::string_view name, Color value);
    Color GetColor(std::string_view name) const;
    // "_Color", the usual tint.
    Color color() const { return GetColor("_Color"); }
    void SetColor(Color value) { SetColor("_Color", value); }
    void SetTextureOffset(std::string_view name, Vec2 offset);
    Vec2 GetTextureOffset(std::string_view name) const;
    void SetTextureScale(std::string_view name, Vec2 scale);
    Vec2 GetTextureScale(std::string_view name) const;
    bool HasProperty(std::string_view name) const;

    // Emits the quad through this material's look.
    void Draw(DrawList& list, const MaterialQuad& quad) const;

private:
    Material() = default;
    struct Property {
        std::string name;
        float v[4] = {0, 0, 0, 0};
    };
    const Property* Find(std::string_view name) const;
    Property& Slot(std::string_view name, const float init[4]);

    std::string shader_;
    std::string name_;
    const DrawProc* proc_ = nullptr;
    std::vector<Property> props_;
};

// Draw procedures of the built-in looks, usable on their own (tests, custom looks).
namespace MaterialLooks {
void Default(const Material& m, DrawList& list, const MaterialQuad& q);
void Darkness(const Material& m, DrawList& list, const MaterialQuad& q);
void GrayScale(const Material& m, DrawList& list, const MaterialQuad& q);
void Grid(const Material& m, DrawList& list, const MaterialQuad& q);
}  // namespace MaterialLooks

}  // namespace eng
