#pragma once
// The scraping stage: its own camera looking at a spot far from the sea, the parents of the model
// and the knife, and the decor of the two uses (fish scraping, barnacle cleaning).
#include "engine/Camera.h"
#include "engine/Object.h"

class ScrapeWord : public eng::Component {
public:
    eng::Ref<eng::Camera> scrapeCamera;
    eng::Ref<eng::GameObject> modelParent;
    eng::Ref<eng::GameObject> knifeParent;
    eng::Ref<eng::GameObject> scrapObj;
    eng::Ref<eng::GameObject> helpObj;

    // true: fish decor; false: customer decor.
    void ShowScrape(bool show);
};
