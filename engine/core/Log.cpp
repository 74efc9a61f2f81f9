/*
 * Sends each log line to the active capture, if there is one, and then to a coloured stderr logger
 * unless the console is off. The capture pointer and console switch are shared by the whole
 * process.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace eng {
namespace {
LogCapture* g_capture = nullptr;
bool g_console = true;

spdlog::logger& Logger() {
    // Built once on first use; spdlog throws if the same logger name is registered twice.
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto l = spdlog::stderr_color_mt("tarnwick");
        l->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        return l;
    }();
    return *logger;
}
}  // namespace

void detail_Append(LogLevel level, std::string_view text) {
    if (g_capture) {
        std::lock_guard lock(g_capture->mutex_);
        g_capture->lines_.push_back({level, std::string(text)});
    }
    if (!g_console) return;
    switch (level) {
        // The text goes in as an argument, so braces inside it are not read as format fields.
        case LogLevel::Info: Logger().info("{}", text); break;
        case LogLevel::Warning: Logger().warn("{}", text); break;
        case LogLevel::Error: Logger().error("{}", text); break;
    }
}

namespace Log {
void Info(std::string_view text) { detail_Append(LogLevel::Info, text); }
void Warning(std::string_view text) { detail_Append(LogLevel::Warning, text); }
void Error(std::string_view text) { detail_Append(LogLevel::Error, text); }
void SetConsole(bool on) { g_console = on; }
}  // namespace Log

LogCapture::LogCapture() : previous_(g_capture) { g_capture = this; }
// Brings back the capture that was active before, so nested captures must end in reverse order of
// creation.
LogCapture::~LogCapture() { g_capture = previous_; }

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

// Takes no lock itself, because Count locks the same non-recursive mutex.
bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

int LogCapture::Count(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) ++n;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace eng
