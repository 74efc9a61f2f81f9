#include "data/ConfigRow.h"

#include <cmath>
#include <cstdlib>

// TEMPORARY until core/Common lands on main: then only the include stays.
#if __has_include("core/Common.h")
#include "core/Common.h"
#else
namespace Common {
inline float StringToFloat(const std::string& s) {
    if (s.empty()) return 0;
    char* end = nullptr;
    float v = std::strtof(s.c_str(), &end);
    while (end && (*end == ' ' || *end == '\t')) ++end;
    return (end && *end == 0) ? v : 0;
}
inline int StringToInt(const std::string& s) {
    float v = StringToFloat(s);
    return v == std::floor(v) ? static_cast<int>(v) : 0;
}
}  // namespace Common
#endif

namespace {
const std::string kEmpty;
}

const std::string& ConfigRow::Text(int i) const {
    if (i < 0 || i >= Size()) return kEmpty;
    return cells_[static_cast<size_t>(i)];
}

int ConfigRow::Int(int i) const {
    return Common::StringToInt(Text(i));
}

float ConfigRow::Float(int i) const {
    return Common::StringToFloat(Text(i));
}

int ConfigRow::Head(int i) const {
    const std::string& cell = Text(i);
    return Common::StringToInt(cell.substr(0, cell.find('_')));
}

std::vector<std::string> ConfigRow::Split(const std::string& text, const std::string& separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        if (at == std::string::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
}
