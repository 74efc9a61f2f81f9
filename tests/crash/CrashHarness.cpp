// crash_harness: kills a saving child with SIGKILL at random moments and checks after each kill
// that the store reads back the last completed save or the one in progress: never older (lost),
// never below what an earlier check read (backwards), never unreadable, never fresh once something
// was saved; and that no temporary file outlives the next start.
//
//   crash_harness KILLS [STORE...]      stores: saves preferences (default: all)
//   CRASH_SEED=N                         the kill moments' seed (default: the time)
//
// Half the kills fall at a random moment of the child's life, half within 3 ms after it announced
// a save (when its temporary file is being written and renamed).
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spdlog/spdlog.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include "engine/platform/Files.h"
#include "tests/crash/CrashStores.h"

namespace {
struct Counts {
    int kills = 0, aimed = 0, lost = 0, backwards = 0, unreadable = 0, fresh = 0, staleTemps = 0;
    int64_t last = 0;
    bool Clean() const { return lost + backwards + unreadable + fresh + staleTemps == 0; }
};

int CountNames(const std::string& dir, bool (*match)(const std::string&)) {
    int n = 0;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (dirent* e = ::readdir(d)) n += match(e->d_name) ? 1 : 0;
        ::closedir(d);
    }
    return n;
}
bool IsTemp(const std::string& name) { return eng::Files::IsTemporaryName(name); }
bool IsSetAside(const std::string& name) { return name.find(".corrupt-") != std::string::npos; }

void WriteLine(int fd, const std::string& line) {
    std::string text = line + "\n";
    [[maybe_unused]] ssize_t n = ::write(fd, text.data(), text.size());
}

[[noreturn]] void RunChild(CrashStore& store, const std::string& dir, int out) {
    bool unreadable = false;
    int64_t value = store.Load(dir, unreadable).value_or(0);
    for (int i = 0; i < 1000000; ++i) {
        ++value;
        WriteLine(out, "saving " + std::to_string(value));
        if (!store.Save(dir, value)) {
            WriteLine(out, "failed");
            ::_exit(3);
        }
        WriteLine(out, "saved " + std::to_string(value));
    }
    ::_exit(0);
}

// Lines the child wrote: the highest announced and the highest completed save.
struct ChildReport {
    int64_t saving = 0, saved = 0;
    bool failed = false;
    std::string partial;
    void Feed(const char* data, ssize_t n) {
        partial.append(data, static_cast<size_t>(n));
        size_t nl;
        while ((nl = partial.find('\n')) != std::string::npos) {
            std::string line = partial.substr(0, nl);
            partial.erase(0, nl + 1);
            if (line.rfind("saving ", 0) == 0) saving = std::stoll(line.substr(7));
            else if (line.rfind("saved ", 0) == 0) saved = std::stoll(line.substr(6));
            else if (line == "failed") failed = true;
        }
    }
};

// Reads what is there within `waitMs`; true when something arrived.
bool Pump(int fd, ChildReport& report, int waitMs) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, waitMs) <= 0) return false;
    char buffer[4096];
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) return false;
    report.Feed(buffer, n);
    return true;
}

void OneKill(CrashStore& store, const std::string& dir, bool aimed, std::mt19937_64& rng, Counts& c) {
    int fds[2];
    if (::pipe(fds) != 0) std::abort();
    pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        RunChild(store, dir, fds[1]);
    }
    ::close(fds[1]);
    ChildReport report;
    using Clock = std::chrono::steady_clock;
    if (aimed) {
        // Wait for a save to be announced (after the first one, so it is not the load), then a
        // moment inside that save.
        auto give_up = Clock::now() + std::chrono::seconds(10);
        int64_t seen = -1;
        while (Clock::now() < give_up) {
            Pump(fds[0], report, 5);
            if (seen < 0 && report.saving > 0) seen = report.saving;
            if (seen >= 0 && report.saving > seen) break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 3000));
    } else {
        auto at = Clock::now() + std::chrono::microseconds(rng() % 30000);
        while (Clock::now() < at) Pump(fds[0], report, 1);
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    while (Pump(fds[0], report, 0)) {
    }
    ::close(fds[0]);
    ++c.kills;
    c.aimed += aimed ? 1 : 0;
    if (report.failed) ++c.unreadable;

    // The next start: stale temporary files go first, then the load.
    eng::Files::RemoveStaleTemporaries(dir);
    c.staleTemps += CountNames(dir, IsTemp);
    int asideBefore = CountNames(dir, IsSetAside);
    bool unreadable = false;
    std::optional<int64_t> loaded = store.Load(dir, unreadable);
    if (unreadable || CountNames(dir, IsSetAside) > asideBefore) ++c.unreadable;
    int64_t value = loaded.value_or(0);
    int64_t floor = std::max(report.saved, c.last);
    if (!loaded && floor > 0) ++c.fresh;
    else if (value < c.last) ++c.backwards;
    else if (value < report.saved) ++c.lost;
    else if (report.saving > 0 && value > report.saving) ++c.lost;  // a value never saved
    c.last = std::max(c.last, value);
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || std::atoi(argv[1]) <= 0) {
        std::fprintf(stderr, "usage: crash_harness KILLS [STORE...]\n");
        return 2;
    }
    spdlog::set_level(spdlog::level::err);
    const int kills = std::atoi(argv[1]);
    const char* seedText = std::getenv("CRASH_SEED");
    uint64_t seed = seedText ? std::strtoull(seedText, nullptr, 10)
                             : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    std::mt19937_64 rng(seed);
    bool clean = true;
    int ran = 0;
    for (auto& store : AllStores()) {
        bool wanted = argc == 2;
        for (int i = 2; i < argc; ++i) wanted |= store->Name() == argv[i];
        if (!wanted) continue;
        ++ran;
        char pattern[] = "/tmp/tarnwick-crash-XXXXXX";
        std::string dir = ::mkdtemp(pattern);
        Counts c;
        for (int k = 0; k < kills; ++k) OneKill(*store, dir, k % 2 == 1, rng, c);
        std::printf(
            "crash %s: %d kills (%d aimed at a save), %d lost, %d backwards, %d unreadable, %d fresh, %d stale "
            "temporary files; counter reached %lld (seed %llu)\n",
            store->Name().c_str(), c.kills, c.aimed, c.lost, c.backwards, c.unreadable, c.fresh, c.staleTemps,
            static_cast<long long>(c.last), static_cast<unsigned long long>(seed));
        std::fflush(stdout);
        if (!c.Clean() || c.last == 0) {
            clean = false;
            std::printf("crash %s: FAILED, the folder is kept: %s\n", store->Name().c_str(), dir.c_str());
        } else {
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        }
    }
    if (ran == 0) {
        std::fprintf(stderr, "crash_harness: no such store\n");
        return 2;
    }
    return clean ? 0 : 1;
}
