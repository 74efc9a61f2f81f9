/*
 * Bridges C++ to the page's JavaScript crypto object. Input bytes are copied out of the heap for
 * the library, and a result comes back in a malloc'd block, which Take turns into a string and
 * frees. A null block means failure and becomes nullopt, or an empty string from Sha256End. A
 * running hash goes through Begin, its Updates in byte order, then End.
 */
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
        // slice copies, so the library works on its own bytes and not on a view of the C++ heap.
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

// `kind` indexes the array of functions, whose order must match DigestKind: 0 is Md5, 1 Sha1, 2
// Sha256.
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

// Running hashes live in tarnwickCrypto.running under a number handed to C++ as the handle.
EM_JS(int, tw_sha256_begin, (), {
    const c = globalThis.tarnwickCrypto;
    if (!c) return 0;
    c.running = c.running || new Map();
    c.nextRunning = (c.nextRunning || 0) + 1;
    c.running.set(c.nextRunning, c.sha256.create());
    return c.nextRunning;
});

EM_JS(void, tw_sha256_update, (int handle, const char* src, int len), {
    const h = globalThis.tarnwickCrypto.running.get(handle);
    if (h) h.update(HEAPU8.slice(src, src + len));
});

// The entry leaves the map before the digest is taken, so a second end with the same handle finds
// nothing and returns null.
EM_JS(void*, tw_sha256_end, (int handle, int* outLen), {
    const c = globalThis.tarnwickCrypto;
    const h = c.running.get(handle);
    c.running.delete(handle);
    if (!h) return 0;
    const out = h.digest();
    const p = _malloc(out.length);
    HEAPU8.set(out, p);
    HEAP32[outLen >> 2] = out.length;
    return p;
});

namespace eng::web {
namespace {
// Takes ownership of p. An empty result is still a string, not nullopt, which is why tw_aes_ecb
// allocates at least one byte: malloc(0) may return null.
std::optional<std::string> Take(void* p, int n) {
    if (!p) return std::nullopt;
    std::string s(static_cast<const char*>(p), static_cast<size_t>(n));
    std::free(p);
    return s;
}
}  // namespace

std::optional<std::string> Aes128Ecb(std::string_view input, std::string_view key, bool encrypt) {
    // The JavaScript side reads 16 key bytes whatever the size, so a shorter key would be read
    // past its end.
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

// Handles are the library's numbers (from 1); 0 means it was not loaded.
void* Sha256Begin() {
    return reinterpret_cast<void*>(static_cast<intptr_t>(tw_sha256_begin()));
}

void Sha256Update(void* handle, std::string_view data) {
    if (handle) tw_sha256_update(static_cast<int>(reinterpret_cast<intptr_t>(handle)), data.data(), static_cast<int>(data.size()));
}

std::string Sha256End(void* handle) {
    if (!handle) return {};
    int n = 0;
    void* p = tw_sha256_end(static_cast<int>(reinterpret_cast<intptr_t>(handle)), &n);
    return Take(p, n).value_or("");
}

}  // namespace eng::web
