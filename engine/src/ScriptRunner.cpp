/*
 * Plays a text script against the engine, one command per line, to tap objects, let time pass,
 * check labels and write out what is shown. run feeds lines to runLine until the script ends, a
 * line fails, or the script or the game quits. Commands that give input queue it and then run a
 * frame, so the next line sees the result. A failing line goes through fail, which keeps the
 * message in error_, logs it and makes run return 1.
 */
#include "engine/ScriptRunner.hpp"

#include <charconv>
#include <cmath>
#include <fstream>
#include <istream>
#include <ostream>

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Numbers.hpp"
#include "engine/Time.hpp"
#include "engine/ui/Text.hpp"

namespace engine {

namespace {

// The result is a view into the argument, so it must not outlive that text. Input of nothing but
// blanks gives an empty view.
std::string_view trim(std::string_view s) {
    const std::size_t first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const std::size_t last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

// Splits off the first word; the rest keeps its inner spacing.
std::pair<std::string_view, std::string_view> splitWord(std::string_view s) {
    // Expects text without leading blanks, or the first word comes out empty. "tap-text  Big
    // sale" splits into "tap-text" and "Big  sale".
    const std::size_t space = s.find_first_of(" \t");
    if (space == std::string_view::npos) return {s, {}};
    return {s.substr(0, space), trim(s.substr(space))};
}

// A PATH argument followed by more: a path with spaces is written in double quotes.
bool splitPath(std::string_view s, std::string_view& path, std::string_view& rest) {
    // A quote that is never closed is refused. For a line reading "Main Menu/Title" Play, with the
    // path in quotes, path is Main Menu/Title and rest is Play.
    if (!s.empty() && s.front() == '"') {
        const std::size_t close = s.find('"', 1);
        if (close == std::string_view::npos) return false;
        path = s.substr(1, close - 1);
        rest = s.substr(close + 1);
        // Drops one separator only, so any further blanks count as part of the expected text.
        if (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
        return true;
    }
    const std::size_t space = s.find_first_of(" \t");
    path = s.substr(0, space);
    rest = space == std::string_view::npos ? std::string_view() : s.substr(space + 1);
    return true;
}

std::string_view unquote(std::string_view s) {
    // The size test keeps a lone quote from being taken as both the opening and the closing one.
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
    return s;
}

const Text* labelOf(const GameObject& object) { return object.getComponent<Text>(); }

// Visits every shown object in hierarchy order with its path.
template <class Visit>
bool visitShown(const GameObject& object, const std::string& path, Visit& visit) {
    // True here means "carry on": a hidden or destroyed object is skipped with everything below
    // it, while false from the visitor ends the whole walk.
    if (object.isDestroyed() || !object.activeSelf()) return true;
    if (!visit(object, path)) return false;
    for (const auto& child : object.children())
        if (!visitShown(*child, path + "/" + pathStepOf(*child), visit)) return false;
    return true;
}

template <class Visit>
void visitAllShown(const Engine& engine, Visit visit) {
    const std::vector<GameObject*> roots = engine.scenes().allRoots();
    for (std::size_t i = 0; i < roots.size(); ++i) {
        // Counts earlier live roots of the same name just as SceneManager::pathOf does, so a path
        // printed by dump can be given back to findPath.
        std::size_t before = 0;
        for (std::size_t j = 0; j < i; ++j)
            if (!roots[j]->isDestroyed() && roots[j]->name() == roots[i]->name()) ++before;
        const std::string step = before == 0 ? roots[i]->name() : roots[i]->name() + "#" + std::to_string(before);
        if (!visitShown(*roots[i], step, visit)) return;
    }
}

}  // namespace

ScriptRunner::ScriptRunner(Engine& engine, std::ostream& out) : engine_(engine), out_(out) {}

// Keeps a label with line breaks or tabs on one dump line, where a tab separates path from label.
std::string ScriptRunner::escapeLabel(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else out += c;
    }
    return out;
}

std::string ScriptRunner::unescapeLabel(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only \n and \t are turned back; a backslash before anything else, or at the very end,
        // stays as it is.
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == 't')) {
            out += text[i + 1] == 'n' ? '\n' : '\t';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

void ScriptRunner::dump(const Engine& engine, std::ostream& out) {
    visitAllShown(engine, [&out](const GameObject& object, const std::string& path) {
        out << path;
        if (const Text* label = labelOf(object)) out << '\t' << escapeLabel(label->text);
        out << '\n';
        return true;
    });
}

int ScriptRunner::runFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        error_ = "cannot read script " + file.string();
        Log::error(error_);
        return 1;
    }
    return run(in, file.filename().string());
}

// Returns 0 when the script ends or the game quits early, even with lines left unread, and 1 as
// soon as a line fails.
int ScriptRunner::run(std::istream& script, std::string_view scriptName) {
    scriptName_ = std::string(scriptName);
    std::string line;
    int number = 0;
    while (!finished_ && std::getline(script, line)) {
        ++number;
        if (!runLine(line, number)) return 1;
        if (engine_.quitRequested() && !finished_) {
            Log::info(scriptName_ + ":" + std::to_string(number) + ": the game quit");
            finished_ = true;
        }
    }
    finished_ = true;
    return 0;
}

// Returns false so that a command can report and stop in one return statement.
bool ScriptRunner::fail(int lineNumber, const std::string& message) {
    error_ = scriptName_ + ":" + std::to_string(lineNumber) + ": " + message;
    Log::error(error_);
    return false;
}

