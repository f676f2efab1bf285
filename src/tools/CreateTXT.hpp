#pragma once
// The level text authoring tool, the component of the development scene
// "TextCreatesc": for `max` levels from `num` on it reads each level's tagged
// source and writes the seven word list files the game reads, at
// `pt` + level number + "/text/" + code + ".txt".
//
// A level's files take two runs: the first one that reaches a missing file
// creates it empty (and its level folder when missing), logging "ok"; the
// next fills it. Every run writes each file whole (temporary file, flush,
// rename), so any number of runs gives the same bytes. A language whose
// source would give a broken word list (an empty word, a trailing comma,
// broken UTF-8) is refused with an error line and its file stays as it was.
#include <cstdint>
#include <string>
#include <vector>

#include "board/ContentPaths.hpp"
#include "engine/Registry.hpp"
#include "engine/Resources.hpp"

// What one run of the tool did, for its scene's label and for the exit status
// of the content command line.
struct CreateTXTRun {
    std::int32_t firstLevel = 0;
    std::int32_t levels = 0;
    int created = 0;        // missing files created empty
    int written = 0;        // word lists written
    int withoutSource = 0;  // languages without a line in their level's source
    int refused = 0;        // languages whose source would break the word list
    int failed = 0;         // files that could not be created or written
    bool noPath = false;    // `pt` was empty: nothing was done

    bool ok() const { return refused == 0 && failed == 0 && !noPath; }
    std::string summary() const;
};

class CreateTXT : public engine::Component {
public:
    // The first level of a run; advanced by one after each level.
    std::int32_t num = 0;
    // How many levels one run processes.
    std::int32_t max = 0;
    // Path prefix of the word list files, to which the level number is
    // appended: relative to the assets folder, or absolute. The scene sets
    // it; by default the game's own level folders.
    std::string pt = content_paths::levelResourcePrefix();

private:
    // The word list of the language being processed.
    std::vector<std::string> CleareContent;

public:
    static void bind(engine::TypeBinder<CreateTXT>& b);

    // Processes `max` levels from `num` on.
    void Start() override;
    // Builds the word list of level `num` for the source key `indexLanguage`
    // and writes it to the file `folderName` in that level's text folder.
    void ReadText(const std::string& indexLanguage, const std::string& folderName);
    // Loads the tool's scene again, which runs it again from the scene's values.
    void REload();

    // The scene start's work with the tagged sources read from `resources`
    // and the files below its root; needs no scene, so the content command
    // line runs exactly this.
    void run(const engine::Resources& resources);
    void readText(const engine::Resources& resources, const std::string& indexLanguage, const std::string& folderName);

    const CreateTXTRun& lastRun() const { return lastRun_; }

private:
    CreateTXTRun lastRun_;
};
