#include "engine/web/WebCrypto.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

// Both return a malloc'd buffer (length in *outLen) or null; the page sets up
// globalThis.tarnwickCrypto = { ecb, md5, sha1, sha256 } from the libraries.
EM_JS(void*, tw_aes_ecb, (const char* src, int len, const char* key, int encrypt, int* outLen), {
    const c = globalThis.tarnwickCrypto;
    if (!c) return 0;
    let out;
    try {
        const cipher = c.ecb(HEAPU8.slice(key, key + 16));
        const data = HEAPU8.slice(src, src + len);
        out = encrypt ? cipher.encrypt(data) : cipher.decrypt(data);
    } catch (e) {
        return 0;
    }
    const p = _malloc(out.length || 1);
    HEAPU8.set(out, p);
    HEAP32[outLen >> 2] = out.length;
    return p;
});

EM_JS(void*, tw_digest, (int kind, const char* src, int len, int* outLen), {
    const c = globalThis.tarnwickCrypto;
    if (!c) return 0;
    const f = [c.md5, c.sha1, c.sha256][kind];
    const out = f(HEAPU8.slice(src, src + len));
    const p = _malloc(out.length);
    HEAPU8.set(out, p);
    HEAP32[outLen >> 2] = out.length;
    return p;
});

namespace eng::web {
namespace {
std::optional<std::string> Take(void* p, int n) {
    if (!p) return std::nullopt;
    std::string s(static_cast<const char*>(p), static_cast<size_t>(n));
    std::free(p);
    return s;
}
}  // namespace

std::optional<std::string> Aes128Ecb(std::string_view input, std::string_view key, bool encrypt) {
    if (key.size() != 16) return std::nullopt;
    int n = 0;
    void* p = tw_aes_ecb(input.data(), static_cast<int>(input.size()), key.data(), encrypt ? 1 : 0, &n);
    return Take(p, n);
}

std::optional<std::string> Digest(DigestKind kind, std::string_view data) {
    int n = 0;
    void* p = tw_digest(static_cast<int>(kind), data.data(), static_cast<int>(data.size()), &n);
    return Take(p, n);
}

}  // namespace eng::web
