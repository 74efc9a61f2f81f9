// Saving both player records: the full path (AES + Base64 + atomic replace with backup, no fsync)
// against raw OpenSSL encryption and one plain write of the same bytes per record. The budget is
// at most 2 ms for both records and at most 3x the raw path; SaveOverhead runs both sides
// alternately in one loop so machine noise cancels, and reports the ratio.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "TempDir.h"
#include "data/DataCenter.h"
#include "data/FileStorageBackend.h"
#include "engine/core/Log.h"

namespace {
using json = nlohmann::json;
constexpr const char* kPassPhrase = "bench-phrase";

// A per-area record late in a session: a full bag, meat, album and activity state (~4 KB).
json AreaRecord() {
    json fish = json::array(), meat = json::array(), albums = json::array(), counts = json::array();
    for (int i = 0; i < 60; ++i) fish.push_back({{"id", 10001 + i % 23}, {"value", 0}, {"h", 0}});
    for (int i = 0; i < 40; ++i) meat.push_back({{"id", 10001 + i % 17}, {"value", 60 + i}, {"h", 0}});
    for (int i = 0; i < 45; ++i) albums.push_back(10001 + i);
    for (int i = 0; i < 12; ++i) counts.push_back(i % 4);
    return {{"gameId", "tarnwick"},
            {"openId", "local"},
            {"timestamp", 0},
            {"dayTime", "2024/6/1"},
            {"bagMaxTime", ""},
            {"bagCapacity", 60},
            {"baitTime", "2024/6/1"},
            {"baitAds", 2},
            {"money", 1234567},
            {"bait", 17},
            {"maxDepth", 412},
            {"knifeLevel", 12},
            {"hookLevel", 14},
            {"rodLevel", 15},
            {"matLevel", 9},
            {"sinkerLevel", 7},
            {"lightLevel", 8},
            {"custId", 23},
            {"custHunger", 140},
            {"customerMaxIndex", 24},
            {"shipId", -1},
            {"roleId", -1},
            {"unscaledFishes", fish},
            {"scaledFishes", meat},
            {"prefect", albums},
            {"albums", albums},
            {"roles", json::array()},
            {"ships", json::array()},
            {"starBoxs", {1, 2, 3, 4, 5, 6}},
            {"special", {{"shgs", 3}, {"dragon", false}}},
            {"buff", {{"roleBf", 52}, {"shipBf", 30}}},
            {"weekData", {{"weekTime", "2024/5/27"}, {"weekMoney", 98765}, {"weekScale", 4321}}},
            {"duanWu", {{"yz", 12}, {"mi", 30}, {"sz", 7}, {"counts", counts}, {"zika", {1, 2, 3, 5, 8}}}},
            {"longMen", {{"cnob", 88}, {"used", 40}, {"cache", 0}, {"progress", 3}, {"finished", false}}}};
}

// The shared record with many areas, roles and ships (~1 KB).
json UnionRecord() {
    json maps = json::array(), roles = json::array(), ships = json::array();
    for (int i = 0; i < 24; ++i) maps.push_back({{"id", i}, {"maxDepth", 100 + 37 * i}});
    for (int i = 0; i < 40; ++i) roles.push_back(i);
    for (int i = 0; i < 40; ++i) ships.push_back(i);
    return {{"gameId", "tarnwick"}, {"openId", "local"}, {"maps", maps},  {"shipId", 7},
            {"roleId", 11},         {"roles", roles},    {"ships", ships}};
}

struct Fixture {
    Fixture()
        : areaText(AreaRecord().dump()),
          unionText(UnionRecord().dump()),
          folder(dir.Path()),
          prefs(folder),
          center(prefs, MakeBackend(folder), kPassPhrase) {
        prefs.SetSyncOnSave(false);
        eng::Log::SetConsole(false);
    }
    static std::unique_ptr<StorageBackend> MakeBackend(const std::string& folder) {
        auto backend = std::make_unique<FileStorageBackend>(folder);
        backend->SetSync(false);
        return backend;
    }

    // What one record save costs in the game, minus making the JSON text.
    void SaveFull() {
        center.SaveFileData("gamedata_local.dt", areaText, true);
        center.SavePreferences();
        center.SaveFileData("uniondata_local.dt", unionText, true);
        center.SavePreferences();
    }

