#include "tools/CreateTXT.hpp"

#include <filesystem>
#include <span>

#include "board/LevelText.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "localisation/TranslateVariableText.hpp"
#include "state/SaveFileIO.hpp"

namespace fs = std::filesystem;

namespace {

constexpr const char* kSceneName = "TextCreatesc";

std::string plural(int count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

bool writeWhole(const fs::path& file, std::string_view text, std::string& error) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    if (auto failure = save_io::replaceFile(file, std::span(bytes, text.size()), true)) {
        error = *failure;
        return false;
    }
    return true;
}

// The resource paths of the source texts that hold lines for `key`, for the
// error lines: the author has to know where to look.
std::string sourcesOfKey(const std::vector<engine::TextResource>& sources, const std::string& key) {
    // A plain substring search: a source that holds the key in the middle of a line is named too.
    std::string names;
    for (const engine::TextResource& source : sources)
        if (source.text.find(key) != std::string::npos) names += (names.empty() ? "" : ", ") + source.path;
    return names.empty() ? "no source text" : names;
}

// The language code of a source key, for the log lines ("r:" is "ru").
std::string languageOfKey(const std::string& key) {
    for (std::size_t k = 0; k < TranslateVariableText::kLanguageCount; ++k)
        if (TranslateVariableText::m_langKey[k] == key) return TranslateVariableText::fileName[k];
    return "of the key " + key;
}

}  // namespace

std::string CreateTXTRun::summary() const {
    if (noPath) return "pt is empty: nothing was written";
    std::string text = levels <= 0 ? std::string("no level")
                       : levels == 1
                           ? "level " + std::to_string(firstLevel)
                           : "levels " + std::to_string(firstLevel) + " to " + std::to_string(firstLevel + levels - 1);
    text += ": " + plural(written, "word list written", "word lists written") + ", " +
            plural(created, "file created empty", "files created empty") + ", " +
            plural(withoutSource, "language without source", "languages without source") + ", " +
            plural(refused, "language refused", "languages refused") + ", " +
            plural(failed, "file failed", "files failed");
    return text;
}

void CreateTXT::bind(engine::TypeBinder<CreateTXT>& b) {
    b.field("num", &CreateTXT::num);
    b.field("max", &CreateTXT::max);
    b.field("pt", &CreateTXT::pt);
    b.op("REload", &CreateTXT::REload);
}

void CreateTXT::Start() { run(engine().resources()); }

void CreateTXT::REload() { engine().scenes().loadScene(kSceneName); }

// Unlike run, this does not reset lastRun_, so its outcome adds to the counts of the run before.
void CreateTXT::ReadText(const std::string& indexLanguage, const std::string& folderName) {
    readText(engine().resources(), indexLanguage, folderName);
}

void CreateTXT::run(const engine::Resources& resources) {
    lastRun_ = CreateTXTRun{};
    lastRun_.firstLevel = num;
    // Tested before pt, so a tool with no levels to do is no error even when its path is unset.
    if (max <= 0) return;
    if (pt.empty()) {
        engine::Log::error("CreateTXT: pt is empty; set it to the content folder's level_ prefix. Nothing is written");
        lastRun_.noPath = true;
        return;
    }
    for (std::int32_t i = 0; i < max; ++i) {
        for (std::size_t k = 0; k < TranslateVariableText::kLanguageCount; ++k)
            readText(resources, TranslateVariableText::m_langKey[k], TranslateVariableText::fileName[k] + ".txt");
        ++lastRun_.levels;
        // readText builds its paths from num, so it moves on only after all languages are done.
        // With num 3 and max 2 the run covers levels 3 and 4 and leaves num at 5, where another
        // run on this instance would begin.
        num += 1;
    }
    engine::Log::info("CreateTXT: " + lastRun_.summary());
}

void CreateTXT::readText(const engine::Resources& resources, const std::string& indexLanguage,
                         const std::string& folderName) {
    if (pt.empty()) {
        engine::Log::error("CreateTXT: pt is empty; nothing is written");
        lastRun_.noPath = true;
        return;
    }
    // The prefix ends in the level folders' "level_", so the number joins it
    // as text; the rest is joined with the platform's separator.
    const std::string levelFolder = pt + std::to_string(num);
    const fs::path file = resources.root() / fs::path(levelFolder) / "text" / folderName;
    std::string error;
    std::error_code exists;
    if (!fs::exists(file, exists)) {
        // The first pass: an author starts a level with a folder and a source.
        std::error_code made;
        fs::create_directories(file.parent_path(), made);
        if (made || !writeWhole(file, "", error)) {
            engine::Log::error("CreateTXT: cannot create " + file.string() + ": " + (made ? made.message() : error));
            ++lastRun_.failed;
            return;
        }
        engine::Log::info("ok");
        ++lastRun_.created;
        return;
    }

    const std::string sourceFolder = levelFolder + "/text";
    bool tooLarge = false;
    const std::vector<engine::TextResource> sources = resources.loadTexts(sourceFolder, &tooLarge);
    if (tooLarge) {
        // The loader's line names the folder and its size.
        ++lastRun_.refused;
        return;
    }
    std::vector<std::string> texts;
    texts.reserve(sources.size());
    for (const engine::TextResource& source : sources) texts.push_back(source.text);
    const level_text::TaggedSourceWords read = level_text::readTaggedSource(texts, indexLanguage);
    CleareContent = read.words;

    const std::string language =
        "level " + std::to_string(num) + ", language " + languageOfKey(indexLanguage) + ", " + file.string();
    std::string refusal;
    if (read.invalidSource) {
        refusal = sources[*read.invalidSource].path + " holds invalid UTF-8";
    } else {
        const level_text::AuthoredWordList list = level_text::authorWordList(CleareContent);
        if (!list.problem.empty()) {
            refusal = list.problem + " in " + sourcesOfKey(sources, indexLanguage);
        } else if (list.text.empty()) {
            engine::Log::info("CreateTXT: " + language + ": no line of the tagged source " + sourceFolder +
                              " holds the key; the file is left as it was");
            ++lastRun_.withoutSource;
        } else if (!writeWhole(file, list.text, error)) {
            engine::Log::error("CreateTXT: " + language + ": cannot write: " + error + "; the file is left as it was");
            ++lastRun_.failed;
            return;
        } else {
            ++lastRun_.written;
        }
    }
    if (!refusal.empty()) {
        engine::Log::error("CreateTXT: " + language + " refused: " + refusal + "; the file is left as it was");
        ++lastRun_.refused;
        return;
    }
    engine::Log::info("DONE");
}
