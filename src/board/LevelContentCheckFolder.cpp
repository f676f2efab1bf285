// The project's rules over a whole content folder: which files a level holds,
// its pictures, its tagged source against its word lists, and the credits.
#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>

#include "board/ContentPaths.hpp"
#include "board/LevelContentCheck.hpp"
#include "board/LevelText.hpp"
#include "engine/PictureFile.hpp"
#include "engine/Resources.hpp"
#include "localisation/TranslateVariableText.hpp"
#include "localisation/Utf8Text.hpp"

namespace level_text {

namespace fs = std::filesystem;
using T = TranslateVariableText;

namespace {

struct Report {
    std::vector<std::string>& problems;
    std::vector<std::string>& warnings;
    void add(std::string line) { problems.push_back(std::move(line)); }
};

// The level list's button pictures, one per level, beside the level folders.
constexpr const char* kListFolder = "list";
// They are drawn small, on the buttons.
constexpr std::uint32_t kMinListPictureSide = 256;

std::string levelName(std::size_t level) { return content_paths::levelFolder(level); }

// Regular files of a folder in plain byte order of their names, the order the
// game's loader lists them in.
std::vector<std::string> fileNames(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names) out += (out.empty() ? "" : ", ") + name;
    return out;
}

// Bounded as the game's loader bounds text.
std::optional<std::string> readWhole(const fs::path& file) { return engine::Resources::readTextFile(file); }

bool endsWith(const std::string& name, std::string_view suffix) { return name.ends_with(suffix); }

// Zero-padded to two digits, which covers the 20 words of the largest level:
// byte order of the names is then word order.
std::string pictureName(std::size_t word) { return (word < 10 ? "0" : "") + std::to_string(word) + ".png"; }

// The check the game's picture loader runs (a PNG or JPEG whose every part
// lies within the file, of a usable size), and PNG on top: the shipped
// pictures are PNG.
std::optional<engine::PictureSize> checkedPng(const fs::path& file, std::string& error) {
    std::uintmax_t bytes = 0;
    const std::optional<engine::PictureSize> size = engine::checkPictureFile(file, bytes, error);
    if (size && !size->png) {
        error = "not a PNG file";
        return std::nullopt;
    }
    return size;
}

std::string listed(const std::vector<std::string>& words) {
    std::string out = "[";
    for (std::size_t i = 0; i < words.size(); ++i) out += (i ? "," : "") + ("\"" + words[i] + "\"");
    return out + "]";
}

void checkTextFolder(const fs::path& contentDir, std::size_t level, Report& report) {
    const std::string where = content_paths::taggedSources(level);
    // Past the loader's bound the game reads none of the folder, and neither does the checker.
    if (auto tooMuch = engine::Resources::tooMuchText(engine::Resources::textFilesOf(contentDir / where), where)) {
        report.add(*tooMuch + ": the game reads none of it");
        return;
    }
    const std::vector<std::string> names = fileNames(contentDir / where);
    std::vector<std::string> strays;
    for (const std::string& name : names) {
        if (!endsWith(name, ".txt")) {
            strays.push_back(name);
            continue;
        }
        const std::string text = readWhole(contentDir / where / name).value_or("");
        if (startsWithByteOrderMark(text)) report.add(where + "/" + name + ": starts with a byte order mark");
        if (!isValidUtf8(text)) report.add(where + "/" + name + ": not valid UTF-8");
    }
    if (!strays.empty()) report.add(where + ": files other than .txt (" + joined(strays) + ")");

    // The tagged source as the game reads it: every text resource of the folder.
    std::vector<std::string> sources;
    for (engine::TextResource& resource : engine::Resources(contentDir).loadTexts(where))
        sources.push_back(std::move(resource.text));

    for (std::size_t lang = 0; lang < T::kLanguageCount; ++lang) {
        const std::string listName = T::fileName[lang] + ".txt";
        const std::string file = where + "/" + T::fileName[lang];
        if (std::find(names.begin(), names.end(), listName) == names.end()) {
            report.add(where + ": no word list " + listName);
            continue;
        }
        const std::string text = readWhole(contentDir / where / listName).value_or("");
        for (std::string& problem : checkWordListText(static_cast<std::int32_t>(level), lang, text))
            report.add(std::move(problem));
        if (!isValidUtf8(text)) continue;

        const std::vector<std::string> words = parseWordList(text);
        checkWordsOfLanguage(file, lang, words, report.problems, report.warnings);
        for (const std::string& key : T::m_langKey)
            if (text.find(key) != std::string::npos) report.add(file + ": holds the source key \"" + key + "\"");

        // The game can read the level from the word list or straight from
        // the tagged source: both must give the very same words, and the
        // authoring tool must write the very same file.
        const TaggedSourceWords fromSource = readTaggedSource(sources, T::m_langKey[lang]);
        if (fromSource.invalidSource) continue;  // reported with its file above
        if (fromSource.words != words) {
            report.add(file + ": the tagged source gives " + listed(fromSource.words) + ", the word list " +
                       listed(words));
            continue;
        }
        const AuthoredWordList authored = authorWordList(fromSource.words);
        if (!authored.problem.empty()) {
            report.add(file + ": the authoring tool refuses the tagged source: " + authored.problem);
        } else if (authored.text != utf8::trim(withoutByteOrderMark(text))) {
            report.add(file + ": the authoring tool would write \"" + authored.text + "\"");
        }
    }
}

// The pictures of a folder: PNG files only, named so that name order is
// their order, each at least `minSide` on both sides. Returns their names.
std::vector<std::string> checkPictureFolder(const fs::path& contentDir, const std::string& where, std::uint32_t minSide,
                                            Report& report) {
    std::vector<std::string> pictures, strays;
    for (const std::string& name : fileNames(contentDir / where))
        (endsWith(name, ".png") ? pictures : strays).push_back(name);
    if (!strays.empty()) report.add(where + ": files other than pictures (" + joined(strays) + ")");
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        if (pictures[i] != pictureName(i)) {
            report.add(where + ": picture " + std::to_string(i) + " in name order is " + pictures[i] + ", expected " +
                       pictureName(i));
        }
        std::string error;
        const std::optional<engine::PictureSize> size = checkedPng(contentDir / where / pictures[i], error);
        if (!size) {
            report.add(where + "/" + pictures[i] + ": " + error);
        } else if (static_cast<std::uint32_t>(size->width) < minSide ||
                   static_cast<std::uint32_t>(size->height) < minSide) {
            report.add(where + "/" + pictures[i] + ": " + std::to_string(size->width) + "x" +
                       std::to_string(size->height) + ", expected at least " + std::to_string(minSide) + "x" +
                       std::to_string(minSide));
        }
    }
    return pictures;
}

