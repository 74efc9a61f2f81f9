#include "engine/ui/Font.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include "engine/Log.h"

namespace eng {
namespace {

bool EnsureTtf() {
    static bool ok = [] {
        if (TTF_WasInit() || TTF_Init() == 0) return true;
        Log::Errorf("font: TTF_Init failed: {}", TTF_GetError());
        return false;
    }();
    return ok;
}

std::string Folded(std::string_view s) {
    std::string out;
    for (char c : s)
        if (c != ' ') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path, int faceIndex) {
    if (!EnsureTtf()) return nullptr;
    std::vector<uint8_t> data;
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (in) {
        data.resize(static_cast<size_t>(std::max<std::streamoff>(0, in.tellg())));
        in.seekg(0);
        if (!in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size())))
            data.clear();
    }
    if (data.empty()) {
        Log::Errorf("font: cannot read {}", path);
        return nullptr;
    }
    auto font = std::shared_ptr<Font>(new Font(path, faceIndex, std::move(data)));
    if (!font->Face(16)) return nullptr;  // logged
    return font;
}

bool Font::FindSystemFont(std::string_view family, std::string& path, int& faceIndex) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return false;
    bool found = false;
    std::string fam(family);
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(fam.c_str()));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
        FcChar8* file = nullptr;
        int index = 0;
        bool sameFamily = false;
        FcChar8* name = nullptr;
        for (int k = 0; FcPatternGetString(match, FC_FAMILY, k, &name) == FcResultMatch; ++k)
            if (Folded(reinterpret_cast<const char*>(name)) == Folded(family)) sameFamily = true;
        if (sameFamily && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            path = reinterpret_cast<const char*>(file);
            faceIndex = index;
            found = true;
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return found;
}

std::shared_ptr<Font> Font::Default() {
    static std::shared_ptr<Font> font = [] {
        std::string path;
        int index = 0;
        if (!FindSystemFont(kDefaultFamily, path, index) || !std::filesystem::exists(path)) {
            path = kDefaultPath;
            index = 0;
        }
        auto f = Load(path, index);
        if (!f)
            Log::Errorf("font: the default font {} is missing (install fonts-wqy-microhei)", kDefaultFamily);
        return f;
    }();
    return font;
}

FontFace* Font::Face(int pixelSize, bool bold, bool italic) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    auto key = std::make_tuple(pixelSize, bold, italic);
    auto it = faces_.find(key);
    if (it != faces_.end()) return it->second.get();
    SDL_RWops* rw = SDL_RWFromConstMem(data_.data(), static_cast<int>(data_.size()));
    TTF_Font* ttf = rw ? TTF_OpenFontIndexRW(rw, 1, pixelSize, faceIndex_) : nullptr;
    if (!ttf) {
        Log::Errorf("font: cannot open {} at {} px: {}", path_, pixelSize, TTF_GetError());
        return nullptr;
    }
    TTF_SetFontStyle(ttf, (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0));
    TTF_SetFontHinting(ttf, TTF_HINTING_LIGHT);
    auto face = std::make_unique<FontFace>(ttf, pixelSize, atlas_);
    FontFace* raw = face.get();
    faces_.emplace(key, std::move(face));
    return raw;
}

}  // namespace eng
