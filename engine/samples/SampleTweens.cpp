/*
 * Lays out a row for each ease, a square for the sequence and two endless loops, then lets one
 * component start the replayable part. Play runs once from Start and again on every tap; it kills
 * what is running, puts the objects back and starts new tweens. The loops are started by the scene
 * builder and have targets of their own, so a replay leaves them alone. Dots and eases are matched
 * by index alone.
 */
#include "engine/samples/SampleTweens.h"

#include <vector>

#include "engine/platform/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/samples/SampleKit.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

namespace eng::samples {
namespace {

struct EaseRow {
    Ease ease;
    const char* name;
};
// Each entry gets its own label, rail and dot, 1.3 units below the last. Five rows end at y =
// -0.4; a sixth would land at -1.7, on top of the sequence label at -1.9.
constexpr EaseRow kEases[] = {
    {Ease::Linear, "Linear"},   {Ease::InOutSine, "InOutSine"},   {Ease::OutBack, "OutBack"},
    {Ease::OutBounce, "OutBounce"}, {Ease::OutElastic, "OutElastic"},
};
constexpr float kStartX = -1.2f;

SpriteRenderer* Dot(const char* name, Vec2 at, Color tint, float size = 0.6f) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition({at.x, at.y, 0});
    go->transform().SetLocalScale({size, size, 1});
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->SetSprite(DiscSprite(64, 64));
    sr->SetColor(tint);
    return sr;
}

class TweenDemo : public Component {
public:
    std::vector<Ref<SpriteRenderer>> dots;
    Ref<SpriteRenderer> square;
    Ref<Text> sequenceLabel;

    void Start() override { Play(); }
    void Update() override {
        if (Input::GetMouseButtonDown(0)) Play();
    }

    void Play() {
        // Killing by target first makes a replay start from a clean slate rather than fight the
        // tweens still running on the same transforms.
        for (size_t i = 0; i < dots.size(); ++i) {
            if (!dots[i]) continue;
            Transform& t = dots[i]->transform();
            Tweens::Kill(&t);
            // Only x goes back to the start; y is kept, as it is what holds the dot in its row.
            t.SetPosition({kStartX, t.position().y, 0});
            // The same move and length for every dot: only the ease differs.
            Tweens::MoveX(t, kTweenEndX, 1.5f).SetEase(kEases[i].ease).SetDelay(0.2f);
        }
        if (!square) return;
        // The key here is the renderer, not its transform as for the dots; it has to be the same
        // pointer that SetTarget gets below.
        Tweens::Kill(square.Get());
        Transform& t = square->transform();
        t.SetPosition({-2.5f, -3.2f, 0});
        t.SetLocalScale({0.8f, 0.8f, 1});
        // A killed sequence leaves the square wherever it was, so place, size and turn are all put
        // back before the new one starts.
        t.SetRotation(0);
        if (sequenceLabel) sequenceLabel->SetText("Sequence: playing");
        // The callback holds its own Ref instead of `this`, and checks it when it fires, 1.6 s in:
        // 0.8 + 0.3 + 0.2 + 0.3, the joined turn adding nothing.
        Ref<Text> label = sequenceLabel;
        // Items run one after another; Join runs with the item added before it.
        Tweens::Sequence()
            .Append(Tweens::MoveX(t, 2.5f, 0.8f).SetEase(Ease::InOutQuad))
            .Append(Tweens::Scale(t, 1.4f, 0.3f).SetEase(Ease::OutBack))
            .Join(Tweens::Rotate(t, 180, 0.3f, RotateMode::Beyond360))
            .AppendInterval(0.2f)
            .Append(Tweens::Scale(t, 0.8f, 0.3f))
            .AppendCallback([label] {
                if (label) label->SetText("Sequence: done");
            })
            .SetTarget(square.Get());  // so Kill(square) above also stops a sequence in flight
    }
};

}  // namespace

void BuildSampleTweens(Scene&) {
    SampleCamera({0.16f, 0.2f, 0.32f, 1});
    GameObject* canvas = SampleCanvas("Tweens", "One move under five eases, a sequence, two loops; tap to replay");
    auto* demo = GameObject::Create("tweens")->AddComponent<TweenDemo>();
    for (size_t i = 0; i < std::size(kEases); ++i) {
        float y = 4.8f - 1.3f * static_cast<float>(i);
        SampleLabel(canvas, kEases[i].name, kEases[i].name, {-3.0f, y}, 34, {300, 60});
        GameObject* rail = GameObject::Create("rail");  // the path, to judge overshoot against
        // The middle of -1.2 and 3.2 is x = 1, and the rail is scaled to 4.4, so its right end
        // marks where the dot should settle.
        rail->transform().SetPosition({(kStartX + kTweenEndX) / 2, y, 0});
        rail->transform().SetLocalScale({kTweenEndX - kStartX, 0.06f, 1});
        rail->AddComponent<SpriteRenderer>()->SetSprite(BoxSprite());
        rail->GetComponent<SpriteRenderer>()->SetColor({1, 1, 1, 0.25f});
        SpriteRenderer* dot = Dot(kEases[i].name, {kStartX, y}, {1, 0.75f, 0.3f, 1});
        dot->SetSortingOrder(1);
        // Pushed in the order of kEases, since Play pairs dots[i] with kEases[i].
        demo->dots.push_back(dot);
    }

    auto* square = GameObject::Create("sequence")->AddComponent<SpriteRenderer>();
    square->SetSprite(BoxSprite());
    square->SetColor({0.5f, 0.8f, 1, 1});
    demo->square = square;
    demo->sequenceLabel = SampleLabel(canvas, "SequenceLabel", "", {0, -1.9f}, 36);

    // Endless loops: -1 runs; Yoyo plays every other run backwards, Restart jumps back.
    SpriteRenderer* pulse = Dot("pulse", {-1.5f, -5.6f}, {0.9f, 0.5f, 0.9f, 1}, 1);
    Tweens::Scale(pulse->transform(), 1.5f, 0.6f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    auto* spin = GameObject::Create("spin")->AddComponent<SpriteRenderer>();
    spin->SetSprite(BoxSprite());
    spin->SetColor({0.35f, 0.85f, 0.45f, 1});
    spin->transform().SetPosition({1.5f, -5.6f, 0});
    // A full turn ends where it began, so the restart cannot be seen; any ease but Linear would
    // show as a change of pace every 2 s.
    Tweens::Rotate(spin->transform(), 360, 2, RotateMode::Beyond360).SetEase(Ease::Linear).SetLoops(-1);
    SampleLabel(canvas, "LoopLabel", "Loops: yoyo pulse, restarting spin", {0, -4.3f}, 36);
}

}  // namespace eng::samples
