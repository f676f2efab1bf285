#pragma once
// A fresh, empty data folder per test, set as the app's data folder, plus
// helpers to put bytes into the save file and read them back.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/DataFolder.hpp"
#include "engine/Log.hpp"
#include "state/SavesXMLLogic.hpp"

// What a program run as a separate process left: exit status (-1 when it
// did not exit normally), standard output and standard error.
struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs a shell command line, its stderr caught through `errFile`.
inline ProgramRun runCommand(const std::string& command, const std::filesystem::path& errFile) {
    ProgramRun r;
    FILE* pipe = ::popen((command + " 2>'" + errFile.string() + "'").c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) r.out.append(buffer, n);
    const int raw = ::pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream err(errFile, std::ios::binary);
    r.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
    std::error_code ec;
    std::filesystem::remove(errFile, ec);
    return r;
}

inline std::string shellQuoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

class SaveFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device seed;
        folder_ = std::filesystem::temp_directory_path() /
                  ("lumorra-save-test-" + std::to_string(seed()) + "-" + std::to_string(seed()));
        std::filesystem::create_directories(folder_);
        engine::setDataFolder(folder_);
        engine::Log::setStderr(false);
    }
    void TearDown() override {
        engine::Log::setStderr(true);
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path savePath() const { return SavesXMLLogic::savePath(); }

    static std::vector<std::uint8_t> fileBytes(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void putBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    static std::vector<std::uint8_t> fixture(const std::string& name) {
        return fileBytes(std::string(LUMORRA_SOURCE_DIR) + "/tests/nrbf/fixtures/" + name);
    }
    std::vector<std::string> folderEntries() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder_))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    engine::LogCapture log_;

private:
    std::filesystem::path folder_;
};
