#pragma once
// A font file (TrueType or a face of a collection) opened at the pixel sizes that labels ask for.
// The built-in default font is the system's WenQuanYi Micro Hei, which has both CJK and Latin
// glyphs; it is looked up with fontconfig and falls back to Debian's install path.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/ui/FontFace.h"

namespace eng {

class Font {
public:
    static constexpr const char* kDefaultFamily = "WenQuanYi Micro Hei";
    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    static constexpr int kMaxPixelSize = 256;

    // Opens the file to check it; null (and an error line) when it cannot be read as a font.
    static std::shared_ptr<Font> Load(const std::string& path, int faceIndex = 0);
    // The built-in default font, opened once; null when it is missing (logged once).
    static std::shared_ptr<Font> Default();
    // Asks fontconfig for a family; false when fontconfig offers only a different family.
    static bool FindSystemFont(std::string_view family, std::string& path, int& faceIndex);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& path() const { return path_; }
    int faceIndex() const { return faceIndex_; }
    // Sizes are clamped to 1 … kMaxPixelSize. Null only when the file stopped opening.
    FontFace* Face(int pixelSize, bool bold = false, bool italic = false);

private:
    Font(std::string path, int faceIndex) : path_(std::move(path)), faceIndex_(faceIndex) {}

    std::string path_;
    int faceIndex_;
    std::map<std::tuple<int, bool, bool>, std::unique_ptr<FontFace>> faces_;
};

}  // namespace eng
