#pragma once
// The loading scene's driver: localisation, then the tables of the last sea area, then the
// start-up variant, with a progress bar moving 0 → 0.5 → 0.6.
#include "engine/core/Object.h"

namespace eng {
class Slider;
class Text;
}  // namespace eng

class StartLoading : public eng::Component {
public:
    eng::Ref<eng::Slider> progressSlider;
    eng::Ref<eng::Text> progressTxt;

    void Start() override;
    void LoadConfig();
    void StartGame();

private:
    void MoveBar(float target);
    void SetStatus(const std::string& text);
    static int StoredArea();
};
