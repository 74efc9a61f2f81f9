#pragma once
// Interface pictures under "Image/ui/": panels with a soft shadow, buttons (warm main action,
// secondary, disabled, round), tabs, the progress bar and depth gauge, the coin and bait
// counters, a banner, and the icon set "Image/ui/icon_{name}".
#include "Catalog.h"

namespace cg {

void AddUiPictures(Catalog& catalog);

// Icons are drawn into a unit box.
void DrawIcon(cairo_t* cr, const char* name, double lw);
extern const char* const kIconNames[15];

}  // namespace cg
