#pragma once
// Runs a catalog into the output folder: draws and writes every picture and sound on a few
// threads, writes "manifest.txt" (one line per file: path, then width and height for pictures,
// sample count for sounds) and removes files an earlier run listed that are no longer made.
#include <filesystem>
#include <string>
#include <vector>

#include "Catalog.h"

namespace cg {

struct RunResult {
    int pictures = 0, sounds = 0;
    std::vector<std::string> errors;
};

RunResult Generate(const Catalog& catalog, const std::filesystem::path& out, int threads);

}  // namespace cg
