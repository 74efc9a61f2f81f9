#include <gtest/gtest.h>

#include "data/Encryption.h"
#include "engine/core/Log.h"

namespace {

// Expected texts were made with the OpenSSL command line, independently of this code:
//   printf '%s' "$PLAIN" | openssl enc -aes-128-ecb -K "$(printf '%s' "$KEY16" | xxd -p)" | base64 -w0
// where KEY16 is the pass phrase padded with "0" to 16 characters.
struct KnownAnswer {
    const char* plain;
    const char* passPhrase;
    const char* base64;
};
const KnownAnswer kKnownAnswers[] = {
    {R"({"gameId":"tarnwick","openId":"local","maps":[{"id":0,"maxDepth":12}]})", "qmvb-58@tur",
     "vFAruzTgfCBM12fdmhjK//"
     "tZMMf2IZCy5U9fNFeqkh09KIqCvTTmAECNlcXV7cUUPJpeq3qkgO5mGKlhUNbIvwbDdmTDoPKaJph+d7Cprk4="},
    // 16 bytes: a whole extra block of padding, 32 cipher bytes, 44 characters.
    {"0123456789abcdef", "qmvb-58@tur", "Ox2fL/b3TA4Fy2QCoT921KgxkfIuVMrjn2/iJadCgY8="},
    {R"({"a":"鱼"})", "qmvb-58@tur", "Bso0/VUTr0UzcL+t7xzfUA=="},
    // Longer pass phrases keep their first 16 characters.
    {"hello", "abcdefghijklmnopqrst", "CAX/zDb/Vdu/063a7fE+qQ=="},
};

TEST(Encryption, MatchesOpenSslCommandLineAndRoundTrips) {
    for (const KnownAnswer& k : kKnownAnswers) {
        std::string cipher = Encryption::AESEncryption(k.plain, k.passPhrase);
        EXPECT_EQ(cipher, k.base64) << k.plain;
        EXPECT_EQ(Encryption::AESEncryption(k.plain, k.passPhrase), cipher)
            << "no random initialisation vector";
        EXPECT_EQ(Encryption::AESDecryption(k.base64, k.passPhrase), k.plain);
    }
    std::string allBytes;
    for (int i = 0; i < 1000; ++i) allBytes += static_cast<char>(i * 7);
    EXPECT_EQ(Encryption::AESDecryption(Encryption::AESEncryption(allBytes, "k"), "k"), allBytes);
}

TEST(Encryption, KeyIsThePassPhrasePaddedWithZerosOrCutTo16) {
    EXPECT_EQ(Encryption::GetAesKey("qmvb-58@tur"), "qmvb-58@tur00000");
    EXPECT_EQ(Encryption::GetAesKey("0123456789abcdef"), "0123456789abcdef");
    EXPECT_EQ(Encryption::GetAesKey("0123456789abcdefXYZ"), "0123456789abcdef");
    EXPECT_EQ(Encryption::GetAesKey("a"), "a000000000000000");
}

TEST(Encryption, EmptyInputGivesEmptyText) {
    EXPECT_EQ(Encryption::AESEncryption("", "qmvb-58@tur"), "");
    EXPECT_EQ(Encryption::AESEncryption("data", ""), "");
    EXPECT_EQ(Encryption::AESDecryption("", "qmvb-58@tur"), "");
    EXPECT_EQ(Encryption::AESDecryption("Bso0/VUTr0UzcL+t7xzfUA==", ""), "");
    EXPECT_EQ(Encryption::TryAESDecryption("", "qmvb-58@tur"), "");
}

TEST(Encryption, UndecryptableTextIsReportedNotReturned) {
    const char* cases[] = {
        "not base64!",
        "QUJD",                      // 3 bytes: not a whole block
        "Bso0/VUTr0UzcL+t7xzfUA",    // missing padding
        "Bso0/VUTr0UzcL+t7xzf",      // 15 bytes
        "vgfrrKF7ZIyE6aEGqgJfYg==",  // one block whose last byte is not a padding length
        "Ox2fL/b3TA4Fy2QCoT921KgxkfIuVMrjn2/iJadCgY8=Ox2f",  // text after the padding
    };
    for (const char* text : cases) {
        EXPECT_EQ(Encryption::TryAESDecryption(text, "qmvb-58@tur"), std::nullopt) << text;
        eng::LogCapture log;
        EXPECT_EQ(Encryption::AESDecryption(text, "qmvb-58@tur"), "") << text;
        EXPECT_TRUE(log.Contains("AES decryption failed")) << text;
    }
    // With a wrong key the padding check fails (checked with openssl enc -d: "bad decrypt").
    EXPECT_EQ(Encryption::TryAESDecryption(kKnownAnswers[0].base64, "abcdefghijklmnop"), std::nullopt);
}

TEST(Encryption, DecodingSkipsLineBreaksOfAHandEditedFile) {
    EXPECT_EQ(Encryption::AESDecryption("Bso0/VUTr0Uz\ncL+t7xzfUA==\r\n", "qmvb-58@tur"), R"({"a":"鱼"})");
}

}  // namespace
