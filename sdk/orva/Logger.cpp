/*
 * Filters messages by level, puts the tag in front and passes them to the engine log. Log, Info
 * and Debug all arrive there as Info lines.
 */
#include "sdk/orva/Logger.h"

#include "engine/core/Log.h"
#include "sdk/orva/OrvaTypes.h"

namespace Korvex::Sdk {
namespace {
std::string Tagged(const std::string& msg) {
    return std::string(Logger::TAG) + msg;
}
}  // namespace

void Logger::Log(const std::string& msg) {
    if (_loggerLevel >= LoggerLevel::ALL) eng::Log::Info(Tagged(msg));
}
void Logger::Info(const std::string& msg) {
    if (_loggerLevel >= LoggerLevel::INFO) eng::Log::Info(Tagged(msg));
}
// DEBUG (3) ranks below INFO (4), so level 3 writes Debug, Warn and Error but not Info.
void Logger::Debug(const std::string& msg) {
    if (_loggerLevel >= LoggerLevel::DEBUG) eng::Log::Info(Tagged(msg));
}
void Logger::Warn(const std::string& msg) {
    if (_loggerLevel >= LoggerLevel::WARN) eng::Log::Warning(Tagged(msg));
}
void Logger::Error(const std::string& msg) {
    if (_loggerLevel >= LoggerLevel::ERROR) eng::Log::Error(Tagged(msg));
}

}  // namespace Korvex::Sdk
