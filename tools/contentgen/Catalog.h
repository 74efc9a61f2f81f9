#pragma once
// Everything the generator makes, as a list of outputs with the procedure that makes each one.
// Each picture is drawn on its own canvas with its own seeded generator, so outputs can be made
// in any order, in parallel, and come out the same.
#include <cairo.h>

#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "Rng.h"

namespace cg {

struct PictureSize {
    int width = 0, height = 0;
};

using DrawFn = std::function<void(cairo_t*, PictureSize, Rng&)>;
using SynthFn = std::function<std::vector<float>()>;  // mono samples at kSampleRate, -1..1

struct PictureJob {
    std::string path;  // resource path without extension, e.g. "Image/rod/yugan_1"
    PictureSize size;
    DrawFn draw;
    std::string seedPath;  // whose seeded generator it draws with; empty: its own path
};

struct SoundJob {
    std::string path;  // e.g. "Sound/Coin"
    SynthFn make;
};

class Catalog {
public:
    // A second output at a path already listed is ignored (the first one wins).
    void Picture(const std::string& path, PictureSize size, DrawFn draw);
    // The same drawing as `like` (drawn with its generator) at another size.
    void PictureLike(const std::string& path, const std::string& like, PictureSize size, DrawFn draw);
    void Sound(const std::string& path, SynthFn make);

    const std::vector<PictureJob>& Pictures() const { return pictures_; }
    const std::vector<SoundJob>& Sounds() const { return sounds_; }

private:
    bool Taken(const std::string& path);
    std::unordered_set<std::string> paths_;
    std::vector<PictureJob> pictures_;
    std::vector<SoundJob> sounds_;
};

}  // namespace cg
