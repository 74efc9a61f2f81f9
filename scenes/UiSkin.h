#pragma once
// The interface pictures and colours of the screens built in code. A picture comes from the
// assets when an artist's or the generator's file is there ("Image/ui/panel", …) and is drawn by
// ShapePainter otherwise, at the same size, so layouts look the same either way.
//
// Pictures are at twice the size they show on a 720-wide screen; on the 1080-wide reference
// canvas one picture pixel is 0.75 canvas units (kArtPixelsPerUnit).
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

class UiSkin {
public:
    static constexpr float kArtPixelsPerUnit = 100.0f / 0.75f;

    // Colours of the look.
    static constexpr eng::Color kInk{0.36f, 0.25f, 0.17f, 1};        // body text on cream
    static constexpr eng::Color kTitle{0.55f, 0.29f, 0.10f, 1};      // titles on cream
    static constexpr eng::Color kOnButton{1, 1, 1, 1};               // labels on buttons
    static constexpr eng::Color kDim{0.03f, 0.06f, 0.14f, 0.55f};    // behind modal panels
    static constexpr eng::Color kPanelCream{1.0f, 0.96f, 0.86f, 1};  // the panel's fill, mid height

    static std::shared_ptr<eng::Sprite> Panel();            // cream, soft shadow (9-slice)
    static std::shared_ptr<eng::Sprite> PanelInner();       // light blue inset (9-slice)
    static std::shared_ptr<eng::Sprite> ButtonMain();       // warm orange main action (9-slice)
    static std::shared_ptr<eng::Sprite> ButtonSecondary();  // blue (9-slice)
    static std::shared_ptr<eng::Sprite> TipPill();          // dark translucent capsule (9-slice)
    static std::shared_ptr<eng::Sprite> ActivityPill();     // festive red and gold capsule (9-slice)
    static std::shared_ptr<eng::Sprite> WaitBox();          // dark rounded box (9-slice)
    static std::shared_ptr<eng::Sprite> Spinner();          // ring with a fading tail
    static std::shared_ptr<eng::Sprite> Dot();              // white disc
    static std::shared_ptr<eng::Sprite> Knob();             // slider handle
    static std::shared_ptr<eng::Sprite> Check();            // orange tick of a toggle
    static std::shared_ptr<eng::Sprite> Close();            // round close button with a cross

    // An asset sprite of `path`, or null; with a 9-slice border of `border` picture pixels.
    static std::shared_ptr<eng::Sprite> Load(const std::string& path, float border = 0);

private:
    static std::shared_ptr<eng::Sprite> Make(const std::shared_ptr<eng::Texture>& texture, float border,
                                             const std::string& name);
};
