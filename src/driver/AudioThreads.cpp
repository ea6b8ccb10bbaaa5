/*
 * On Linux, finds the threads that an open call leaves behind by comparing the process's thread
 * list before and after it, then signals them repeatedly while the device closes. The result of
 * startedBy has to be kept until closeWith, which without any ids simply closes. Elsewhere both
 * just run the function they are given.
 */
#include "driver/AudioThreads.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)

#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace {

// Ignored by default, so a stray one harms nobody; with a handler it ends a
// wait in poll, and other calls restart.
constexpr int wakeSignal = SIGURG;

void ignoreWake(int) {}

std::vector<int> threadIds()
{
    std::vector<int> ids;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task", error))
        ids.push_back(std::stoi(entry.path().filename().string()));
    // startedBy looks ids up with binary_search, which needs them sorted.
    std::sort(ids.begin(), ids.end());
    return ids;
}

}  // namespace

AudioThreads AudioThreads::startedBy(const std::function<void()>& open)
{
    const std::vector<int> before = threadIds();
    open();
    AudioThreads started;
    for (int id : threadIds())
        if (!std::binary_search(before.begin(), before.end(), id)) started.ids_.push_back(id);
    return started;
}

void AudioThreads::closeWith(const std::function<void()>& close) const
{
    if (ids_.empty()) {
        close();
        return;
    }
    struct sigaction action {};
    action.sa_handler = ignoreWake;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    struct sigaction previous {};
    sigaction(wakeSignal, &action, &previous);

    std::atomic<bool> closed{false};
    std::thread waker([&] {
        const pid_t process = getpid();
        while (!closed) {
            // A signal that lands just before a thread enters its wait interrupts nothing, so each
            // thread is signalled again about every 5 ms until the close returns.
            for (int id : ids_) syscall(SYS_tgkill, process, id, wakeSignal);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    close();
    closed = true;
    // Joined before the previous action is restored, so no wake signal is sent after ignoreWake is
    // replaced.
    waker.join();
    sigaction(wakeSignal, &previous, nullptr);
}

#else

AudioThreads AudioThreads::startedBy(const std::function<void()>& open)
{
    open();
    return {};
}

void AudioThreads::closeWith(const std::function<void()>& close) const
{
    close();
}

#endif
