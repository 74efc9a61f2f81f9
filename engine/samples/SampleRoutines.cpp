#include "engine/samples/SampleRoutines.h"

#include <fmt/format.h>

#include "engine/render/SpriteRenderer.h"
#include "engine/samples/SampleKit.h"
#include "engine/time/Routine.h"
#include "engine/ui/Text.h"

namespace eng::samples {
namespace {

constexpr float kFlagX = 1.5f;

// A row: a lamp that shows the routine's state and a label that tells it.
struct Row {
    Ref<SpriteRenderer> lamp;
    Ref<Text> label;
    void Show(const std::string& text, Color color) const {
        if (lamp) lamp->SetColor(color);
        if (label) label->SetText(text);
    }
};

// Routines are member functions: their frame keeps `this`, and a routine started with
// StartCoroutine stops by itself when this object goes.
class RoutineDemo : public Component {
public:
    Row countdown, until, cancelled;
    Ref<SpriteRenderer> ball;
    RoutineHandle doomed;

    void Start() override {
        StartCoroutine(Countdown());
        StartCoroutine(WaitForBall());
        doomed = StartCoroutine(Doomed());
        // A delayed call is a routine too; giving it an owner stops it with this object.
        DelayedCall(1.0f, [this] {
            StopCoroutine(doomed);
            cancelled.Show("Cancelled at 1 s: its last step never ran", kSampleStopped);
        }, false, this);
    }

    void Update() override {
        if (!ball) return;
        Vec3 p = ball->transform().position();
        p.x = p.x > 4 ? -4 : p.x + 2.5f * Time::deltaTime();
        ball->transform().SetPosition(p);
    }

    Routine Countdown() {
        for (int left = 3; left > 0; --left) {
            countdown.Show(fmt::format("Seconds: {}…", left), kSampleWaiting);
            co_await Seconds{0.5f};  // game time: stops while the time scale is 0
        }
        countdown.Show("Seconds: done after 1.5 s", kSampleDone);
    }

    Routine WaitForBall() {
        until.Show("Until: waiting for the ball to pass the flag", kSampleWaiting);
        // The predicate is asked once a frame, after Update; the routine goes on in the frame it holds.
        co_await Until{[this] { return ball && ball->transform().position().x > kFlagX; }};
        until.Show(fmt::format("Until: ball passed at {:.1f} s", Time::time()), kSampleDone);
    }

    Routine Doomed() {
        cancelled.Show("Cancel: waiting 3 s…", kSampleWaiting);
        co_await Seconds{3};
        cancelled.Show("Cancel: finished (it should have been stopped)", kSampleDone);
    }
};

Row MakeRow(GameObject* canvas, const char* name, float y) {
    auto* lamp = GameObject::Create(fmt::format("{}Lamp", name))->AddComponent<SpriteRenderer>();
    lamp->SetSprite(DiscSprite(64, 80));
    lamp->transform().SetPosition({-3.7f, y, 0});
    // Left-aligned from beside the lamp, so the text does not jump about as it changes.
    return {lamp, SampleLabel(canvas, fmt::format("{}Label", name), "", {0.6f, y}, 36, {900, 70},
                              TextAnchor::MiddleLeft)};
}

}  // namespace

void BuildSampleRoutines(Scene&) {
    SampleCamera({0.14f, 0.22f, 0.3f, 1});
    GameObject* canvas = SampleCanvas("Routines", "Three routines: timed steps, a wait-until and a cancelled one");
    auto* demo = GameObject::Create("routines")->AddComponent<RoutineDemo>();
    demo->countdown = MakeRow(canvas, "Countdown", 3.5f);
    demo->until = MakeRow(canvas, "Until", 1.5f);
    demo->cancelled = MakeRow(canvas, "Cancel", -0.5f);

    auto* ball = GameObject::Create("ball")->AddComponent<SpriteRenderer>();
    ball->SetSprite(DiscSprite(64, 100));
    ball->SetColor({1, 0.75f, 0.3f, 1});
    ball->transform().SetPosition({-4, -3, 0});
    demo->ball = ball;
    auto* flag = GameObject::Create("flag")->AddComponent<SpriteRenderer>();
    flag->SetSprite(BoxSprite());
    flag->SetColor({0.9f, 0.35f, 0.3f, 1});
    flag->transform().SetPosition({kFlagX, -3, 0});
    flag->transform().SetLocalScale({0.08f, 1.4f, 1});
}

}  // namespace eng::samples
