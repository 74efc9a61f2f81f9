#pragma once
// Overrides the size a layout group or a size fitter sees for this element. Negative = not set.
#include "engine/core/Object.h"

namespace eng {

// Something that knows the size it would like (a label from its text, a picture from its sprite,
// a layout group from its children).
class ILayoutSource {
public:
    virtual ~ILayoutSource() = default;
    virtual Vec2 PreferredSize() const = 0;
};

class LayoutElement : public Component {
public:
    bool ignoreLayout = false;  // the groups leave this element alone
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
};

}  // namespace eng
