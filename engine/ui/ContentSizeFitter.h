#pragma once
// Sizes its own rectangle to what its content asks for (a layout group's children, a label's
// text), per axis. Used on the content of scroll views so lists of any length scroll.
#include "engine/core/Object.h"

namespace eng {

class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    // Applies the fit now (the layout pass calls it after measuring the children).
    void Fit();
};

}  // namespace eng
