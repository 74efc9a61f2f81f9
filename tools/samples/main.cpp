// Runs one engine sample scene in a window (or headless with the usual App options).
//   samples SampleWidgets
//   samples SampleWidgets --headless --frames 60 --screenshot widgets.png
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cstdio>

#include "engine/platform/App.h"
#include "engine/core/Log.h"
#include "engine/samples/Samples.h"

int main(int argc, char** argv) {
    eng::AppOptions options;
    std::vector<std::string> rest;
    if (!eng::AppOptions::FromArgs(argc, argv, options, rest)) return 2;
    eng::World world;
    eng::samples::RegisterSamples(world);
    std::string name = rest.empty() ? "SampleWidgets" : rest.front();
    if (!world.HasScene(name)) {
        std::fprintf(stderr, "unknown sample '%s'; the samples are: %s\n", name.c_str(),
                     fmt::format("{}", fmt::join(eng::samples::SampleNames(), ", ")).c_str());
        return 2;
    }
    world.LoadScene(name);
    return eng::App::Run(options);
}
