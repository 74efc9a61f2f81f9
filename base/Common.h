#pragma once
// The game's toolbox of small helpers: number parsing that never fails, the compact money text of
// the counters, time text, random codes and picks, hashes and Base64, file and folder helpers that
// log instead of throwing, 2D angle helpers and device queries. One object for the whole run.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {
class Transform;
}

class Common {
public:
    // What GetDeviceInfo reports. Unknown texts are "n/a"; an unknown battery level is negative.
    struct DeviceInfoClass {
        float batteryLevel = -1;
        std::string batteryStatus;
        std::string deviceModel;
        std::string deviceName;
        std::string deviceType;
        std::string deviceUniqueIdentifier;
        std::string graphicsDeviceID;
    };

    static Common& single();

    // The alphabet of GetRandomCode.
    const std::string strs = "abcdefghijklmnopqrstuvwxyz0123456789";

    // ---- numbers and texts ----
    // Invariant-culture parsing (see InvariantNumber); anything that does not parse gives 0.
    int32_t StringToInt(std::string_view str) const;
    float StringToFloat(std::string_view str) const;
    // "999", "1.2K", "1000K", "1.5M", "1.5B" (B is 10^8).
    std::string FormatMoney(int64_t num) const;
    // "HH:MM:SS" of a count of seconds, whole days dropped; "00:00:00" for 0 or less.
    std::string FormatTime(int64_t num) const;
    // Two decimals, rounded half away from zero at 15 significant digits: 1.005 gives "1.01".
    std::string DoubleToDecimal(double value) const;
    // Form-URL-encoding: letters, digits and "*-._" kept, space as "+", other bytes as %XX.
    std::string EscapeURL(std::string_view text) const;

    // ---- random ----
    // Length uniform in [min, max) (min when max <= min), characters from strs; empty if min <= 0.
    std::string GetRandomCode(int min, int max) const;
    // min(sourceLen, getLen) distinct values of 0 … sourceLen−1, in the order drawn.
    std::vector<int> RandomList(int sourceLen, int getLen) const;

    // ---- dictionaries: add every value of cache into sourceDic ----
    template <typename Key>
    void MergeDictionaryInt(std::map<Key, int>& sourceDic, const std::map<Key, int>& cache) const {
        for (const auto& [key, value] : cache) sourceDic[key] += value;
    }
    template <typename Key>
    void MergeDictionaryFloat(std::map<Key, float>& sourceDic, const std::map<Key, float>& cache) const {
        for (const auto& [key, value] : cache) sourceDic[key] += value;
    }

    // ---- 2D angles (degrees) ----
    // Signed angle from axis to vector in the XY plane; positive counter-clockwise.
    float Angle360(eng::Vec2 axis, eng::Vec3 vector) const;
    eng::Vec2 RandomPointOnCircleUnit(eng::Vec2 center, float radius) const;
    eng::Vec2 GetAnglePoint(float radius, float angle) const;

    // ---- scene objects (null does nothing) ----
    // Turns trans so its up axis points at the target in the XY plane.
    void LookUpForXY(eng::Transform* trans, eng::Vec3 target) const;
    void LookUpForXY(eng::Transform* trans, const eng::Transform* target) const;
    // Destroys every child object (at the end of the frame, like every destroy).
    void DestroyAllChild(eng::Transform* parent) const;

    // ---- hashes and encodings ----
    std::string MD5(std::string_view str) const;
    std::string SHA1(std::string_view str) const;
    std::string ToBase64(std::string_view str) const;
    // Invalid Base64 logs a warning and gives empty text; invalid UTF-8 becomes U+FFFD.
    std::string FromBase64(std::string_view str) const;
    // nullopt (and no log) when the text is not Base64.
    std::optional<std::string> TryFromBase64(std::string_view str) const;
    std::string Md5file(const std::string& path) const;
    std::vector<uint8_t> UTF8Bytes(std::string_view text) const;
    std::string UTF8String(const std::vector<uint8_t>& bytes) const;

    // ---- time ----
    int64_t GetNowTimeSeconds() const;
    int64_t GetNowTimeMilliseconds() const;

    // ---- files and folders: errors are logged and swallowed, except FileWriteLines ----
    bool FileExists(const std::string& path) const;
    void FileDelet(const std::string& path) const;
    bool FileRename(const std::string& path, const std::string& newpath) const;
    // Creates the folder part of a file path (everything before the last separator).
    void DirectoryCreate(const std::string& path) const;
    void FileWriteString(const std::string& path, std::string_view content) const;
    void FileWriteBytes(const std::string& path, const std::vector<uint8_t>& content) const;
    // Throws std::runtime_error("FileWriteLines ERROR:…") on failure.
    void FileWriteLines(const std::string& path, const std::vector<std::string>& lines) const;
    std::string FileReadString(const std::string& path) const;
    // nullopt when the file is missing or unreadable.
    std::optional<std::vector<uint8_t>> FileReadBytes(const std::string& path) const;
    void DirectoryDelete(const std::string& path) const;
    // Leaves an empty folder at path.
    void DirectoryClear(const std::string& path) const;
    void DirectoryCopy(const std::string& source, const std::string& target) const;

    // ---- platform and device ----
    std::string Platform() const;
    void Vibrate() const;
    void GCClear() const;
    void CopyString(std::string_view text) const;
    bool NetAvailable() const;
    bool IsWIFI() const;
    float GetBattery() const;
    std::string GetIPAddress() const;
    DeviceInfoClass GetDeviceInfo() const;

private:
    Common() = default;
};
