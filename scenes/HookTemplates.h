#pragma once
// The hook templates, built in code: "prefab/hook/hook_{id}" for every hook model id of the hook
// table. Each is a kinematic body with a circular trigger on the layer "Hook", the hook picture
// "Image/scene/hook_{id}", a trail, a two-point line, the probe point "RayPoint" ahead of the tip
// and an audio source for the reel sound.
#include <string>

namespace HookTemplates {
std::string Path(int id);
// Registers a template for each hook id of the loaded hook table (at least model 1).
void RegisterAll();
void Register(int id);
}  // namespace HookTemplates
