#pragma once
// The sea area's own part of the main screen: its event buttons. The main screen calls Init once
// at scene start and Refresh at each of its refreshes.
#include "engine/core/Object.h"

class IArea : public eng::Component {
public:
    virtual void Init() {}
    virtual void Refresh() {}

protected:
    // Hides `obj` when present.
    static void Hide(const eng::Ref<eng::GameObject>& obj);
};
