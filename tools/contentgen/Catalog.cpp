/*
 * Appends picture and sound jobs in call order; both kinds share one set of paths, so a sound
 * cannot reuse a picture's path.
 */
#include "Catalog.h"

namespace cg {

bool Catalog::Taken(const std::string& path) {
    // The test also claims the path, so it may run only once per job.
    return !paths_.insert(path).second;
}

void Catalog::Picture(const std::string& path, PictureSize size, DrawFn draw) {
    if (Taken(path)) return;
    pictures_.push_back({path, size, std::move(draw), {}});
}

void Catalog::PictureLike(const std::string& path, const std::string& like, PictureSize size, DrawFn draw) {
    if (Taken(path)) return;
    pictures_.push_back({path, size, std::move(draw), like});
}

void Catalog::Sound(const std::string& path, SynthFn make) {
    if (Taken(path)) return;
    sounds_.push_back({path, std::move(make)});
}

}  // namespace cg