    void SaveRaw() {
        RawEncryptAndWrite(areaText, folder + "/raw_gamedata.dt");
        RawEncryptAndWrite(unionText, folder + "/raw_uniondata.dt");
    }

    void RawEncryptAndWrite(const std::string& plain, const std::string& path) {
        static const unsigned char key[16] = {'b', 'e', 'n', 'c', 'h', '-', 'p', 'h',
                                              'r', 'a', 's', 'e', '0', '0', '0', '0'};
        EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
        EVP_EncryptInit_ex(ctx, EVP_aes_128_ecb(), nullptr, key, nullptr);
        cipher.resize(plain.size() + 16);
        int n = 0, last = 0;
        auto out = reinterpret_cast<unsigned char*>(cipher.data());
        EVP_EncryptUpdate(ctx, out, &n, reinterpret_cast<const unsigned char*>(plain.data()),
                          static_cast<int>(plain.size()));
        EVP_EncryptFinal_ex(ctx, out + n, &last);
        EVP_CIPHER_CTX_free(ctx);
        cipher.resize(static_cast<size_t>(n + last));
        if (FILE* f = std::fopen(path.c_str(), "wb")) {
            std::fwrite(cipher.data(), 1, cipher.size(), f);
            std::fclose(f);
        }
    }

    std::string areaText, unionText, cipher;
    TempDir dir;  // removed after the storage that writes into it
    std::string folder;
    eng::Preferences prefs;
    DataCenter center;
};

void SetSizes(benchmark::State& state, const Fixture& f) {
    state.counters["area_bytes"] = static_cast<double>(f.areaText.size());
    state.counters["union_bytes"] = static_cast<double>(f.unionText.size());
}

void BM_SaveBothRecords_Full(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) f.SaveFull();
    SetSizes(state, f);
}
BENCHMARK(BM_SaveBothRecords_Full)->Unit(benchmark::kMicrosecond);

// The same with the JSON text made from the record each time, as GameData does.
void BM_SaveBothRecords_FullWithJson(benchmark::State& state) {
    Fixture f;
    json area = AreaRecord(), shared = UnionRecord();
    for (auto _ : state) {
        f.areaText = area.dump();
        f.unionText = shared.dump();
        f.SaveFull();
    }
    SetSizes(state, f);
}
BENCHMARK(BM_SaveBothRecords_FullWithJson)->Unit(benchmark::kMicrosecond);

// For information: the game's default, with fsync of each file and its folder.
void BM_SaveBothRecords_FullDurable(benchmark::State& state) {
    Fixture f;
    auto backend = std::make_unique<FileStorageBackend>(f.folder);
    f.center.SetBackend(std::move(backend));
    for (auto _ : state) f.SaveFull();
    SetSizes(state, f);
}
BENCHMARK(BM_SaveBothRecords_FullDurable)->Unit(benchmark::kMicrosecond);

void BM_SaveBothRecords_RawOpenSsl(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) f.SaveRaw();
    SetSizes(state, f);
}
BENCHMARK(BM_SaveBothRecords_RawOpenSsl)->Unit(benchmark::kMicrosecond);

// Both sides alternately in one loop; "ratio" is full ÷ raw over the whole run.
void BM_SaveOverhead(benchmark::State& state) {
    using clock = std::chrono::steady_clock;
    Fixture f;
    clock::duration full{}, raw{};
    for (auto _ : state) {
        auto t0 = clock::now();
        f.SaveFull();
        auto t1 = clock::now();
        f.SaveRaw();
        auto t2 = clock::now();
        full += t1 - t0;
        raw += t2 - t1;
    }
    double n = static_cast<double>(state.iterations());
    state.counters["full_us"] = std::chrono::duration<double, std::micro>(full).count() / n;
    state.counters["raw_us"] = std::chrono::duration<double, std::micro>(raw).count() / n;
    state.counters["ratio"] = std::chrono::duration<double>(full) / std::chrono::duration<double>(raw);
}
BENCHMARK(BM_SaveOverhead)->Unit(benchmark::kMicrosecond);

}  // namespace
