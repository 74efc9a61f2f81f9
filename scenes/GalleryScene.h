#pragma once
// The engine's sample scene "gallery": world sprites, a tile map, the darkness layer with its
// clear circle around a swaying hook, trigger colliders that light up while they touch, every
// widget, the notice pop-up, a floating tip, the dialog, and Chinese and English text.
//
//   ./run.sh --scene gallery
//
// Laid out for the 1080 × 1920 reference screen; the camera shows 1 world unit per 100
// reference pixels. The timeline (game seconds): the loading cover fades out at once, the notice
// pops in at 0.2, the dialog opens at 0.8, a tip floats at 1.0, an activity tip at 4.2, and the busy overlay
// shows from 5.0 to 6.5.
namespace eng {
class World;
}

namespace Gallery {

constexpr char kSceneName[] = "gallery";
constexpr int kBuildIndex = 90;  // outside the game's own scenes and the engine samples (100…)
constexpr float kCameraHalfHeight = 9.6f;

// Texts shown, for tests that look for them.
constexpr char kDialogTitle[] = "提示";
constexpr char kDialogMessage[] = "删除所有存档?\nDelete all saves?";
constexpr char kTipText[] = "领取成功! Claimed!";

// Where the hook's clear circle starts, reference pixels from the bottom-left.
constexpr float kHookRefX = 810, kHookRefY = 330;

}  // namespace Gallery

void RegisterGalleryScene(eng::World& world);
