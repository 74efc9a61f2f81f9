#pragma once
// The sinker on the line just above the hook: the picture of the sinker level held. A hook is made
// for every cast, so a sinker bought between casts hangs on the next one.
#include <string>

#include "engine/core/Object.h"

class SinkerLook : public eng::Component {
public:
    static constexpr float kHeight = 0.6f;  // world units, a little over half the hook's width
    static constexpr float kAbove = 0.24f;  // its middle above the knot: it rests on the hook's eye

    void Awake() override;
    // The picture shown ("" when the table or the picture is missing: the line hangs bare).
    const std::string& picture() const { return picture_; }

private:
    std::string picture_;
};
