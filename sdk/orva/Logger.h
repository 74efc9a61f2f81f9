#pragma once
// The SDK's own log: every line carries TAG and is written only when the level set at start-up
// reaches the call's threshold (Log ALL, Info INFO, Debug DEBUG, Warn WARN, Error ERROR). Silent
// (OFF) until the SDK starts.
#include <cstdint>
#include <string>

namespace Korvex::Sdk {

class Logger {
public:
    static constexpr const char* TAG = "[Orva SDK]";
    static void SetLevel(int32_t level) { _loggerLevel = level; }
    static int32_t Level() { return _loggerLevel; }

    static void Log(const std::string& msg);
    static void Debug(const std::string& msg);
    static void Info(const std::string& msg);
    static void Warn(const std::string& msg);
    static void Error(const std::string& msg);

private:
    static inline int32_t _loggerLevel = 0;
};

}  // namespace Korvex::Sdk
