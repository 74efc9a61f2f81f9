/*
 * Turns resource paths into sprites, texts, raw bytes and sounds, with all state kept in one
 * process-wide Store behind S(). Sprites, texts and bytes are answered from a cache when they can
 * be; otherwise a load tries the mounted packages, then the roots on disk, then the pending
 * manifest, which can answer a path for a file still to come. Failed lookups are not remembered,
 * so a later call looks again, and sounds are not cached here. Changing the roots or packages
 * drops the caches, since a kept result may come from a place that no longer wins. The Store has
 * no lock.
 */
#include "engine/platform/Assets.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/platform/AssetPackage.h"

namespace eng {
namespace {
namespace fs = std::filesystem;
// Passed instead of null, because a null text makes ReadSpriteMeta look for a side file on disk.
// An empty object leaves the sprite defaults in place.
const std::string kNoMeta = "{}";  // a packaged picture without a side file

bool ReadFile(const std::string& file, std::string& out);
using Assets::PendingFile;
using PendingFiles = std::map<std::string, PendingFile, std::less<>>;
bool ParseManifest(const std::string& json, std::string& error, PendingFiles& out);

// The std::less<> comparators let a string_view be looked up without building a string first. The
// maps hold shared pointers, so emptying them does not take an asset away from a caller that still
// has it.
struct Store {
    // Order matters twice: the first root that has a file wins, and the last root is the one where
    // pending files are expected to land.
    std::vector<std::string> roots{TARNWICK_SOURCE_ASSETS, TARNWICK_GENERATED_ASSETS};
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites;
    std::map<std::string, std::shared_ptr<const TextAsset>, std::less<>> texts;
    std::map<std::string, std::shared_ptr<const std::vector<uint8_t>>, std::less<>> bytes;
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> madeSprites;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> madeTextures;
    std::vector<std::shared_ptr<const AssetPackage>> packages;  // last mounted first
    PendingFiles pending;  // path with extension → manifest entry
};

// Built on first use. ReadFile and ParseManifest run inside the initialiser, so neither may call
// S(): entering a static's initialisation again from within itself is undefined.
Store& S() {
    static Store s = [] {
        Store made;
#ifdef __EMSCRIPTEN__
        // The page's start package holds the manifest of what the later package brings.
        std::string text, error;
        // A missing later.json is silent and leaves nothing pending; only one that can be read but
        // not parsed is logged.
        if (ReadFile(std::string(TARNWICK_GENERATED_ASSETS) + "/later.json", text) &&
            !ParseManifest(text, error, made.pending))
            Log::Errorf("assets: later.json: {}", error);
#endif
        return made;
    }();
    return s;
}

// The lookup is not reused after make(), which may itself add to this cache. If make() stored the
// same key, emplace keeps that entry and this call still returns its own object.
template <typename T>
std::shared_ptr<T> Made(std::map<std::string, std::shared_ptr<T>, std::less<>>& cache, std::string_view key,
                        const std::function<std::shared_ptr<T>()>& make) {
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::shared_ptr<T> made = make();  // may load or make other assets
    if (made) cache.emplace(std::string(key), made);
    return made;
}

// Binary mode keeps the bytes exact. An empty file gives true and an empty string; when the file
// cannot be opened, `out` is left as it was.
bool ReadFile(const std::string& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

std::string LastSegment(std::string_view path) {
    size_t slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// The bytes of `path` + the first extension a mounted package holds; null when none does.
const std::string* FromPackages(std::string_view path, const std::vector<std::string_view>& extensions) {
    // Package order outranks extension order: with {".wav", ".ogg"}, an .ogg in the newest package
    // beats a .wav in an older one. The pointer leads into the package's own map, so use or copy
    // it before packages are unmounted. The path is not checked here.
    for (const auto& pkg : S().packages)
        for (std::string_view ext : extensions)
            if (const std::string* bytes = pkg->Find(std::string(path) + std::string(ext))) return bytes;
    return nullptr;
}

// Applies the optional side file of a sprite (text given, or read beside the picture); a bad
// one is logged and ignored.
SpriteDef ReadSpriteMeta(const std::string& pngFile, std::string name,
                         const std::string* packaged = nullptr) {
    SpriteDef def;
    def.name = std::move(name);
    // Takes off four characters, so the name must end in ".png": "Image/a.png" gives
    // "Image/a.sprite.json". With a packaged text the result only serves the log messages.
    std::string metaFile = pngFile.substr(0, pngFile.size() - 4) + ".sprite.json";
    std::string text;
    if (packaged)
        text = *packaged;
    else if (!ReadFile(metaFile, text))
        return def;
    // The false turns exceptions off; bad JSON comes back as a discarded value, tested next.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Warningf("assets: {} is not a JSON object; sprite defaults used", metaFile);
        return def;
    }
    // A missing key is silent, and a wrong count is logged and changes nothing. Within a
    // right-sized array, an element that is not a number keeps its default: "pivot": [0.2, "x"]
    // sets x to 0.2 and leaves y.
    auto nums = [&](const char* key, size_t n, float* out) {
        auto it = j.find(key);
        if (it == j.end()) return;
        if (!it->is_array() || it->size() != n) {
            Log::Warningf("assets: {}: \"{}\" needs {} numbers", metaFile, key, n);
            return;
        }
        for (size_t i = 0; i < n; ++i)
            if ((*it)[i].is_number()) out[i] = (*it)[i].get<float>();
    };
    float pivot[2] = {def.pivot.x, def.pivot.y};
    nums("pivot", 2, pivot);
    def.pivot = {pivot[0], pivot[1]};
    float border[4] = {0, 0, 0, 0};
    nums("border", 4, border);
    def.border = {border[0], border[1], border[2], border[3]};
    // The -1 sizes stay when the side file has no rect and mean the whole picture. Given numbers
    // are cut to whole pixels, so 10.9 becomes 10.
    float rect[4] = {0, 0, -1, -1};
    nums("rect", 4, rect);
    def.rect = {static_cast<int>(rect[0]), static_cast<int>(rect[1]), static_cast<int>(rect[2]),
                static_cast<int>(rect[3])};
    if (auto it = j.find("pixelsPerUnit"); it != j.end() && it->is_number())
        def.pixelsPerUnit = it->get<float>();
    return def;
}

// All or nothing: entries gather in a local map that is moved to `out` after the last one passes.
// Since `out` is cleared first, a failure leaves it empty rather than with its earlier contents.
bool ParseManifest(const std::string& json, std::string& error, PendingFiles& out) {
    out.clear();
    auto j = nlohmann::json::parse(json, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("files") || !j["files"].is_object()) {
        error = "not a JSON object with a \"files\" object";
        return false;
    }
    PendingFiles files;
    for (const auto& item : j["files"].items()) {
        const std::string& path = item.key();
        const nlohmann::json& e = item.value();
        // The order of the tests matters: indexing a const JSON value with a key it lacks is
        // undefined, so contains() must come before e[key].
        auto has = [&e](const char* key, bool (nlohmann::json::*kind)() const noexcept) {
            return e.is_object() && e.contains(key) && (e[key].*kind)();
        };
        // Whole numbers where the engine keeps whole numbers: no float conversion to trust.
        auto count = [&has](const char* key) { return has(key, &nlohmann::json::is_number_unsigned); };
        // Both -1 and 12.0 fail count, as the parser stores the first as signed and the second as
        // floating point. The path is checked because it is later joined to a root.
        if (!Assets::IsSafePath(path) || !count("bytes")) {
            error = "entry '" + path + "' needs a relative path and \"bytes\"";
            return false;
        }
        PendingFile f;
        f.bytes = e["bytes"].get<uint64_t>();
        // Width and height decide first, so an entry that has both is a picture even if it carries
        // sound fields too. With only one of them it must pass as a sound or be refused.
        if (count("width") && count("height")) {
            // The range is checked at 64 bits, before the cast to int; cast first, 4294967297
            // would turn into a width of 1.
            const uint64_t w = e["width"].get<uint64_t>(), h = e["height"].get<uint64_t>();
            if (w < 1 || h < 1 || w > 16384 || h > 16384) {
                error = "entry '" + path + "' has an impossible picture size";
                return false;
            }
            f.width = static_cast<int>(w);
            f.height = static_cast<int>(h);
        } else if (has("format", &nlohmann::json::is_string) && count("channels") && count("rate") &&
                   has("seconds", &nlohmann::json::is_number)) {
            static const std::pair<const char*, AudioFormat> formats[] = {
                {"wav", AudioFormat::Wav}, {"vorbis", AudioFormat::OggVorbis}, {"opus", AudioFormat::OggOpus}};
            const std::string name = e["format"].get<std::string>();
            // The comparison is exact, so "WAV" is refused.
            auto it = std::find_if(std::begin(formats), std::end(formats), [&](const auto& p) { return name == p.first; });
            if (it == std::end(formats)) {
                error = "entry '" + path + "' has an unknown sound format '" + name + "'";
                return false;
            }
            const uint64_t channels = e["channels"].get<uint64_t>(), rate = e["rate"].get<uint64_t>();
            const double seconds = e["seconds"].get<double>();
            // Written as a negated range so that a NaN, which fails every comparison, would be
            // refused as well.
            if (channels < 1 || channels > 255 || rate < 1 || rate > 1000000 || !(seconds >= 0 && seconds < 1e7)) {
                error = "entry '" + path + "' has an impossible sound header";
                return false;
            }
            f.sound = true;
            f.audio = {it->second, static_cast<int>(channels), static_cast<int>(rate), seconds};
        } else {
            error = "entry '" + path + "' is neither a picture (width, height) nor a sound (format, channels, rate, seconds)";
            return false;
        }
        files.emplace(path, f);
    }
    out = std::move(files);
    return true;
}
}  // namespace

namespace Assets {

bool SetPendingManifest(const std::string& json, std::string& error) {
    // The caches are left alone: a sprite loaded before this call stays as it is.
    return ParseManifest(json, error, S().pending);
}

void ClearPending() {
    S().pending.clear();
}

bool IsPending(std::string_view pathWithExtension) {
    return S().pending.count(pathWithExtension) > 0;
}

std::vector<std::string> PendingUnder(std::string_view folder) {
    std::vector<std::string> out;
    // The slash keeps "Sound" from matching "Sounds/a.wav". An empty folder gives the prefix "/",
    // which matches nothing, because manifest paths cannot start with a slash.
    const std::string prefix = std::string(folder) + "/";
    for (const auto& [path, f] : S().pending)
        if (path.compare(0, prefix.size(), prefix) == 0) out.push_back(path);
    return out;
}

int FilesArrived() {
    if (S().roots.empty()) return 0;
    std::error_code ec;
    // Looks in the last root, the same place Find points to for a pending file. With the error
    // code, a file system error counts as not arrived instead of throwing.
    std::erase_if(S().pending, [&](const auto& entry) {
        return fs::is_regular_file(S().roots.back() + "/" + entry.first, ec);
    });
    // The result adds up what textures and clips report, not the entries erased above. Audio
    // sources are told last, after the clips have been updated.
    const int arrived = Texture::FilesArrived() + AudioClip::FilesArrived();
    AudioSource::ClipsArrived();
    return arrived;
}

void SetRoots(std::vector<std::string> roots) {
    // Mounted packages and the pending set stay; pending files are from now on expected under the
    // new last root.
    S().roots = std::move(roots);
    ClearCache();
}

void ResetRoots() {
    SetRoots({TARNWICK_SOURCE_ASSETS, TARNWICK_GENERATED_ASSETS});
}

const std::vector<std::string>& Roots() {
    return S().roots;
}

bool IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
    // The colon test refuses drive letters such as "C:x".
    if (path.find('\\') != std::string_view::npos || path.find(':') != std::string_view::npos) return false;
    // A zero byte would end the path early once it reaches the system as a C string.
    if (path.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    // Tests whole segments: "a/../b" yields "a", then "..", and is refused, while "a/..b" passes.
    // The min turns "no more slashes" into the end of the path, after which start is size + 1 and
    // the loop ends.
    while (start <= path.size()) {
        size_t end = std::min(path.find('/', start), path.size());
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

std::string Find(std::string_view path, const std::vector<std::string_view>& extensions) {
    if (!IsSafePath(path)) {
        Log::Errorf("assets: refused resource path '{}'", path);
        return {};
    }
    std::error_code ec;
    // Root order outranks extension order: a .csv in the first root beats a .txt in the second.
    for (const std::string& root : S().roots)
        for (std::string_view ext : extensions) {
            std::string file = root + "/" + std::string(path) + std::string(ext);
            if (fs::is_regular_file(file, ec)) return file;
        }
    // Reached only when no root has a real file, so a file on disk hides a pending one. The path
    // answered here may not exist yet; LoadSprite and LoadAudio tell the cases apart with
    // PendingOf.
    if (!S().pending.empty() && !S().roots.empty())
        for (std::string_view ext : extensions)
            if (IsPending(std::string(path) + std::string(ext)))
                return S().roots.back() + "/" + std::string(path) + std::string(ext);
    return {};
}

namespace {
// The pending entry of a file Find answered; null when the file is there (or unknown).
const PendingFile* PendingOf(const std::string& file) {
    // The conditional makes a string copy, and the reference keeps that temporary alive to the end
    // of the function.
    const std::string& root = S().roots.empty() ? std::string() : S().roots.back();
    if (S().pending.empty() || file.compare(0, root.size() + 1, root + "/") != 0) return nullptr;
    std::error_code ec;
    if (fs::is_regular_file(file, ec)) return nullptr;
    // Strips the root to get the manifest key: with root "gen", "gen/Image/a.png" becomes
    // "Image/a.png". The returned pointer lasts until the entry is erased or the set replaced.
    auto it = S().pending.find(std::string_view(file).substr(root.size() + 1));
    return it == S().pending.end() ? nullptr : &it->second;
}
}  // namespace

std::shared_ptr<Sprite> LoadSprite(std::string_view path) {
    auto& cache = S().sprites;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    // Checked before the packages, since FromPackages does not check paths.
    if (!IsSafePath(path)) {
        Find(path, {});  // logs the refusal
        return nullptr;
    }
    if (const std::string* png = FromPackages(path, {".png"})) {
        auto tex = Texture::LoadMemory(png->data(), png->size(), std::string(path));
        if (!tex) return nullptr;
        // Looked up separately from the picture, so it may come from another mounted package. A
        // side file in the roots is not used for a packaged picture.
        const std::string* meta = FromPackages(path, {".sprite.json"});
        std::string name = std::string(path) + ".png";
        auto sprite =
            Sprite::Create(std::move(tex), ReadSpriteMeta(name, LastSegment(path), meta ? meta : &kNoMeta));
        cache.emplace(std::string(path), sprite);
        return sprite;
    }
    std::string file = Find(path, {".png"});
    if (file.empty()) return nullptr;
    const PendingFile* pending = PendingOf(file);
    auto tex = pending && !pending->sound ? Texture::LoadPending(file, pending->width, pending->height)
                                          : Texture::LoadFile(file);
    if (!tex) return nullptr;
    // For a pending picture the side file is read now, not on arrival, and the sprite is then
    // cached with those values.
    auto sprite = Sprite::Create(std::move(tex), ReadSpriteMeta(file, LastSegment(path)));
    cache.emplace(std::string(path), sprite);
    return sprite;
}

std::shared_ptr<const TextAsset> LoadText(std::string_view path) {
    auto& cache = S().texts;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    auto asset = std::make_shared<TextAsset>();
    asset->name = LastSegment(path);
    const std::vector<std::string_view> exts = {".txt", ".csv", ".bytes", ".json"};
    // An unsafe path skips the packages and falls through to Find, which logs the refusal.
    if (const std::string* packaged = IsSafePath(path) ? FromPackages(path, exts) : nullptr) {
        asset->bytes = *packaged;
        cache.emplace(std::string(path), asset);
        return asset;
    }
    std::string file = Find(path, exts);
    if (file.empty()) return nullptr;
    if (!ReadFile(file, asset->bytes)) {
        Log::Errorf("assets: cannot read {}", file);
        return nullptr;
    }
    cache.emplace(std::string(path), asset);
    return asset;
}

std::shared_ptr<const std::vector<uint8_t>> LoadBytes(std::string_view path) {
    auto& cache = S().bytes;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::string data;
    if (const std::string* packaged = IsSafePath(path) ? FromPackages(path, {"", ".bytes"}) : nullptr) {
        // Copied out, so the result does not depend on the package staying mounted.
        auto bytes = std::make_shared<const std::vector<uint8_t>>(packaged->begin(), packaged->end());
        cache.emplace(std::string(path), bytes);
        return bytes;
    }
    std::string file = Find(path, {"", ".bytes"});
    if (file.empty()) return nullptr;
    // A path answered for a file still pending fails to open here; nothing is cached, so a later
    // call tries again.
    if (!ReadFile(file, data)) {
        Log::Errorf("assets: cannot read {}", file);
        return nullptr;
    }
    auto bytes = std::make_shared<const std::vector<uint8_t>>(data.begin(), data.end());
    cache.emplace(std::string(path), bytes);
    return bytes;
}

std::string FindAudio(std::string_view path) {
    // May answer the path of a pending sound that is not on disk yet.
    return Find(path, {".wav", ".ogg"});
}

std::shared_ptr<AudioClip> LoadAudio(std::string_view path) {
    if (const std::string* packaged = IsSafePath(path) ? FromPackages(path, {".wav", ".ogg"}) : nullptr)
        return AudioClip::FromBytes(std::vector<uint8_t>(packaged->begin(), packaged->end()),
                                    LastSegment(path));
    std::string file = FindAudio(path);
    if (file.empty()) return nullptr;
    // A manifest entry that describes a picture is not used for a sound; the file is then opened
    // the normal way.
    if (const PendingFile* pending = PendingOf(file); pending && pending->sound)
        return AudioClip::LoadPending(file, pending->audio);
    return AudioClip::Load(file);
}

void MountPackage(std::shared_ptr<const AssetPackage> package) {
    if (!package) return;
    // Goes to the front because FromPackages searches from there, which makes the last mounted
    // package win.
    S().packages.insert(S().packages.begin(), std::move(package));
    ClearCache();
}

void UnmountPackages() {
    // With nothing mounted the caches are still right, so they are kept.
    if (S().packages.empty()) return;
    S().packages.clear();
    ClearCache();
}

std::shared_ptr<Sprite> MadeSprite(std::string_view key,
                                   const std::function<std::shared_ptr<Sprite>()>& make) {
    return Made(S().madeSprites, key, make);
}

std::shared_ptr<Texture> MadeTexture(std::string_view key,
                                     const std::function<std::shared_ptr<Texture>()>& make) {
    return Made(S().madeTextures, key, make);
}

// Made pictures go too, as they may be cut from loaded ones. Roots, packages and the pending set
// are not touched.
void ClearCache() {
    S().sprites.clear();
    S().texts.clear();
    S().bytes.clear();
    S().madeSprites.clear();
    S().madeTextures.clear();
}

}  // namespace Assets
}  // namespace eng
