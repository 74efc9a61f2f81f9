#pragma once
// Pictures decoded in the browser build (stb_image, in place of SDL2_image): RGBA8 rows, top to
// bottom. False (logged) when the bytes are not a picture it reads.
#include <cstdint>
#include <string>
#include <vector>

namespace eng::web {

bool DecodeFile(const std::string& path, int& w, int& h, std::vector<uint8_t>& out);
bool DecodeMemory(const std::vector<uint8_t>& bytes, const std::string& name, int& w, int& h,
                  std::vector<uint8_t>& out);

}  // namespace eng::web
