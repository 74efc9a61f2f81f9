/*
 * Checks that Base64 turns bytes into text and back without loss, and that text which is malformed
 * decodes to nullopt instead of to a partial result.
 */
#include <gtest/gtest.h>

#include "engine/core/Base64.h"

namespace {
using eng::Base64;

TEST(Base64, Rfc4648VectorsBothWays) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (auto [plain, text] : cases) {
        EXPECT_EQ(Base64::Encode(plain), text);
        EXPECT_EQ(Base64::Decode(text), plain);
    }
    std::string all;
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    EXPECT_EQ(Base64::Decode(Base64::Encode(all)), all);
    // The bits of fb ff split into 62, 63 and 60, which gives "+/8="; the URL-safe alphabet would
    // start with "-_".
    EXPECT_EQ(Base64::Encode("\xfb\xff").find_first_of("+/"), 0u) << "standard alphabet, not URL-safe";
}

TEST(Base64, MalformedTextIsRefused) {
    for (const char* text :
         {"Zg", "Zg=", "Z===", "=Zg=", "Zg==Zg==x", "Zm9v=", "Zg=a", "Zm-v", "Zm_v", "Zm9\x80"})
        EXPECT_EQ(Base64::Decode(text), std::nullopt) << text;
    // Line breaks are skipped, even between groups.
    EXPECT_EQ(Base64::Decode("Zm9v\r\nYmFy\n"), "foobar");
    EXPECT_EQ(Base64::Decode("Zg==Zg=="), std::nullopt) << "padding only at the very end";
}

}  // namespace
