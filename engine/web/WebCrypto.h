#pragma once
// Cryptography in the browser build through the page's audited JavaScript libraries (noble
// ciphers and hashes), loaded by the page before the game starts. Only in the browser build.
#include <optional>
#include <string>
#include <string_view>

namespace eng::web {

// AES-128-ECB with PKCS#7 padding over `input` with the 16-byte `key`; nullopt when the library
// refuses (for decryption: wrong length or padding) or is not loaded.
std::optional<std::string> Aes128Ecb(std::string_view input, std::string_view key, bool encrypt);

enum class DigestKind { Md5, Sha1, Sha256 };
// The raw digest bytes; nullopt when the library is not loaded.
std::optional<std::string> Digest(DigestKind kind, std::string_view data);

// A SHA-256 over bytes handed in pieces (large packages hashed a slice per frame). End gives the
// digest (empty when the library is not loaded) and frees the handle; every Begin needs an End.
void* Sha256Begin();
void Sha256Update(void* handle, std::string_view data);
std::string Sha256End(void* handle);

}  // namespace eng::web
