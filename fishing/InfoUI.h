#pragma once
// Shows the player's account id (empty without one), e.g. in a settings corner for support.
#include "engine/core/Object.h"

namespace eng {
class Text;
}

class InfoUI : public eng::Component {
public:
    eng::Ref<eng::Text> textOpenId;

    void Start() override;
};
