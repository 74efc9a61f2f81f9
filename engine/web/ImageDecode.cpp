/*
 * Reads a whole picture file into memory and unpacks it with stb_image, whose implementation is
 * compiled in here with PNG support only. DecodeFile ends in DecodeMemory, and both leave `out`
 * untouched on failure.
 */
#include "engine/web/ImageDecode.h"

#include <emscripten/emscripten.h>

#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace eng::web {

bool DecodeMemory(const std::vector<uint8_t>& bytes, const std::string& name, int& w, int& h,
                  std::vector<uint8_t>& out) {
    int channels = 0;
    // The 4 asks for RGBA whatever the file holds; a picture without alpha comes back opaque.
    stbi_uc* px = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!px) {
        Log::Errorf("texture {}: cannot decode: {}", name, stbi_failure_reason());
        return false;
    }
    // `out` gets its own copy, so the decoder's buffer can be freed right after.
    out.assign(px, px + static_cast<size_t>(w) * h * 4);
    stbi_image_free(px);
    return true;
}

bool DecodeFile(const std::string& path, int& w, int& h, std::vector<uint8_t>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Errorf("texture {}: cannot load: no such file", path);
        return false;
    }
    // The page may list what is decoded (which pictures its start package needs).
    EM_ASM({ if (Module.onDecode) Module.onDecode(UTF8ToString($0)); }, path.c_str());
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return DecodeMemory(bytes, path, w, h, out);
}

}  // namespace eng::web
