#pragma once

#include <atomic>
#include <semaphore>
#include <string>

namespace engine {

// Two buffers passed between a thread that fills them and one that empties them, so that one is
// filled while the other is emptied. The filler starts with the first; each side waits only for
// the buffer it needs next.
class BufferRelay {
public:
    explicit BufferRelay(std::size_t room) {
        for (std::string& buffer : buffers_) buffer.reserve(room);
    }

    std::string& first() { return buffers_[0]; }

    // The filler hands over a full buffer, `last` when none follows, and gets the other one to fill
    // once it was emptied; none when that is the last or the emptier gave up.
    std::string* pass(std::string& full, bool last) {
        const int i = &full == &buffers_[0] ? 0 : 1;
        last_[i] = last;
        filled_.release();
        if (last) return nullptr;
        emptied_.acquire();
        return stopped_ ? nullptr : &buffers_[1 - i];
    }
    // The filler gives up: the emptier is told when it waits for the next buffer.
    void fail() {
        failed_ = true;
        filled_.release();
    }

    // The emptier: the next full buffer, or none when the filler failed.
    std::string* next() {
        filled_.acquire();
        return failed_ ? nullptr : &buffers_[taken_];
    }
    // Whether the buffer `next` gave was the last.
    bool atLast() const { return last_[taken_]; }
    // Gives it back emptied for the filler to fill again; `stop` tells the filler to end.
    void giveBack(bool stop) {
        buffers_[taken_].clear();
        taken_ = 1 - taken_;
        stopped_ = stop;
        emptied_.release();
    }

private:
    std::string buffers_[2];
    bool last_[2] = {};
    int taken_ = 0;  // the emptier's next
    std::counting_semaphore<2> filled_{0}, emptied_{1};
    std::atomic<bool> stopped_ = false, failed_ = false;
};

}  // namespace engine
