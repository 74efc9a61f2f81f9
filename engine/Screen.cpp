#include "engine/Screen.h"

#include <algorithm>

namespace eng::Screen {
namespace {
// Portrait phone proportions until a backend says otherwise.
int g_width = 540;
int g_height = 960;
}  // namespace

int width() {
    return g_width;
}
int height() {
    return g_height;
}
void SetSize(int width, int height) {
    g_width = std::max(1, width);
    g_height = std::max(1, height);
}

}  // namespace eng::Screen
