#pragma once
// The debug log: two levels, information and error. Lines go to stderr and,
// once a file is opened, to a log file in the app's data folder. The player
// never sees them.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void info(std::string_view text);
    static void error(std::string_view text);
    static void write(LogLevel level, std::string_view text);

    // Appends to `file` from now on; a file that cannot be opened is reported
    // on stderr and the log goes on without it.
    static void openFile(const std::filesystem::path& file);
    static void closeFile();

    // Off for tools whose stderr is for the user and for quiet test runs.
    static void setStderr(bool enabled);
};

// Collects every line written while it lives (tests read what was logged).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    bool contains(LogLevel level, std::string_view text) const;
    void clear() { lines_.clear(); }

private:
    friend class Log;
    std::vector<LogLine> lines_;
    LogCapture* previous_;
};

}  // namespace engine
