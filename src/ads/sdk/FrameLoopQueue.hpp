#pragma once
// Where an ad SDK leaves its events for the frame loop. A phone SDK calls
// back on threads of its own; the game's handlers show and hide scene
// objects, write the save file and change labels, and assume the frame
// loop's thread. So every network posts here, from any thread, and the
// frame loop delivers what arrived, in order, once per frame. The desktop
// house network posts here too, so both take one road.
#include <functional>
#include <mutex>
#include <vector>

namespace ads {

class FrameLoopQueue {
public:
    // Any thread.
    void post(std::function<void()> event);
    // The frame loop only: runs the events posted so far; events they post
    // wait for the next delivery.
    void deliver();
    bool empty() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> posted_;
    std::vector<std::function<void()>> delivering_;
};

}  // namespace ads
