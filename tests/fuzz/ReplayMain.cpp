// Runs a fuzz target over every file of the folders (or files) given: the
// committed seed corpus replayed as an ordinary test in every build, with or
// without libFuzzer. A crash or abort in the target fails the test, and so
// does an input that takes longer than kSecondsPerInput: a hang is a failure,
// as libFuzzer's -timeout makes it in scripts/fuzz.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <signal.h>
#include <unistd.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

constexpr unsigned kSecondsPerInput = 10;
// The input being replayed, for the line a hang leaves.
std::string current;

extern "C" void onTimeLimit(int) {
    const char head[] = "replay: time limit passed on ";
    [[maybe_unused]] ssize_t n = write(STDERR_FILENO, head, sizeof head - 1);
    n = write(STDERR_FILENO, current.data(), current.size());
    n = write(STDERR_FILENO, "\n", 1);
    _exit(3);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path arg = argv[i];
        if (std::filesystem::is_directory(arg)) {
            for (const auto& entry : std::filesystem::directory_iterator(arg))
                if (entry.is_regular_file()) inputs.push_back(entry.path());
        } else {
            inputs.push_back(arg);
        }
    }
    std::sort(inputs.begin(), inputs.end());
    if (inputs.empty()) {
        std::fprintf(stderr, "no inputs to replay\n");
        return 2;
    }
    struct sigaction limit {};
    limit.sa_handler = onTimeLimit;
    sigaction(SIGALRM, &limit, nullptr);
    for (const auto& file : inputs) {
        std::ifstream in(file, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        current = file.string();
        alarm(kSecondsPerInput);
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        alarm(0);
    }
    std::printf("replayed %zu inputs\n", inputs.size());
    return 0;
}
