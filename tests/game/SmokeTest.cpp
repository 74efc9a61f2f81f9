/*
 * Checks that the game reports the version text "0.1.0".
 */
#include <gtest/gtest.h>
#include "core/Version.h"
TEST(GameSmoke, Version) { EXPECT_STREQ(GameVersion::Text(), "0.1.0"); }
