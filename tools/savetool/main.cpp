// savetool: inspect and move save files with the game's own encryption.
//
//   savetool decrypt FILE          print the plain JSON of a save file
//   savetool encrypt FILE [OUT]    JSON in, save file out (to OUT, or stdout)
//   savetool show DIR              both kinds of record of a data folder, pretty-printed
//   savetool check DIR             report copies and backups that cannot be read
//
// It only reads unless asked to write OUT; it never sets files aside or repairs them.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "data/BuildSettings.h"
#include "data/Encryption.h"
#include "engine/platform/Files.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace {
// Hands back 2, the exit code for a wrong command line, so main can return it directly; the
// commands themselves use 1 for a failure.
int Usage() {
    std::fprintf(stderr,
                 "usage: savetool decrypt FILE | encrypt FILE [OUT] | show DIR | check DIR\n"
                 "The pass phrase is the build's (override with TARNWICK_SAVE_PASSPHRASE).\n");
    return 2;
}

// Outcome of reading one file. `why` is worded to follow the file name in a message, and `json`
// can be filled even when `ok` is false: text that decrypted but is not a JSON object is kept
// there for Decrypt to print.
struct Decoded {
    bool ok = false;
    std::string json;
    std::string why;
};

// Reads, decrypts and parses in that order, and stops at the first step that fails, so `why` names
// the step that went wrong.
Decoded DecodeFile(const std::string& path) {
    auto text = eng::Files::ReadAll(path);
    if (!text) return {false, {}, "cannot be read"};
    if (text->empty()) return {false, {}, "empty file"};
    auto plain = Encryption::TryAESDecryption(*text, BuildSettings::SavePassPhrase());
    if (!plain) return {false, {}, "cannot be decrypted (not Base64, wrong length or padding, or another pass phrase)"};
    // With exceptions off, bad JSON comes back as a discarded value. A valid array or number is
    // refused as well, since a record has to be an object.
    auto j = nlohmann::ordered_json::parse(*plain, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return {false, *plain, "decrypts but is not a JSON object"};
    return {true, *plain, {}};
}

// Picks files by prefix and ending: "gamedata_1.dt" is listed in both modes, "gamedata_1.dt.bak"
// only with `withBackups`, because it does not end in ".dt".
std::vector<fs::path> SaveFiles(const std::string& dir, bool withBackups) {
    std::vector<fs::path> out;
    std::error_code ec;
    // Given `ec`, a folder that cannot be opened yields an empty loop instead of an exception; the
    // message follows below and the caller gets an empty list.
    for (auto& e : fs::directory_iterator(dir, ec)) {
        if (!e.is_regular_file()) continue;
        std::string n = e.path().filename().string();
        bool save = n.ends_with(".dt") || (withBackups && n.ends_with(".dt.bak"));
        if (save && (n.starts_with("uniondata_") || n.starts_with("gamedata_"))) out.push_back(e.path());
    }
    if (ec) std::fprintf(stderr, "savetool: cannot list %s: %s\n", dir.c_str(), ec.message().c_str());
    // Directory iteration has no defined order, so sorting keeps the output the same from run to
    // run.
    std::sort(out.begin(), out.end());
    return out;
}

int Decrypt(const std::string& file) {
    Decoded d = DecodeFile(file);
    // Gives up only when there is no text to show. Decrypted text that is not an object is still
    // printed, but the exit code stays 1.
    if (!d.ok && d.json.empty()) {
        std::fprintf(stderr, "savetool: %s %s\n", file.c_str(), d.why.c_str());
        return 1;
    }
    std::cout << d.json << "\n";
    return d.ok ? 0 : 1;
}

// Applies the same object test as DecodeFile before encrypting. The JSON is written out again in
// compact form, so the input's spacing is lost while its key order is kept.
int Encrypt(const std::string& file, const std::string& out) {
    auto text = eng::Files::ReadAll(file);
    if (!text) {
        std::fprintf(stderr, "savetool: cannot read %s\n", file.c_str());
        return 1;
    }
    auto j = nlohmann::ordered_json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        std::fprintf(stderr, "savetool: %s is not a JSON object\n", file.c_str());
        return 1;
    }
    std::string cipher = Encryption::AESEncryption(j.dump(), BuildSettings::SavePassPhrase());
    if (out.empty()) {
        // No newline is added, so redirected output holds just the cipher text.
        std::cout << cipher;
        return 0;
    }
    if (!eng::Files::ReplaceAtomically(out, cipher)) {
        std::fprintf(stderr, "savetool: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}

// Leaves backups out and carries on past an unreadable file, printing its reason in place of the
// JSON. A folder without saves counts as a failure here.
int Show(const std::string& dir) {
    auto files = SaveFiles(dir, false);
    if (files.empty()) {
        std::fprintf(stderr, "savetool: no save files in %s\n", dir.c_str());
        return 1;
    }
    int bad = 0;
    for (auto& f : files) {
        Decoded d = DecodeFile(f.string());
        std::cout << "== " << f.filename().string() << "\n";
        // Parsing again without the no-throw flag is fine, as DecodeFile has already accepted this
        // same text.
        if (d.ok)
            std::cout << nlohmann::ordered_json::parse(d.json).dump(2) << "\n";
        else {
            std::cout << "(" << d.why << ")\n";
            ++bad;
        }
    }
    return bad ? 1 : 0;
}

// Names only the unreadable files, then prints totals: 5 files with 1 bad give "4 readable, 1
// unreadable" and exit code 1. Unlike Show, a folder without saves returns 0.
int Check(const std::string& dir) {
    int bad = 0, total = 0;
    for (auto& f : SaveFiles(dir, true)) {
        ++total;
        Decoded d = DecodeFile(f.string());
        if (!d.ok) {
            ++bad;
            std::cout << f.filename().string() << ": " << d.why << "\n";
        }
    }
    // Files set aside are listed for information and change neither the totals nor the exit code.
    std::error_code ec;
    for (auto& e : fs::directory_iterator(dir, ec))
        if (e.path().filename().string().find(".corrupt-") != std::string::npos)
            std::cout << e.path().filename().string() << ": set aside earlier\n";
    std::cout << total - bad << " readable, " << bad << " unreadable\n";
    return bad ? 1 : 0;
}
}  // namespace

int main(int argc, char** argv) {
    eng::Log::SetConsole(false);
    if (argc < 3) return Usage();
    std::string cmd = argv[1], arg = argv[2];
    if (cmd == "decrypt") return Decrypt(arg);
    // A missing OUT is passed as an empty string, which Encrypt takes to mean stdout.
    if (cmd == "encrypt") return Encrypt(arg, argc > 3 ? argv[3] : "");
    if (cmd == "show") return Show(arg);
    if (cmd == "check") return Check(arg);
    return Usage();
}
