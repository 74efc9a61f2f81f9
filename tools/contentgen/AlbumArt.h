#pragma once
// The album's star reward boxes under "Image/ui/": a closed gift box and the same box opened
// with its lid thrown back and a glow rising out of it.
#include "Catalog.h"

namespace cg {

void AddAlbumPictures(Catalog& catalog);

}  // namespace cg
