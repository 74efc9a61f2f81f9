#pragma once
// AES text encryption with a pass phrase: AES-128-ECB, PKCS#7 padding, Base64 text (no line
// breaks). No initialisation vector, so the same text and key always give the same output; the
// save files depend on that format.
#include <optional>
#include <string>

class Encryption {
public:
    // Base64 of the cipher text of `source`'s bytes; empty when `source` or `key` is empty.
    static std::string AESEncryption(const std::string& source, const std::string& key);
    // The plain text; empty when `source` or `key` is empty or the text cannot be decrypted (logged).
    static std::string AESDecryption(const std::string& source, const std::string& key);
    // As AESDecryption, but tells "cannot be decrypted" (nullopt: not Base64, wrong cipher length,
    // bad padding, empty key) apart from an empty plain text. Logs nothing.
    static std::optional<std::string> TryAESDecryption(const std::string& source, const std::string& key);
    // The 16 key bytes: the pass phrase cut to 16 bytes or padded on the right with "0".
    static std::string GetAesKey(const std::string& key);
};
