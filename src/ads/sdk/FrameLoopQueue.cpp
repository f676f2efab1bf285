/*
 * Moves the posted batch out under the lock, then runs it with the mutex free.
 */
#include "ads/sdk/FrameLoopQueue.hpp"

namespace ads {

void FrameLoopQueue::post(std::function<void()> event) {
    std::lock_guard lock(mutex_);
    posted_.push_back(std::move(event));
}

void FrameLoopQueue::deliver() {
    {
        std::lock_guard lock(mutex_);
        if (posted_.empty()) return;
        delivering_.swap(posted_);
    }
    // An event may post again, which takes the same mutex; holding it here would deadlock.
    for (auto& event : delivering_) event();
    delivering_.clear();
}

bool FrameLoopQueue::empty() const {
    std::lock_guard lock(mutex_);
    return posted_.empty();
}

}  // namespace ads
