#pragma once
// A fresh, empty data folder per test, set as the app's data folder, plus
// helpers to put bytes into the save file and read them back.
#include <gtest/gtest.h>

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
        for (const auto& e : std::filesystem::directory_iterator(folder_)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    engine::LogCapture log_;

private:
    std::filesystem::path folder_;
};
