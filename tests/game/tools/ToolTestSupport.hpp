#pragma once
// A content folder of the test's own for the level text authoring tool, and
// helpers to read and write its files byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "localisation/TranslateVariableText.hpp"

namespace tool_test {

namespace fs = std::filesystem;

inline const fs::path kShippedContent = fs::path(LUMORRA_SOURCE_DIR) / "assets/content";
// The table itself, not a copy made at start-up: another file's statics may
// not be built yet when this one's are.
inline const TranslateVariableText::TextRow& kCodes = TranslateVariableText::fileName;

inline std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void writeFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Every file below `root` with its bytes, by path relative to `root`.
inline std::vector<std::pair<std::string, std::string>> snapshot(const fs::path& root) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            files.emplace_back(fs::relative(entry.path(), root).string(), readFile(entry.path()));
    std::sort(files.begin(), files.end());
    return files;
}

// A fresh folder below the system's temporary folder, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        std::random_device seed;
        root_ = fs::temp_directory_path() / ("lumorra-tool-" + std::to_string(seed()) + std::to_string(seed()));
        fs::create_directories(root_);
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const fs::path& root() const { return root_; }

private:
    fs::path root_;
};

// The tagged sources of every shipped level, alone, below `root`.
inline void copyShippedSources(const fs::path& root) {
    for (int level = 0; level < static_cast<int>(TranslateVariableText::kLevelCount); ++level) {
        const std::string folder = "level_" + std::to_string(level) + "/text/";
        writeFile(root / (folder + "source.txt"), readFile(kShippedContent / (folder + "source.txt")));
    }
}

}  // namespace tool_test
