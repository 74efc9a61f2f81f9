#pragma once
// Base of every start-up variant: logs the player in where a host requires it, loads the player
// data and enters the sea area.
#include <functional>
#include <string>

#include "engine/core/Object.h"

namespace eng {
class Slider;
class Text;
}  // namespace eng
class StartLoading;

class IStart : public eng::Component {
public:
    eng::Ref<eng::Slider> progressSlider;
    eng::Ref<eng::Text> progressTxt;

    virtual void StartLogin(StartLoading* /*start*/) {}

    // Tweens a bar to `target` over 0.2 s (the bar may be gone).
    static void MoveBar(const eng::Ref<eng::Slider>& bar, float target);

protected:
    void MoveBar(float target) { MoveBar(progressSlider, target); }
    void SetStatus(const std::string& text);
    // The host variants' retry dialog: title "提示", one button "重试" that runs `retry`.
    static void ShowRetry(const std::string& mes, std::function<void()> retry);
    // The end of every variant: the shared record, then the area's (each as a remote store keeps
    // it, or empty for the local file alone), then into the area.
    static void LoadAndEnter(const std::string& unionText, const std::string& areaText);
};
