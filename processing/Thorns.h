#pragma once
// The spine set of an urchin: spines laid out on a sunflower spiral; each spine is a FishTileItem.
#include "engine/core/Object.h"

class Thorns : public eng::Component {
public:
    static constexpr float kGoldenAngle = 137.5f;

    eng::Ref<eng::GameObject> ci;  // the spine template object
    eng::Ref<eng::GameObject> parent;
    bool drawCircle = true;
    int count = 40;
    float scale = 1;
    float radius = 2;
    float centerOffset = 0.2f;
    int childCount = 0;

    void Start() override;
    // The authoring layout: brings the spines under `parent` to `count` and places them.
    void Layout();

private:
    float lastScale_ = -1, lastRadius_ = -1, lastCenterOffset_ = -1;
};
