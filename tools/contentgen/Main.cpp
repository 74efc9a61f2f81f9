// contentgen: draws the game's pictures and synthesises its sounds into the generated assets
// folder. Deterministic: the same inputs give the same files on every run.
//
//   contentgen --out DIR [--tables DIR] [--stamp FILE] [--threads N] [--sheet FILE [--sheet-prefix P]]
//
// --tables is the source "csv" folder holding {area}/FishConfig.csv; areas without a table use a
// built-in fish list. --stamp is touched after a successful run (the build's dependency marker).
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "ActivityArt.h"
#include "AlbumArt.h"
#include "Catalog.h"
#include "ContactSheet.h"
#include "CustomerArt.h"
#include "FishCatalog.h"
#include "GearArt.h"
#include "Generator.h"
#include "ItemArt.h"
#include "MapArt.h"
#include "PeopleArt.h"
#include "SceneArt.h"
#include "SoundArt.h"
#include "UiArt.h"

namespace {

struct Options {
    std::filesystem::path out, tables, stamp, sheet;
    std::string sheetPrefix = "Image/fish/";
    int threads = 0;
};

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (i + 1 >= argc) return false;
        std::string value = argv[++i];
        if (arg == "--out") {
            o.out = value;
        } else if (arg == "--tables") {
            o.tables = value;
        } else if (arg == "--stamp") {
            o.stamp = value;
        } else if (arg == "--sheet") {
            o.sheet = value;
        } else if (arg == "--sheet-prefix") {
            o.sheetPrefix = value;
        } else if (arg == "--threads") {
            o.threads = std::atoi(value.c_str());
        } else {
            return false;
        }
    }
    return !o.out.empty();
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!Parse(argc, argv, opt)) {
        std::fprintf(stderr,
                     "usage: contentgen --out DIR [--tables DIR] [--stamp FILE] [--threads N] "
                     "[--sheet FILE [--sheet-prefix PREFIX]]\n");
        return 2;
    }
    auto start = std::chrono::steady_clock::now();
    std::vector<std::string> notes;
    cg::Catalog catalog;
    cg::AddFishPictures(catalog, opt.tables, notes);
    cg::AddPropPictures(catalog);
    cg::AddGearPictures(catalog);
    cg::AddPeoplePictures(catalog);
    cg::AddCustomerPictures(catalog, opt.tables, notes);
    cg::AddScenePictures(catalog);
    cg::AddUiPictures(catalog);
    cg::AddAlbumPictures(catalog);
    cg::AddMapPictures(catalog);
    cg::AddActivityPictures(catalog);
    cg::AddSounds(catalog);

    int threads = opt.threads > 0
                      ? opt.threads
                      : static_cast<int>(std::min(4u, std::max(1u, std::thread::hardware_concurrency())));
    cg::RunResult result = cg::Generate(catalog, opt.out, threads);
    // The word cards' text loads fonts; let cairo and fontconfig drop their caches before the
    // leak check at exit.
    cairo_debug_reset_static_data();
    FcFini();
    for (const std::string& n : notes) std::printf("contentgen: note: %s\n", n.c_str());
    for (const std::string& e : result.errors) std::fprintf(stderr, "contentgen: error: %s\n", e.c_str());
    if (!opt.sheet.empty()) {
        std::string error;
        if (!cg::WriteContactSheet(catalog, opt.out, opt.sheetPrefix, opt.sheet, error)) {
            std::fprintf(stderr, "contentgen: error: contact sheet: %s\n", error.c_str());
            result.errors.push_back(error);
        }
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("contentgen: %d pictures, %d sounds in %.2f s on %d threads\n", result.pictures,
                result.sounds, seconds, threads);
    if (!result.errors.empty()) return 1;
    if (!opt.stamp.empty()) {
        std::ofstream stamp(opt.stamp, std::ios::trunc);
        stamp << "ok\n";
    }
    return 0;
}
