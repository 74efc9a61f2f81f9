#pragma once
// Shop icons of the six gear lines, eight models each, from plain wood and iron up to gold,
// jade, ruby and amethyst: "Image/rod/yugan_{n}", "Image/hook/yugou_{n}",
// "Image/hookMat/cailiao_{n}", "Image/knife/dao_{n}", "Image/sinker/yuzhui_{n}",
// "Image/light/zhaomin_{n}". The scene's hooks and knives reuse the same drawings.
#include "Catalog.h"

namespace cg {

constexpr int kGearModels = 8;

void AddGearPictures(Catalog& catalog);

// Drawn into a unit box (the caller scales); `model` 1..8.
void DrawHook(cairo_t* cr, int model, double lw);
void DrawKnife(cairo_t* cr, int model, double lw);

}  // namespace cg
