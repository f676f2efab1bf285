// lumorra-save: the save file as JSON and back, for tests and for people.
//   lumorra-save dump FILE              prints the record as one JSON line
//   lumorra-save write JSON_FILE FILE   writes a save file from such JSON
// dump only reads: it never moves a file aside and logs nothing. write moves
// an existing FILE that does not read as a save aside first, as the game does,
// and says so on stderr. Any fault gives one message on stderr and a non-zero
// exit status, and write then leaves FILE as it was.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.hpp"
#include "state/SaveFileIO.hpp"
#include "state/SaveJson.hpp"
#include "state/SaveRecordFormat.hpp"
#include "state/SavesXMLLogic.hpp"

namespace {

constexpr std::size_t kMaxJsonBytes = std::size_t{16} << 20;

int complain(const std::string& message, int status = 1) {
    std::fprintf(stderr, "lumorra-save: %s\n", message.c_str());
    return status;
}

int usage() { return complain("usage: lumorra-save dump FILE | lumorra-save write JSON_FILE FILE", 2); }

std::optional<std::vector<std::uint8_t>> readInput(const std::string& path, std::size_t maxBytes, std::string& error) {
    save_io::FileBytes file = save_io::readWholeFile(path, maxBytes);
    switch (file.status) {
    case save_io::FileBytes::Status::Read: return std::move(file.bytes);
    case save_io::FileBytes::Status::Missing: error = path + ": no such file"; break;
    case save_io::FileBytes::Status::TooLarge:
    case save_io::FileBytes::Status::Unreadable:
    case save_io::FileBytes::Status::Folder:
    case save_io::FileBytes::Status::Failed: error = path + ": " + file.error; break;
    }
    return std::nullopt;
}

int dump(const std::string& path) {
    std::string error;
    auto bytes = readInput(path, SavesXMLLogic::kMaxFileBytes, error);
    if (!bytes) return complain(error);
    save_format::Decoded decoded = save_format::decode(*bytes);
    if (!decoded.record) return complain(path + ": not a readable save file: " + decoded.error);
    const std::string line = save_json::toJson(*decoded.record) + "\n";
    if (std::fwrite(line.data(), 1, line.size(), stdout) != line.size() || std::fflush(stdout) != 0) {
        return complain("cannot write to standard output");
    }
    return 0;
}

int write(const std::string& jsonPath, const std::string& path) {
    std::string error;
    auto json = readInput(jsonPath, kMaxJsonBytes, error);
    if (!json) return complain(error);
    const std::string_view text(reinterpret_cast<const char*>(json->data()), json->size());
    auto record = save_json::fromJson(text, error);
    if (!record) return complain(jsonPath + ": " + error);
    std::string tooLarge;
    auto bytes = save_format::encode(*record, &tooLarge);
    if (!bytes) return complain(jsonPath + ": " + tooLarge);
    // As the game saves: an existing file that does not read as a save is moved aside first.
    const SavesXMLLogic::Replaced done = SavesXMLLogic::replaceSaveFile(path, *bytes, true, std::nullopt);
    if (done.error) return complain(path + ": " + *done.error);
    if (done.movedAside) {
        complain(path + " did not read as a save file (" + done.unreadable + "); moved aside to " +
                 done.movedAside->string());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // This tool's stderr is for its own one message.
    engine::Log::setStderr(false);
    if (argc < 2) return usage();
    const std::string_view command = argv[1];
    if (command == "dump" && argc == 3) return dump(argv[2]);
    if (command == "write" && argc == 4) return write(argv[2], argv[3]);
    return usage();
}
