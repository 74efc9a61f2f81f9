/*
 * Encrypts text to Base64 and back with a key derived from a pass phrase. Both directions pass
 * through GetAesKey and RunCipher, which the build takes from the web layer under Emscripten and
 * from OpenSSL elsewhere. Encryption wraps the raw cipher bytes in Base64 last, so decryption must
 * unwrap them first.
 */
#include "data/Encryption.h"

#ifdef __EMSCRIPTEN__
#include "engine/web/WebCrypto.h"
#else
#include <openssl/evp.h>
#endif

#include <limits>
#include <memory>

#include "engine/core/Base64.h"
#include "engine/core/Log.h"

namespace {
constexpr size_t kKeySize = 16;

#ifdef __EMSCRIPTEN__
std::optional<std::string> RunCipher(const std::string& input, const std::string& key, bool encrypt) {
    return eng::web::Aes128Ecb(input, key, encrypt);
}
#else

struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

// AES-128-ECB with PKCS#7 padding; nullopt when OpenSSL refuses (for decryption: wrong length or
// padding).
std::optional<std::string> RunCipher(const std::string& input, const std::string& key, bool encrypt) {
    // OpenSSL takes the length as an int, and the output can be up to 16 bytes longer than the
    // input.
    if (input.size() > static_cast<size_t>(std::numeric_limits<int>::max() - 16)) return std::nullopt;
    CipherContext ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return std::nullopt;
    auto keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    // ECB uses no initialisation vector, hence the null pointer after the key.
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_128_ecb(), nullptr, keyBytes, nullptr, encrypt ? 1 : 0) != 1)
        return std::nullopt;
    std::string out(input.size() + 16, '\0');
    auto outBytes = reinterpret_cast<unsigned char*>(out.data());
    int written = 0, last = 0;
    if (EVP_CipherUpdate(ctx.get(), outBytes, &written, reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1)
        return std::nullopt;
    // Final writes the padded last block behind what Update wrote. Encrypting 20 bytes gives 16
    // from Update and 16 here, so out is cut from 36 to 32.
    if (EVP_CipherFinal_ex(ctx.get(), outBytes + written, &last) != 1) return std::nullopt;
    out.resize(static_cast<size_t>(written + last));
    return out;
}
#endif
}  // namespace

std::string Encryption::GetAesKey(const std::string& key) {
    std::string k = key.substr(0, kKeySize);
    // Short phrases are filled with the character 0, not with zero bytes: abc becomes abc and
    // thirteen 0 characters.
    k.resize(kKeySize, '0');
    return k;
}

std::string Encryption::AESEncryption(const std::string& source, const std::string& key) {
    if (source.empty() || key.empty()) return "";
    auto cipher = RunCipher(source, GetAesKey(key), true);
    if (!cipher) {
        eng::Log::Error("AES encryption failed");
        return "";
    }
    return eng::Base64::Encode(*cipher);
}

std::optional<std::string> Encryption::TryAESDecryption(const std::string& source, const std::string& key) {
    if (key.empty()) return std::nullopt;
    // Mirrors AESEncryption, which turns an empty text into an empty string without running the
    // cipher.
    if (source.empty()) return std::string();
    auto cipher = eng::Base64::Decode(source);
    if (!cipher) return std::nullopt;
    return RunCipher(*cipher, GetAesKey(key), false);
}

std::string Encryption::AESDecryption(const std::string& source, const std::string& key) {
    if (source.empty() || key.empty()) return "";
    auto plain = TryAESDecryption(source, key);
    if (!plain) {
        eng::Log::Error("AES decryption failed: the text is not Base64 or has a wrong length or padding");
        return "";
    }
    return *plain;
}
