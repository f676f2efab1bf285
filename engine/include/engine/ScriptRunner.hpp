#pragma once
// Scripted runs: a text file of commands, one a line, that drives the game
// through the normal input path (tests, bots, bug reports). The commands and
// the dump format are described in engine/README.md.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>

namespace engine {

class Engine;
class GameObject;

class ScriptRunner {
public:
    // `out` receives what dump prints.
    ScriptRunner(Engine& engine, std::ostream& out);

    // Runs the script; returns the exit status: 0 when it ends (or quits), 1
    // when a command fails (the message is logged and kept in error()).
    int runFile(const std::filesystem::path& file);
    int run(std::istream& script, std::string_view scriptName = "script");
    // Runs one command line; false when it fails.
    bool runLine(std::string_view line, int lineNumber);

    const std::string& error() const { return error_; }
    bool finished() const { return finished_; }

    // Every shown object, one line each, in hierarchy order: its path, and a
    // tab and its label's text when it has a label.
    static void dump(const Engine& engine, std::ostream& out);
    // \n and \t written out, as dump shows them; and back.
    static std::string escapeLabel(std::string_view text);
    static std::string unescapeLabel(std::string_view text);

private:
    bool fail(int lineNumber, const std::string& message);
    bool tapObject(GameObject& object, int lineNumber);
    void runFrames(std::int64_t count);

    Engine& engine_;
    std::ostream& out_;
    std::string scriptName_;
    std::string error_;
    bool finished_ = false;
};

}  // namespace engine
