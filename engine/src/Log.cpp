/*
 * Sends each log line to up to three places: stderr, an open file and the innermost live
 * LogCapture. The settings for these sit in one function-local LogState, built on first use, so
 * logging works even while other files' static objects are being set up.
 */
#include "engine/Log.hpp"

#include <cstdio>
#include <fstream>

namespace engine {
namespace {

struct LogState {
    std::ofstream file;
    bool toStderr = true;
    LogCapture* capture = nullptr;
};

LogState& state() {
    static LogState s;
    return s;
}

const char* levelTag(LogLevel level) { return level == LogLevel::Error ? "ERROR" : "INFO"; }

}  // namespace

void Log::info(std::string_view text) { write(LogLevel::Info, text); }
void Log::error(std::string_view text) { write(LogLevel::Error, text); }

void Log::write(LogLevel level, std::string_view text) {
    LogState& s = state();
    if (s.toStderr) {
        std::fprintf(stderr, "[%s] %.*s\n", levelTag(level), static_cast<int>(text.size()), text.data());
    }
    if (s.file.is_open()) {
        s.file << '[' << levelTag(level) << "] " << text << '\n';
        s.file.flush();
    }
    if (s.capture) s.capture->lines_.push_back({level, std::string(text)});
}

void Log::openFile(const std::filesystem::path& file) {
    LogState& s = state();
    s.file.close();
    // close() on a stream with no file open sets failbit; this drops it before the new open.
    s.file.clear();
    s.file.open(file, std::ios::app);
    if (!s.file.is_open()) {
        std::fprintf(stderr, "[ERROR] cannot open log file %s\n", file.string().c_str());
    }
}

void Log::closeFile() { state().file.close(); }

void Log::setStderr(bool enabled) { state().toStderr = enabled; }

// Captures nest like a stack: each remembers the one it displaced and puts it back, so they must
// end in reverse order of creation.
LogCapture::LogCapture() : previous_(state().capture) { state().capture = this; }
LogCapture::~LogCapture() { state().capture = previous_; }

bool LogCapture::contains(LogLevel level, std::string_view text) const {
    for (const LogLine& line : lines_) {
        if (line.level == level && line.text.find(text) != std::string::npos) return true;
    }
    return false;
}

}  // namespace engine
