#pragma once
// Guard of every sea-area scene: back to the entry scene when the loaders are missing, and the
// preloads that make a template's first real use cheap.
#include <vector>

#include "engine/core/Object.h"
#include "engine/time/Routine.h"

namespace eng {
struct Template;
}

class GameCheck : public eng::Component {
public:
    // Templates created once, hidden, when the scene starts; null entries are skipped.
    std::vector<const eng::Template*> preloads;

    void Awake() override;
    void Start() override;

private:
    eng::Routine Preload();
};
