// How often one solved word goes to the save file: every read of it and every
// replacement of it, seen from outside the process (inotify on the data
// folder), so the count is the file system's and not the game's own word.
// The file stays the one source of truth: each step that needs the state
// reads it, and the word is written once, durably.
#include <sys/inotify.h>
#include <unistd.h>

#include <cstring>

#include "BoardSceneFixture.hpp"

namespace board_test {
namespace {

class SaveFileTraffic {
public:
    explicit SaveFileTraffic(const std::filesystem::path& folder) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (fd_ >= 0) inotify_add_watch(fd_, folder.c_str(), IN_OPEN | IN_CLOSE_NOWRITE | IN_MOVED_TO);
    }
    ~SaveFileTraffic() {
        if (fd_ >= 0) ::close(fd_);
    }
    bool watching() const { return fd_ >= 0; }

    struct Counts {
        int reads = 0;        // the save file opened for reading and closed
        int writes = 0;       // a new save file renamed into place
        int folderSyncs = 0;  // the folder itself opened, which only a flush to disk does
    };
    // What happened since the last call.
    Counts take() {
        Counts c;
        alignas(inotify_event) char buffer[8192];
        for (;;) {
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n <= 0) break;
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
                const std::string name = e->len ? std::string(e->name) : std::string();
                if (name == "lumorra.tessikgame" && (e->mask & IN_CLOSE_NOWRITE)) ++c.reads;
                if (name == "lumorra.tessikgame" && (e->mask & IN_MOVED_TO)) ++c.writes;
                if (name.empty() && (e->mask & IN_OPEN) && (e->mask & IN_ISDIR)) ++c.folderSyncs;
                at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            }
        }
        return c;
    }

private:
    int fd_;
};

class SaveTrafficTest : public BoardSceneTest {};

TEST_F(SaveTrafficTest, OneSolvedWordReadsTheFileFourTimesAndWritesItOnceDurably) {
    enterBoard();
    closeRules();
    SaveFileTraffic traffic(dataFolder_);
    ASSERT_TRUE(traffic.watching()) << std::strerror(errno);
    frames(2);
    traffic.take();

    for (int w = 0; w < 10; ++w) {
        SCOPED_TRACE("word " + std::to_string(w));
        spell(w);
        const SaveFileTraffic::Counts c = traffic.take();
        // The level's last word also clears the level's progress, which reads
        // and writes the file once more.
        const bool last = w == 9;
        EXPECT_EQ(c.reads, last ? 5 : 4);
        EXPECT_EQ(c.writes, last ? 2 : 1);
        EXPECT_EQ(c.folderSyncs, c.writes) << "each write is flushed to disk";
        ASSERT_EQ(label("TopBar/Progress"), "solved " + std::to_string(w + 1) + " of 10");
    }
}

}  // namespace
}  // namespace board_test