void checkImageFolder(const fs::path& contentDir, std::size_t level, Report& report) {
    const std::vector<std::string> pictures =
        checkPictureFolder(contentDir, content_paths::pictureFolder(level), kMinPictureSide, report);
    for (std::string& problem : checkPictureCount(static_cast<std::int32_t>(level), pictures.size()))
        report.add(std::move(problem));
}

// The level list's button pictures: one per level of the game, none shown
// twice and none showing what a level's picture shows, so no button gives a
// word away.
void checkListFolder(const fs::path& contentDir, const std::vector<std::size_t>& levels, Report& report) {
    if (!fs::is_directory(contentDir / kListFolder)) {
        report.add(std::string(kListFolder) + ": no level list pictures");
        return;
    }
    const std::vector<std::string> pictures = checkPictureFolder(contentDir, kListFolder, kMinListPictureSide, report);
    if (pictures.size() != T::kLevelCount) {
        report.add(std::string(kListFolder) + ": " + std::to_string(pictures.size()) +
                   " pictures, expected one for each of the " + std::to_string(T::kLevelCount) + " levels");
    }
    const std::map<std::string, std::string> shown =
        picturesCredited(readWhole(contentDir / "ATTRIBUTION.md").value_or(""));
    std::map<std::string, std::string> levelPictureOf;  // code points -> picture
    for (std::size_t level : levels)
        for (const std::string& name : fileNames(contentDir / content_paths::pictureFolder(level))) {
            const std::string file = content_paths::pictureFolder(level) + "/" + name;
            if (auto it = shown.find(file); it != shown.end()) levelPictureOf.emplace(it->second, file);
        }
    std::map<std::string, std::string> listPictureOf;
    for (const std::string& name : pictures) {
        const std::string file = std::string(kListFolder) + "/" + name;
        const auto it = shown.find(file);
        if (it == shown.end()) continue;  // the credits check names it
        if (auto level = levelPictureOf.find(it->second); level != levelPictureOf.end())
            report.add(file + ": shows " + it->second + ", as " + level->second + " does");
        if (auto [other, fresh] = listPictureOf.emplace(it->second, file); !fresh)
            report.add(file + ": shows " + it->second + ", as " + other->second + " does");
    }
}

