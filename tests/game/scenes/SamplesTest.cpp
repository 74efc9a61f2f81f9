// Every engine sample, opened by name the way `--scene` opens it, run headless for a few seconds;
// each must leave its piece's mark (a body fell and the trigger fired, the tweens reached their
// ends, the cancelled routine never finished, the clip played, the map drew all its cells) and
// draw something besides its background, without an error in the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Tilemap.h"
#include "engine/samples/SampleAudio.h"
#include "engine/samples/SampleTweens.h"
#include "engine/samples/Samples.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "tests/harness/GameHarness.h"

using namespace eng;

namespace {

std::string LabelText(const char* name) {
    GameObject* go = GameObject::Find(name);
    Text* text = go ? go->GetComponent<Text>() : nullptr;
    return text ? text->text() : "(no label " + std::string(name) + ")";
}

Vec2 ScreenOf(Vec3 world) {
    return Camera::main()->WorldToScreenPoint(world).xy();
}

Color PixelAt(GameHarness& h, Vec3 world) {
    Vec2 p = ScreenOf(world);
    return h.Pixel(static_cast<int>(p.x), static_cast<int>(p.y));
}

bool Near(Color a, Color b, float tolerance = 0.08f) {
    return std::fabs(a.r - b.r) < tolerance && std::fabs(a.g - b.g) < tolerance && std::fabs(a.b - b.b) < tolerance;
}

// Share of a 12-pixel grid over the screen below the title that differs from the camera's
// background.
float DrawnShare(GameHarness& h) {
    h.Screenshot();
    Color background = Camera::main()->backgroundColor();
    int drawn = 0, all = 0;
    for (int y = 130; y < 960; y += 12)
        for (int x = 6; x < 540; x += 12, ++all)
            if (!Near(h.Pixel(x, y), background, 0.03f)) ++drawn;
    return static_cast<float>(drawn) / static_cast<float>(all);
}

struct SampleCase {
    const char* scene;
    int frames;  // stepped before `check`
    std::function<void(GameHarness&)> check;
};

const SampleCase kCases[] = {
    {"SampleSprites", 60,
     [](GameHarness&) {
         ASSERT_NE(GameObject::Find("hook"), nullptr);
         EXPECT_EQ(GameObject::Find("scales")->GetComponent<Tilemap>()->GetUsedTilesCount(), 48);
     }},
    {"SampleWidgets", 30,
     [](GameHarness&) {
         EXPECT_GT(RenderPipeline::Current().drawList().triangleCount(), 500u);
     }},
    {"SamplePhysics", 240,
     [](GameHarness& h) {
         // Dropped at y 3.5, it has rolled down the slope (its foot at -1.6) into the basin.
         EXPECT_LT(GameObject::Find("body0")->transform().position().y, -1.6f);
         EXPECT_TRUE(LabelText("TriggerLabel").ends_with(", 6 inside")) << LabelText("TriggerLabel");
         Color c = GameObject::Find("trigger")->GetComponent<SpriteRenderer>()->color();
         EXPECT_GT(c.g, c.r + 0.3f);  // green once a body is inside
         // A tap drops one more body under the finger, at the top.
         h.Tap(ScreenOf({0, 0, 0}));
         h.Step(2);
         GameObject* dropped = GameObject::Find("body6");
         ASSERT_NE(dropped, nullptr);
         EXPECT_NEAR(dropped->transform().position().x, 0, 0.05f);
     }},
    {"SampleTweens", 150,
     [](GameHarness& h) {
         h.Screenshot();
         for (const char* ease : {"Linear", "InOutSine", "OutBack", "OutBounce", "OutElastic"}) {
             SCOPED_TRACE(ease);
             // The dot has the ease's name; the label of the same name is on the canvas.
             GameObject* dot = nullptr;
             for (SpriteRenderer* sr : h.world().FindObjectsOfType<SpriteRenderer>())
                 if (sr->gameObject()->name() == ease) dot = sr->gameObject();
             ASSERT_NE(dot, nullptr);
             EXPECT_NEAR(dot->transform().position().x, samples::kTweenEndX, 1e-3f);
             EXPECT_FALSE(Tweens::IsTweening(&dot->transform()));
             Color c = PixelAt(h, dot->transform().position());
             EXPECT_GT(c.r, c.b + 0.4f);  // the orange dot is drawn at its end
         }
         EXPECT_EQ(LabelText("SequenceLabel"), "Sequence: done");
         Transform& pulse = GameObject::Find("pulse")->transform();
         EXPECT_TRUE(Tweens::IsTweening(&pulse));  // endless loops never complete
         EXPECT_GE(pulse.localScale().x, 1.0f);
         EXPECT_LE(pulse.localScale().x, 1.5f + 1e-3f);
     }},
    {"SampleRoutines", 240,
     [](GameHarness& h) {
         EXPECT_EQ(LabelText("CountdownLabel"), "Seconds: done after 1.5 s");
         EXPECT_TRUE(LabelText("UntilLabel").starts_with("Until: ball passed at 2.")) << LabelText("UntilLabel");
         // 4 s in: the cancelled routine's 3 s wait would have ended; its last step must not run.
         EXPECT_TRUE(LabelText("CancelLabel").starts_with("Cancelled at 1 s")) << LabelText("CancelLabel");
         h.Screenshot();
         EXPECT_GT(PixelAt(h, GameObject::Find("CountdownLamp")->transform().position()).g, 0.7f);
         Color cancelled = PixelAt(h, GameObject::Find("CancelLamp")->transform().position());
         EXPECT_GT(cancelled.r, cancelled.g + 0.3f);
     }},
    {"SampleAudio", 10,
     [](GameHarness& h) {
         EXPECT_EQ(LabelText("StateLabel"), "Source: stopped");
         Audio::ClearPlayedLog();
         h.TapOn(GameObject::Find("PlayButton"));
         h.Step(10);
         auto played = Audio::PlayedLog();
         ASSERT_EQ(played.size(), 1u);
         EXPECT_EQ(played[0].clip, samples::kSampleChime);
         EXPECT_FALSE(played[0].loop);
         EXPECT_TRUE(LabelText("StateLabel").starts_with("Source: playing")) << LabelText("StateLabel");
         h.Step(80);  // the chime is 1.2 s long
         EXPECT_EQ(LabelText("StateLabel"), "Source: stopped");
     }},
    {"SampleTilemap", 60,
     [](GameHarness& h) {
         auto* map = GameObject::Find("seabed")->GetComponent<Tilemap>();
         const int used = map->GetUsedTilesCount();
         EXPECT_GT(used, 48 * 2);
         // Every cell goes to the draw list, as one quad of its picture's texture.
         Texture* picture = map->GetTile({0, 0, 0})->sprite->texture().get();
         uint32_t indices = 0;
         for (const auto& cmd : RenderPipeline::Current().drawList().commands())
             if (cmd.texture.get() == picture) indices += cmd.indexCount;
         EXPECT_EQ(indices, 6u * used);
         float x = Camera::main()->transform().position().x;
         h.Step(30);
         EXPECT_GT(Camera::main()->transform().position().x, x + 0.05f);  // scrolling
         // The bottom rows show the bed, not the sea.
         h.Screenshot();
         Color bed = h.Pixel(270, 930), sea = Camera::main()->backgroundColor();
         EXPECT_FALSE(Near(bed, sea, 0.1f));
     }},
};

TEST(SamplesTest, EverySampleRunsAndLeavesItsPiecesMark) {
    for (const std::string& name : samples::SampleNames())
        EXPECT_TRUE(std::any_of(std::begin(kCases), std::end(kCases), [&](auto& c) { return name == c.scene; }))
            << name << " has no case here";
    for (const SampleCase& c : kCases) {
        SCOPED_TRACE(c.scene);
        GameHarness h;
        ASSERT_TRUE(h.Boot(c.scene));
        h.Step(c.frames);
        ASSERT_EQ(h.ActiveScene(), c.scene);
        c.check(h);
        EXPECT_GT(DrawnShare(h), 0.015f);
        for (const LogLine& line : h.log().Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
    }
}

TEST(SamplesTest, AnUnknownSceneNameIsRefusedWithTheKnownNames) {
    GameHarness h;
    EXPECT_FALSE(h.Boot("SamplePhysic"));
    ASSERT_TRUE(h.log().Contains("no scene named 'SamplePhysic'"));
    for (const std::string& name : samples::SampleNames()) EXPECT_TRUE(h.log().Contains(name)) << name;
    EXPECT_TRUE(h.log().Contains("gallery"));
}

}  // namespace