// Stops early once the game asks to quit, so a long wait does not run frames past that point.
void ScriptRunner::runFrames(std::int64_t count) {
    for (std::int64_t i = 0; i < count && !engine_.quitRequested(); ++i) engine_.runFrame();
}

// Taps by pointer input at a screen position rather than by calling the object, so the press takes
// the engine's normal input route.
bool ScriptRunner::tapObject(GameObject& object, int lineNumber) {
    const std::string path = pathOf(object);
    if (!object.activeInHierarchy()) return fail(lineNumber, "tap: " + path + " is not shown");
    engine_.scrollIntoView(object);
    // Measured after scrollIntoView, because scrolling can move the object; an earlier position
    // could miss it.
    const Vec2 centre = object.geometry().worldCenter();
    InputEvent down;
    down.kind = InputEvent::Kind::PointerDown;
    down.x = centre.x;
    down.y = centre.y;
    InputEvent up = down;
    up.kind = InputEvent::Kind::PointerUp;
    engine_.queueInput(down);
    engine_.queueInput(up);
    runFrames(1);
    return true;
}

bool ScriptRunner::runLine(std::string_view rawLine, int n) {
    const std::string_view line = trim(rawLine);
    if (line.empty() || line.front() == '#') return true;
    const auto [command, rest] = splitWord(line);

    if (command == "tap") {
        // The path is the whole rest of the line, so quotes are optional here even when it has
        // spaces, unlike in expect.
        const std::string_view path = unquote(rest);
        if (path.empty()) return fail(n, "tap needs a PATH");
        GameObject* object = engine_.scenes().findPath(path);
        if (!object) return fail(n, "tap: no object at " + std::string(path));
        return tapObject(*object, n);
    }
    if (command == "tap-text") {
        const std::string wanted = unescapeLabel(rest);
        GameObject* found = nullptr;
        visitAllShown(engine_, [&](const GameObject& object, const std::string&) {
            const Text* label = labelOf(object);
            if (label && label->text == wanted) {
                // The walk hands out const objects, but tapping needs a mutable one; the roots
                // come from the scene manager as mutable pointers, so the cast only restores that.
                found = const_cast<GameObject*>(&object);
                return false;
            }
            return true;
        });
        if (!found) return fail(n, "tap-text: no shown label reads \"" + std::string(rest) + "\"");
        return tapObject(*found, n);
    }
    if (command == "back") {
        if (!rest.empty()) return fail(n, "back takes no argument");
        InputEvent key;
        key.kind = InputEvent::Kind::Key;
        key.key = Input::kBack;
        engine_.queueInput(key);
        runFrames(1);
        return true;
    }
    if (command == "frames") {
        std::int64_t count = -1;
        const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), count);
        // Parsing must reach the end of the argument, so "10x" is refused; 0 is accepted and runs
        // nothing.
        if (ec != std::errc() || end != rest.data() + rest.size() || count < 0)
            return fail(n, "frames needs a whole number of frames, not \"" + std::string(rest) + "\"");
        runFrames(count);
        return true;
    }
    if (command == "wait") {
        double seconds = -1;
        // NaN is not below zero, so the isfinite test is what stops it, along with infinity.
        if (!parseNumber(rest, seconds) || seconds < 0 || !std::isfinite(seconds))
            return fail(n, "wait needs seconds, not \"" + std::string(rest) + "\"");
        const std::int64_t micros = toMicros(seconds);
        // At least 1, so the division below cannot be by zero.
        const std::int64_t frame = std::max<std::int64_t>(1, engine_.options().frameMicros);
        // Rounds up so that no less than the asked time passes: 50000 microseconds at 20000 a
        // frame gives 69999 / 20000, which is 3 frames.
        runFrames((micros + frame - 1) / frame);
        return true;
    }
    if (command == "dump") {
        if (!rest.empty()) return fail(n, "dump takes no argument");
        dump(engine_, out_);
        out_.flush();
        return true;
    }
    if (command == "expect") {
        std::string_view path, text;
        // Only the path is required; with no text after it, the label is expected to be empty.
        if (!splitPath(rest, path, text) || path.empty()) return fail(n, "expect needs a PATH and a TEXT");
        GameObject* object = engine_.scenes().findPath(path);
        if (!object) return fail(n, "expect: no object at " + std::string(path));
        const Text* label = labelOf(*object);
        if (!label) return fail(n, "expect: " + std::string(path) + " has no label");
        const std::string wanted = unescapeLabel(text);
        if (label->text != wanted)
            return fail(n, "expect " + std::string(path) + ": the label reads \"" + escapeLabel(label->text) +
                               "\", not \"" + std::string(text) + "\"");
        return true;
    }
    if (command == "shot") {
        if (rest.empty()) return fail(n, "shot needs a FILE.png");
        // A false result is logged but does not fail the line, so the same script also runs on a
        // backend without pixels.
        if (!engine_.platform().screenshot(std::filesystem::path(std::string(rest))))
            Log::info(scriptName_ + ":" + std::to_string(n) + ": shot " + std::string(rest) +
                      ": this backend keeps no pixels");
        return true;
    }
    if (command == "quit") {
        // Set before quitting, so run does not also log that the game quit by itself.
        finished_ = true;
        engine_.quit();
        return true;
    }
    return fail(n, "unknown command \"" + std::string(command) + "\"");
}

}  // namespace engine