void checkCredits(const fs::path& contentDir, const std::vector<std::size_t>& levels, Report& report) {
    const std::optional<std::string> credits = readWhole(contentDir / "ATTRIBUTION.md");
    if (!credits || credits->empty()) {
        report.add(contentDir.string() + ": no ATTRIBUTION.md");
        return;
    }
    std::vector<std::string> folders;
    for (std::size_t level : levels) folders.push_back(content_paths::pictureFolder(level));
    folders.push_back(kListFolder);
    for (const std::string& where : folders) {
        for (const std::string& name : fileNames(contentDir / where)) {
            const std::string file = where + "/" + name;
            if (credits->find("`" + file + "`") == std::string::npos)
                report.add("ATTRIBUTION.md: " + file + " is not credited");
        }
    }
}

}  // namespace

// The credits' table rows start with the file in backticks, then the emoji
// and its code points.
std::map<std::string, std::string> picturesCredited(const std::string& credits) {
    static const std::regex kRow(R"(^\| `([^`]+)` \| [^|]* \| ([^|]*?) *\|)");
    std::map<std::string, std::string> shown;
    std::istringstream lines(credits);
    std::string line;
    std::smatch match;
    while (std::getline(lines, line))
        if (std::regex_search(line, match, kRow)) shown[match[1]] = match[2];
    return shown;
}

ContentReport checkContentFolder(const fs::path& contentDir) {
    ContentReport out;
    Report report{out.problems, out.warnings};
    std::vector<std::size_t> levels;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(contentDir, error))
        if (const auto level = content_paths::levelOfFolder(entry.path().filename().string());
            level && entry.is_directory())
            levels.push_back(*level);
    std::sort(levels.begin(), levels.end());
    out.levels = levels.size();
    if (levels.empty()) report.add(contentDir.string() + ": no level folders");
    for (std::size_t i = 0, next = 0; i < levels.size(); ++i, ++next) {
        // A folder past the game's levels is named below; it leaves no gap to fill.
        for (; next < std::min(levels[i], T::kLevelCount); ++next)
            report.add(levelName(next) + ": missing (levels are numbered from 0 without gaps)");
    }
    for (std::size_t level : levels) {
        if (level >= T::kLevelCount) {
            report.add(levelName(level) + ": the game has only " + std::to_string(T::kLevelCount) + " levels");
            continue;
        }
        const fs::path folder = contentDir / levelName(level);
        if (!fs::is_directory(folder / "text")) {
            report.add(levelName(level) + ": no text folder");
            continue;
        }
        if (!fs::is_directory(folder / "image")) {
            report.add(levelName(level) + ": no image folder");
            continue;
        }
        checkTextFolder(contentDir, level, report);
        checkImageFolder(contentDir, level, report);
    }
    checkListFolder(contentDir, levels, report);
    checkContentNotes(contentDir, levels, out.problems);
    checkPictureNames(contentDir, levels, out.problems);
    checkCredits(contentDir, levels, report);
    return out;
}

}  // namespace level_text
