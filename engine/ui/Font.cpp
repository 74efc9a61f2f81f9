/*
 * Loads a font file once and opens it at each requested size and style from the same bytes. Load
 * reads the file through Open and proves it usable by opening a first face; Default finds its path
 * with fontconfig and goes through Load too. Face keeps what it opened, keyed by size, bold and
 * italic, and all faces share one atlas. The bytes must stay in place as long as any face is open,
 * which fixes the order in the destructor.
 */
#include "engine/ui/Font.h"

#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"

namespace eng {
namespace {

// Tried once per process; a failure is remembered and not tried again.
bool EnsureTtf() {
    static bool ok = [] {
        if (TTF_WasInit() || TTF_Init() == 0) return true;
        Log::Errorf("font: TTF_Init failed: {}", TTF_GetError());
        return false;
    }();
    return ok;
}

// Lets family names match despite case and spacing: "WenQuanYi Micro Hei" becomes
// "wenquanyimicrohei".
std::string Folded(std::string_view s) {
    std::string out;
    for (char c : s)
        if (c != ' ') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

Font::~Font() {
    faces_.clear();  // the faces read the mapping until they close
    if (mapping_) munmap(mapping_, size_);
}

bool Font::Open() {
    int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd >= 0 && fstat(fd, &st) == 0 && st.st_size > 0) {
        size_ = static_cast<size_t>(st.st_size);
        void* m = mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd, 0);
        if (m != MAP_FAILED) mapping_ = m;
    }
    // The mapping stays valid after its descriptor is closed.
    if (fd >= 0) ::close(fd);
    if (mapping_) {
        bytes_ = static_cast<const uint8_t*>(mapping_);
        return true;
    }
    // Opened at the end, so tellg gives the size; a failed tellg returns -1 and is raised to 0. An
    // empty or unreadable file leaves the copy empty and Open returns false.
    std::ifstream in(path_, std::ios::binary | std::ios::ate);
    if (in) {
        copy_.resize(static_cast<size_t>(std::max<std::streamoff>(0, in.tellg())));
        in.seekg(0);
        if (!in.read(reinterpret_cast<char*>(copy_.data()), static_cast<std::streamsize>(copy_.size())))
            copy_.clear();
    }
    bytes_ = copy_.data();
    size_ = copy_.size();
    return !copy_.empty();
}

std::shared_ptr<Font> Font::Load(const std::string& path, int faceIndex) {
    if (!EnsureTtf()) return nullptr;
    auto font = std::shared_ptr<Font>(new Font(path, faceIndex));
    if (!font->Open()) {
        Log::Errorf("font: cannot read {}", path);
        return nullptr;
    }
    // The size only serves to test that the data is a font; the face stays cached.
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
        // Fontconfig offers its closest font even when the family is not installed, so the name is
        // compared. A font can carry several family names, and one match is enough.
        for (int k = 0; FcPatternGetString(match, FC_FAMILY, k, &name) == FcResultMatch; ++k)
            if (Folded(reinterpret_cast<const char*>(name)) == Folded(family)) sameFamily = true;
        if (sameFamily && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            // The string belongs to the match pattern, so it is copied before the pattern is
            // destroyed.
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
    // Clamped before the key is made, so requests for 300 and 256 share one face.
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    auto key = std::make_tuple(pixelSize, bold, italic);
    auto it = faces_.find(key);
    if (it != faces_.end()) return it->second.get();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes_, static_cast<int>(size_));
    // The 1 hands the stream to SDL_ttf, which closes it, also on failure. The stream reads the
    // font's bytes in place without copying them.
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
