#pragma once
// A font file (TrueType or a face of a collection) opened at the pixel sizes that labels ask for.
// The built-in default font is the system's WenQuanYi Micro Hei, which has both CJK and Latin
// glyphs; it is looked up with fontconfig and falls back to Debian's install path.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/ui/FontFace.h"

namespace eng {

class Font {
public:
    static constexpr const char* kDefaultFamily = "WenQuanYi Micro Hei";
    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    static constexpr int kMaxPixelSize = 256;

    // Reads the file and checks it opens; null (and an error line) when it is not a font.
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
    // Sizes are clamped to 1 … kMaxPixelSize. Null only when the data does not open at that size.
    FontFace* Face(int pixelSize, bool bold = false, bool italic = false);

private:
    Font(std::string path, int faceIndex) : path_(std::move(path)), faceIndex_(faceIndex) {}
    // Maps the file (read into memory where it cannot be mapped); false when it cannot be read.
    bool Open();

    std::string path_;
    int faceIndex_;
    // The file, mapped once; every size opens from it. Mapped, only the parts a face reads (a
    // CJK font's tables for the glyphs shown) take memory, and the system may drop them again.
    const uint8_t* bytes_ = nullptr;
    size_t size_ = 0;
    void* mapping_ = nullptr;
    std::vector<uint8_t> copy_;
    GlyphAtlas atlas_;
    std::map<std::tuple<int, bool, bool>, std::unique_ptr<FontFace>> faces_;
};

}  // namespace eng
