#pragma once
// One customer model at the feeding spot ("prefab/customer/{area}/{id}"): the moving body, the
// rock it stands on, the name label with the hunger and the hunger bar. It arrives and leaves by
// its own way (`cFrom`, from the sky or out of the water), and shows a bite when fed. Everything
// it does is in its local space under the manager's customer parent.
#include <string>

#include "data/ConfigTables.h"
#include "data/ICustomerConfig.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class Customer : public eng::Component {
public:
    enum class CustomerFrom { sky = 0, water = 1 };

    static constexpr float kComeSeconds = 1.0f;
    static constexpr float kRockRiseSeconds = 0.6f;
    static constexpr float kLeaveSeconds = 1.5f;
    static constexpr float kRockSinkDelay = 0.8f;
    static constexpr float kRockSinkSeconds = 0.5f;
    static constexpr float kRockDownY = -3.0f;
    static constexpr float kBiteSeconds = 0.1f;
    static constexpr float kBiteX = -0.4f;
    static constexpr float kBiteDegrees = 6.0f;
    static constexpr float kEffectSeconds = 0.25f;
    static constexpr float kLeaveWaterDegrees = 70.0f;

    // Scene content, set when the model is built.
    CustomerFrom cFrom = CustomerFrom::water;
    ConfigPtr<ICustomerConfig> customerConfig;  // set by the manager
    eng::Ref<eng::GameObject> feedPos;          // where thrown food lands
    eng::Ref<eng::GameObject> customer;         // the moving body
    eng::Ref<eng::GameObject> rock;             // the base that rises with it
    std::string autoCome = "cutomerCome";
    std::string autoEat = "customerEat";
    std::string autoLeave = "WalkAwaySplash";
    eng::Ref<eng::Text> textName;
    eng::Ref<eng::Image> progress;     // stretched by the hunger; its parent holds the frame
    eng::Ref<eng::GameObject> effect;  // may be absent
    eng::Ref<eng::GameObject> info;    // the world canvas holding the name and the bar; may be absent

    // Arrival: busy until the body reaches its place; the name and bar show at the end.
    void OnCome();
    // Restored from the save: at its place at once, not busy.
    void AppearImmediately();
    // Departure: busy; the model is destroyed when it has gone.
    void OnLeave();
    // A bite: the body leans back, eats, and returns.
    void GetFood();
    void RefreshName();
    // The label with `value` in place of the full hunger, and the bar at value / degree.
    void RefreshProgree(float value);

    // A customer that needs help shows no hunger bar.
    bool IsHelp() const;

private:
    void ShowInfo(bool show);
    void SetBusy(bool busy);
    std::string LabelFor(float value) const;

    eng::TweenHandle effectTimer_;
};
