// lumorra-content: the level content tools for authors.
//   lumorra-content build [--from N] [--count M] DIR
//       the level text authoring tool over the content folder DIR (holding
//       level_0, level_1, ...): tagged sources in, word lists out, the tool's
//       log lines on stderr. Without --count, every level folder from N on.
//       Only the game's levels: a range past them is refused (exit 2), a
//       level folder past them is named and left alone, and a level whose
//       folder, text folder or text files are links leading out of DIR stops
//       the build before anything is written (exit 1).
//       Exit 0 when every file was written or created, 1 when a language was
//       refused or a file could not be written.
//   lumorra-content check DIR
//       every content rule over DIR: one line per problem on stdout, warnings
//       on stderr; exit 0 when all is well, 1 otherwise.
//   lumorra-content facts
//       what the content scripts need to know of the level format, as JSON
//       on stdout: the languages, the levels and their word counts, the
//       level folder and picture names. The scripts read it instead of
//       keeping copies.
// Bad arguments exit 2.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/ContentPaths.hpp"
#include "board/LevelContentCheck.hpp"
#include "engine/Resources.hpp"
#include "localisation/Languages.hpp"
#include "localisation/LevelTuning.hpp"
#include "localisation/TranslateVariableText.hpp"
#include "tools/ContentBuildRange.hpp"
#include "tools/CreateTXT.hpp"

namespace fs = std::filesystem;

namespace {

int usage(const std::string& message = "") {
    if (!message.empty()) std::fprintf(stderr, "lumorra-content: %s\n", message.c_str());
    std::fprintf(stderr,
                 "usage: lumorra-content build [--from N] [--count M] DIR\n"
                 "       lumorra-content check DIR\n"
                 "       lumorra-content facts\n");
    return 2;
}

bool parseCount(const std::string& text, std::int32_t& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && out >= 0;
}

int build(const std::vector<std::string>& args) {
    std::int32_t from = 0;
    std::int32_t count = -1;
    std::string dir;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--from" || a == "--count") {
            std::int32_t& target = a == "--from" ? from : count;
            if (i + 1 >= args.size() || !parseCount(args[++i], target))
                return usage(a + " needs a whole number of 0 or more");
        } else if (!a.empty() && a[0] == '-') {
            return usage("unknown option " + a);
        } else if (dir.empty()) {
            dir = a;
        } else {
            return usage("one content folder only");
        }
    }
    if (dir.empty()) return usage("build needs a content folder");
    if (!fs::is_directory(dir)) return usage(dir + " is no folder");
    constexpr auto kLevels = static_cast<std::int32_t>(TranslateVariableText::kLevelCount);
    if (from >= kLevels || (count > 0 && count > kLevels - from))
        return usage("the game has levels 0 to " + std::to_string(kLevels - 1) + " only: --from " +
                     std::to_string(from) + (count >= 0 ? " --count " + std::to_string(count) : "") +
                     " runs past them");

    const content_build::LevelFolders folders = content_build::levelFolders(dir);
    for (const std::string& stray : folders.strays)
        std::fprintf(stderr, "lumorra-content: %s is past the game's %d levels: left alone\n", stray.c_str(), kLevels);
    const std::int32_t levels = count >= 0 ? count : std::max(0, folders.last - from + 1);
    std::vector<std::string> links;
    for (std::int32_t level = from; level < from + levels; ++level)
        for (std::string& link : content_build::linksOut(dir, level)) links.push_back(std::move(link));
    if (!links.empty()) {
        for (const std::string& link : links)
            std::fprintf(stderr, "lumorra-content: %s, out of the content folder\n", link.c_str());
        std::fprintf(stderr, "lumorra-content: nothing was written\n");
        return 1;
    }

    CreateTXT tool;
    tool.num = from;
    tool.max = levels;
    tool.pt = std::string(content_paths::kLevelFolderPrefix);
    tool.run(engine::Resources(dir));
    const CreateTXTRun& run = tool.lastRun();
    std::fprintf(stderr, "lumorra-content: %s\n", run.summary().c_str());
    return run.ok() ? 0 : 1;
}

int check(const std::vector<std::string>& args) {
    if (args.size() != 1) return usage("check needs one content folder");
    if (!fs::is_directory(args[0])) return usage(args[0] + " is no folder");
    const level_text::ContentReport report = level_text::checkContentFolder(args[0]);
    for (const std::string& warning : report.warnings) std::fprintf(stderr, "warning: %s\n", warning.c_str());
    for (const std::string& problem : report.problems) std::printf("%s\n", problem.c_str());
    std::fprintf(stderr, "lumorra-content: %zu level folder(s), %zu problem(s)\n", report.levels,
                 report.problems.size());
    return report.problems.empty() ? 0 : 1;
}

int facts(const std::vector<std::string>& args) {
    if (!args.empty()) return usage("facts takes no arguments");
    nlohmann::json languageRows = nlohmann::json::array();
    for (const languages::Language& l : languages::kLanguages)
        languageRows.push_back({{"code", l.code}, {"sourceKey", l.sourceKey}, {"ownName", l.ownName}});
    nlohmann::json words = nlohmann::json::array();
    for (std::size_t level = 0; level < levelTuning::kLevelCount; ++level)
        words.push_back(levelTuning::wordsOfLevel(static_cast<std::int32_t>(level)));
    const nlohmann::json out = {
        {"languages", languageRows},
        {"levelCount", levelTuning::kLevelCount},
        {"wordsInLevel", words},
        {"levelFolderPrefix", content_paths::kLevelFolderPrefix},
        {"pictureDigits", content_paths::kPictureDigits},
    };
    std::printf("%s\n", out.dump(2).c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return usage();
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (args[0] == "build") return build(rest);
    if (args[0] == "check") return check(rest);
    if (args[0] == "facts") return facts(rest);
    return usage("unknown command " + args[0]);
}
