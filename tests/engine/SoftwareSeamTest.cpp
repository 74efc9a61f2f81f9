// Neighbouring quads that meet between two pixel centres leave no gap in the software renderer
// (it blits rectangles at whole pixels; 9-sliced panels are rows of such quads).
#include <gtest/gtest.h>

#include "engine/render/internal/DrawList.h"
#include "engine/render/OffscreenBackend.h"

using namespace eng;

TEST(SoftwareSeamTest, QuadsMeetingAtAFractionalEdgeLeaveNoGap) {
    OffscreenBackend backend(40, 8);
    ASSERT_TRUE(backend.ok());
    DrawList list;
    list.SetScreen(40, 8);
    list.SetClearColor(Color::Black());
    const float edges[] = {2.3f, 11.7f, 20.25f, 29.6f, 37.9f};
    for (int i = 0; i + 1 < 5; ++i) {
        const Vec2 c[4] = {{edges[i], 1}, {edges[i + 1], 1}, {edges[i + 1], 7}, {edges[i], 7}};
        list.AddQuad(nullptr, c, {0, 0}, {1, 1}, Color::White(), BlendMode::Alpha);
    }
    backend.Draw(list);
    for (int x = 3; x < 37; ++x) EXPECT_GT(backend.GetColor(x, 4).r, 0.9f) << "gap at x = " << x;
}
