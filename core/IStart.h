#pragma once
// Base of every start-up variant: logs the player in where a host requires it, loads the player
// data and enters the sea area.
#include "engine/Object.h"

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
};
