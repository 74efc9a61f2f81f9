#include "engine/ui/Font.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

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
    TTF_Font* probe = TTF_OpenFontIndex(path.c_str(), 16, faceIndex);
    if (!probe) {
        Log::Errorf("font: cannot open {} face {}: {}", path, faceIndex, TTF_GetError());
        return nullptr;
    }
    TTF_CloseFont(probe);
    return std::shared_ptr<Font>(new Font(path, faceIndex));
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
    TTF_Font* ttf = TTF_OpenFontIndex(path_.c_str(), pixelSize, faceIndex_);
    if (!ttf) {
        Log::Errorf("font: cannot open {} at {} px: {}", path_, pixelSize, TTF_GetError());
        return nullptr;
    }
    TTF_SetFontStyle(ttf, (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0));
    TTF_SetFontHinting(ttf, TTF_HINTING_LIGHT);
    auto face = std::make_unique<FontFace>(ttf, pixelSize);
    FontFace* raw = face.get();
    faces_.emplace(key, std::move(face));
    return raw;
}

}  // namespace eng
