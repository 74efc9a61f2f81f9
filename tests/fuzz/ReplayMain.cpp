// Runs a fuzz target's entry point over files, without libFuzzer: every seed and every kept finding
// of the target is replayed on each test run, so a fixed fault stays fixed. One program holds every
// target (the build renames each target's entry points after it), so the test build links once.
//
//   fuzz_replay NAME DIR_OR_FILE...     NAME as in fuzz/targets.txt
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// FuzzReplayTargets.inc (generated from fuzz/targets.txt) lists FUZZ_TARGET(name) once per target.
#define FUZZ_TARGET(name)                                                         \
    extern "C" int FuzzReplay_##name(const uint8_t* data, size_t size);          \
    extern "C" __attribute__((weak)) int FuzzReplayInit_##name(int* argc, char*** argv);
#include "FuzzReplayTargets.inc"
#undef FUZZ_TARGET

namespace {

struct Target {
    const char* name;
    int (*run)(const uint8_t*, size_t);
    int (*init)(int*, char***);
};

const Target kTargets[] = {
#define FUZZ_TARGET(name) {#name, FuzzReplay_##name, FuzzReplayInit_##name},
#include "FuzzReplayTargets.inc"
#undef FUZZ_TARGET
};

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    const Target* target = nullptr;
    if (argc >= 2) {
        for (const auto& t : kTargets)
            if (std::strcmp(t.name, argv[1]) == 0) target = &t;
    }
    if (!target) {
        std::fprintf(stderr, "usage: fuzz_replay NAME DIR_OR_FILE...; NAME is one of:");
        for (const auto& t : kTargets) std::fprintf(stderr, " %s", t.name);
        std::fprintf(stderr, "\n");
        return 2;
    }
    // The target sees its inputs as if it were called alone.
    argv[1] = argv[0];
    --argc;
    ++argv;
    if (target->init) target->init(&argc, &argv);
    std::vector<fs::path> files;
    for (int i = 1; i < argc; ++i) {
        std::error_code ec;
        if (fs::is_directory(argv[i], ec)) {
            for (auto& e : fs::directory_iterator(argv[i]))
                if (e.is_regular_file() && e.path().filename() != "README.md") files.push_back(e.path());
        } else if (fs::is_regular_file(argv[i], ec)) {
            files.emplace_back(argv[i]);
        }
    }
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        std::ifstream in(f, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::fprintf(stderr, "replaying %s\n", f.c_str());
        target->run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
    std::printf("replayed %zu inputs\n", files.size());
    return 0;
}
