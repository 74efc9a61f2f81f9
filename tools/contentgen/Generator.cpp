/*
 * Runs all jobs of a catalog on a small pool of threads, then brings the output folder in line
 * with the result. Workers take job numbers from a shared counter, and each job fills its own slot
 * in `entries`, so just the error list needs a lock. After the join, one thread sorts the entries,
 * removes stale files using the old manifest and writes the new one. Random numbers are seeded per
 * picture, so the thread count and the order of work don't change the art.
 */
#include "Generator.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "Canvas.h"
#include "Wav.h"

namespace cg {

namespace {

// Mixed into the seed of every picture, so a new value changes all art that uses its Rng.
constexpr uint64_t kSeed = 20240611;

struct Entry {
    std::string file, info;
};

// A missing manifest, as on a first run, gives an empty set, so nothing is removed. The sizes
// after the space are dropped: "a.png 256 256" gives "a.png".
std::set<std::string> ReadManifest(const std::filesystem::path& file) {
    std::set<std::string> names;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        std::string name = line.substr(0, line.find(' '));
        if (!name.empty()) names.insert(name);
    }
    return names;
}

// Only plain relative paths that an earlier manifest listed are ever removed.
void RemoveStale(const std::filesystem::path& out, const std::set<std::string>& before,
                 const std::vector<Entry>& now) {
    std::set<std::string> keep;
    for (const Entry& e : now) keep.insert(e.file);
    for (const std::string& name : before) {
        // front() needs a non-empty name, which ReadManifest ensures.
        if (keep.count(name) || name.find("..") != std::string::npos || name.front() == '/') continue;
        // With an error code, remove doesn't throw; a file that is gone or locked is passed over
        // silently.
        std::error_code ec;
        std::filesystem::remove(out / name, ec);
    }
}

}  // namespace

RunResult Generate(const Catalog& catalog, const std::filesystem::path& out, int threads) {
    const auto& pictures = catalog.Pictures();
    const auto& sounds = catalog.Sounds();
    size_t total = pictures.size() + sounds.size();
    // Sized before the threads start and not resized while they run, so writes to different slots
    // don't clash.
    std::vector<Entry> entries(total);
    std::vector<std::string> errors;
    std::mutex errorLock;
    std::atomic<size_t> next{0};
    // Biggest pictures first so the threads finish together.
    std::vector<size_t> order(total);
    for (size_t i = 0; i < total; ++i) order[i] = i;
    // Pixels for a picture; a sound counts as 4e6, as much as a 2000 x 2000 picture. Indices below
    // pictures.size() are pictures, the rest sounds.
    auto cost = [&](size_t i) {
        return i < pictures.size() ? static_cast<double>(pictures[i].size.width) * pictures[i].size.height
                                   : 4e6;
    };
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return cost(a) > cost(b); });

    auto work = [&]() {
        // next++ is atomic, so no two threads get the same n.
        for (size_t n = next++; n < total; n = next++) {
            size_t i = order[n];
            std::string error;
            if (i < pictures.size()) {
                const PictureJob& job = pictures[i];
                Canvas canvas(job.size.width, job.size.height);
                // Jobs that share a seedPath draw the same random sequence.
                Rng rng(kSeed ^ HashText(job.seedPath.empty() ? job.path : job.seedPath));
                cairo_save(canvas.Context());
                job.draw(canvas.Context(), job.size, rng);
                cairo_restore(canvas.Context());
                // Set even if drawing or saving fails, so RemoveStale keeps an older file of that
                // name.
                entries[i] = {job.path + ".png",
                              std::to_string(job.size.width) + " " + std::to_string(job.size.height)};
                // A cairo context keeps its first error, so one check after drawing is enough.
                if (cairo_status(canvas.Context()) != CAIRO_STATUS_SUCCESS) {
                    error = job.path + ": " + cairo_status_to_string(cairo_status(canvas.Context()));
                } else {
                    canvas.SavePng(out / entries[i].file, error);
                }
            } else {
                const SoundJob& job = sounds[i - pictures.size()];
                std::vector<float> samples = job.make();
                entries[i] = {job.path + ".wav", std::to_string(samples.size())};
                WriteWav(out / entries[i].file, samples, error);
            }
            if (!error.empty()) {
                std::lock_guard<std::mutex> lock(errorLock);
                errors.push_back(error);
            }
        }
    };
    std::vector<std::thread> pool;
    // The calling thread works too: 4 threads means 3 started here, and 0 or less leaves the
    // caller alone.
    for (int t = 1; t < std::max(1, threads); ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();

    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.file < b.file; });
    std::filesystem::path manifest = out / "manifest.txt";
    // The old manifest must be read before the next statement truncates it.
    RemoveStale(out, ReadManifest(manifest), entries);
    std::ofstream list(manifest, std::ios::binary | std::ios::trunc);
    for (const Entry& e : entries) list << e.file << ' ' << e.info << '\n';
    if (!list) errors.push_back("cannot write " + manifest.string());

    RunResult result;
    // These count jobs, failed ones included.
    result.pictures = static_cast<int>(pictures.size());
    result.sounds = static_cast<int>(sounds.size());
    result.errors = std::move(errors);
    // Threads add errors in varying order; sorting makes the log repeatable.
    std::sort(result.errors.begin(), result.errors.end());
    return result;
}

}  // namespace cg
