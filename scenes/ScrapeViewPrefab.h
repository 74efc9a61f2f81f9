#pragma once
// The scraping and barnacle-cleaning screens' widget trees, built in code, with the stage
// template ("prefab/scrape/ScrapeWord"). Registers the stage models (ScrapeTemplates) and wires
// the main screen's scraping action, the stage clean-up and the blocking list.
class ScrapeView;
class HelpView;
class MainView;
class CustomerManager;
namespace eng {
class GameObject;
}

class ScrapeViewPrefab {
public:
    static constexpr int kSortingOrder = 32;
    static constexpr const char* kStagePath = "prefab/scrape/ScrapeWord";

    struct Views {
        ScrapeView* scrape = nullptr;
        HelpView* help = nullptr;
    };
    // Both screens on their own canvas under `canvasParent`; the hookup on `main` when given.
    // Start hidden. Tappable objects: "BtnNext", "BtnClose", "Stage", the list entries "FishItem".
    static Views Build(eng::GameObject* canvasParent, MainView* main);
    // The customers' help action opens the barnacle-cleaning screen (the manager comes later in the
    // scene than the screens).
    static void WireHelp(CustomerManager* customers);
};
