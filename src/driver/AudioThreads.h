#pragma once

#include <functional>
#include <vector>

// The threads an audio back end starts when it opens its device, so that
// closing the device can interrupt their waits. The PulseAudio back end's
// thread waits for its server with no time limit; once the server has died
// nothing wakes it, and closing the device would wait for that thread for
// ever. A signal whose handler does nothing ends the wait, and the thread
// sees it is being closed. (Linux only; elsewhere closing just closes.)
class AudioThreads {
public:
    // The threads that `open` started.
    static AudioThreads startedBy(const std::function<void()>& open);

    // Runs `close`, interrupting the threads' waits until it returns.
    void closeWith(const std::function<void()>& close) const;

private:
    std::vector<int> ids_;
};
