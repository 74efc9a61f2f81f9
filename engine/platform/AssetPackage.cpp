/*
 * Packs named files into one byte string and reads such a string back into a path-to-bytes map.
 * The layout is a 12-byte header (magic, version, entry count), an index of kind, path and size
 * per entry, the data of the entries in index order, and a 32-byte SHA-256 of everything before
 * it. Reading goes through the loader, which hashes a slice per Step so that a caller can spread
 * the work. Once the sum matches, Finish parses the index, copies the entries out and publishes
 * the package.
 */
#include "engine/platform/AssetPackage.h"

#ifdef __EMSCRIPTEN__
#include "engine/web/WebCrypto.h"
#else
#include <openssl/evp.h>
#endif

#include <algorithm>
#include <cstring>

namespace eng {
namespace {
constexpr char kMagic[4] = {'T', 'W', 'P', 'K'};
constexpr uint32_t kVersion = 1;
constexpr size_t kHash = 32;

// Little-endian whatever the host: 0x0102 in 2 bytes is written as 02 01.
void PutU(std::string& out, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Bounded reader over the package; a read that does not fit returns false and leaves the position
// where it was.
class Cursor {
public:
    Cursor(const std::string& s, size_t end) : s_(s), end_(end) {}
    bool U(uint64_t& v, int bytes) {
        // at_ stays at or below end_, so the subtraction cannot wrap, whereas at_ + n could for a
        // huge n taken from the file.
        if (end_ - at_ < static_cast<size_t>(bytes)) return false;
        v = 0;
        for (int i = 0; i < bytes; ++i) v |= static_cast<uint64_t>(static_cast<unsigned char>(s_[at_ + i])) << (8 * i);
        at_ += bytes;
        return true;
    }
    bool Bytes(size_t n, std::string& out) {
        if (end_ - at_ < n) return false;
        out.assign(s_, at_, n);
        at_ += n;
        return true;
    }
    size_t at() const { return at_; }
    size_t left() const { return end_ - at_; }

private:
    const std::string& s_;
    size_t end_;
    size_t at_ = 0;
};

#ifdef __EMSCRIPTEN__
std::string Sha256(const std::string& bytes, size_t n) {
    return web::Digest(web::DigestKind::Sha256, std::string_view(bytes.data(), n)).value_or("");
}
#else
// Digest of the first n bytes, as 32 raw bytes rather than hex text.
std::string Sha256(const std::string& bytes, size_t n) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_Digest(bytes.data(), n, digest, &len, EVP_sha256(), nullptr);
    return std::string(reinterpret_cast<char*>(digest), len);
}
#endif

// Reads the index and the entries of a package whose checksum already matched.
bool Parse(const std::string& bytes, const AssetPackageLimits& limits, AssetPackage::Files& out, std::string& error) {
    // The cursor ends before the checksum, so neither the index nor the data can run into it.
    Cursor c(bytes, bytes.size() - kHash);
    std::string magic;
    uint64_t version = 0, count = 0;
    // The comma expression sets the error and then yields false.
    if (!c.Bytes(4, magic) || std::memcmp(magic.data(), kMagic, 4) != 0) return error = "not an asset package", false;
    if (!c.U(version, 4) || version != kVersion) return error = "unknown package version", false;
    if (!c.U(count, 4)) return error = "truncated index", false;
    if (count > limits.maxEntries) return error = "too many entries", false;
    std::vector<std::pair<std::string, uint64_t>> index;
    uint64_t total = 0;
    for (uint64_t i = 0; i < count; ++i) {
        uint64_t kind = 0, pathLen = 0, size = 0;
        std::string path;
        if (!c.U(kind, 1) || !c.U(pathLen, 2) || !c.Bytes(pathLen, path) || !c.U(size, 8))
            return error = "truncated index", false;
        if (kind != 0) return error = "entry " + std::to_string(i) + " is not a plain file (link or special)", false;
        if (!AssetPackage::IsEntryPath(path)) return error = "entry " + std::to_string(i) + " leaves the package", false;
        if (size > limits.maxEntryBytes) return error = "entry " + std::to_string(i) + " is too large", false;
        total += size;
        index.emplace_back(std::move(path), size);
    }
    // What follows the index must be exactly the data: sizes 10 and 20 need 30 bytes left. Missing
    // or trailing bytes are refused before any data is copied.
    if (total != c.left()) return error = "entry sizes do not match the package length", false;
    for (auto& [path, size] : index) {
        std::string data;
        c.Bytes(static_cast<size_t>(size), data);
        if (!out.emplace(std::move(path), std::move(data)).second) return error = "duplicate entry", false;
    }
    return true;
}
}  // namespace

bool AssetPackage::IsEntryPath(const std::string& path) {
    if (path.empty() || path.size() > 1024 || path.front() == '/') return false;
    // The explicit length 3 keeps the NUL in the set; a plain literal would end before it.
    if (path.find_first_of(std::string("\\:\0", 3)) != std::string::npos) return false;
    size_t start = 0;
    // `<=` gives a trailing slash one more, empty segment: "a/" yields "a" and then "", and is
    // refused, as "a//b" is.
    while (start <= path.size()) {
        size_t end = std::min(path.find('/', start), path.size());
        std::string_view seg(path.data() + start, end - start);
        if (seg.empty() || seg == "." || seg == "..") return false;
        start = end + 1;
    }
    return true;
}

// The pointer refers into files_, so it must not outlive the package.
const std::string* AssetPackage::Find(const std::string& path) const {
    auto it = files_.find(path);
    return it == files_.end() ? nullptr : &it->second;
}

// Paths are written unchecked; Read refuses the result if one fails IsEntryPath or occurs twice.
std::string AssetPackage::Write(const std::vector<std::pair<std::string, std::string>>& files) {
    std::string out(kMagic, 4);
    PutU(out, kVersion, 4);
    PutU(out, files.size(), 4);
    for (const auto& [path, data] : files) {
        PutU(out, 0, 1);
        PutU(out, path.size(), 2);
        out += path;
        PutU(out, data.size(), 8);
    }
    for (const auto& [path, data] : files) out += data;
    out += Sha256(out, out.size());
    return out;
}

std::optional<AssetPackage> AssetPackage::Read(std::string bytes, const AssetPackageLimits& limits, std::string& error) {
    AssetPackageLoader loader(std::move(bytes), limits);
    // The first Step takes the whole body and finishes; for a package the constructor refused, it
    // returns false at once.
    while (loader.Step(SIZE_MAX)) {
    }
    if (loader.failed()) {
        error = loader.error();
        return std::nullopt;
    }
    return *loader.TakePackage();
}

AssetPackageLoader::AssetPackageLoader(std::string bytes, AssetPackageLimits limits)
    : bytes_(std::move(bytes)), limits_(limits) {
    // The size checks come first because later code subtracts kHash from the size. The smallest
    // package accepted here has 12 + 32 = 44 bytes.
    if (bytes_.size() > limits_.maxTotalBytes) {
        error_ = "package larger than " + std::to_string(limits_.maxTotalBytes) + " bytes";
    } else if (bytes_.size() < 12 + kHash) {
        error_ = "not an asset package";
    } else {
#ifdef __EMSCRIPTEN__
        ctx_ = web::Sha256Begin();
#else
        auto* ctx = EVP_MD_CTX_new();
        EVP_DigestInit_ex(ctx, EVP_sha256(), nullptr);
        ctx_ = ctx;
#endif
        return;
    }
    // A refused package counts as finished, so Step never touches a hash context for it.
    done_ = true;
}

AssetPackageLoader::~AssetPackageLoader() {
#ifdef __EMSCRIPTEN__
    if (ctx_) web::Sha256End(ctx_);
#else
    if (ctx_) EVP_MD_CTX_free(static_cast<EVP_MD_CTX*>(ctx_));
#endif
}

// Hashes up to `budget` bytes and returns true while some remain: a body of 100 with budget 40
// takes three calls. The last call also parses everything, whatever its budget. False means over,
// not successful, so check failed().
bool AssetPackageLoader::Step(size_t budget) {
    if (done_) return false;
    size_t body = bytes_.size() - kHash;
    size_t n = std::min(budget, body - hashed_);
#ifdef __EMSCRIPTEN__
    web::Sha256Update(ctx_, std::string_view(bytes_.data() + hashed_, n));
#else
    EVP_DigestUpdate(static_cast<EVP_MD_CTX*>(ctx_), bytes_.data() + hashed_, n);
#endif
    hashed_ += n;
    if (hashed_ < body) return true;
    Finish();
    return false;
}

void AssetPackageLoader::Finish() {
    done_ = true;
#ifdef __EMSCRIPTEN__
    const std::string sum = web::Sha256End(ctx_);
    // Sha256End has used up the context; null keeps the destructor from ending it again.
    ctx_ = nullptr;
    const auto* digest = reinterpret_cast<const unsigned char*>(sum.data());
    const size_t len = sum.size();
#else
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_DigestFinal_ex(static_cast<EVP_MD_CTX*>(ctx_), digest, &len);
#endif
    // The length is tested first so that a short digest is not compared past its end.
    if (len != kHash || std::memcmp(digest, bytes_.data() + bytes_.size() - kHash, kHash) != 0) {
        error_ = "bad checksum";
        return;
    }
    auto pkg = std::make_shared<AssetPackage>();
    // package_ is set only after a full parse; entries read before an error go away with pkg.
    if (!Parse(bytes_, limits_, pkg->files_, error_)) return;
    bytes_.clear();
    // The entries are copies by now; clear alone would keep the buffer's capacity.
    bytes_.shrink_to_fit();
    package_ = std::move(pkg);
}

// Counts hashing only, and is 1 after a failure too.
float AssetPackageLoader::progress() const {
    if (done_) return 1;
    size_t body = bytes_.size() - kHash;
    return body == 0 ? 1 : static_cast<float>(hashed_) / static_cast<float>(body);
}

}  // namespace eng
