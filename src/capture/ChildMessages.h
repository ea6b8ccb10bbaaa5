#pragma once

#include <string>

// What a helper program writes to its standard error, kept in a file of our
// own so that it can be judged once the program has ended: some report a
// failure in words and still exit with status 0.
class ChildMessages {
public:
    // Throws std::runtime_error when no file can be made.
    ChildMessages();
    ChildMessages(const ChildMessages&) = delete;
    ChildMessages& operator=(const ChildMessages&) = delete;
    // Passes on to our standard error whatever was not taken.
    ~ChildMessages();

    // For the program's standard error.
    int descriptor() const { return descriptor_; }

    // Everything written so far, without its trailing line break; it is
    // then the caller's to show.
    std::string take();

private:
    int descriptor_ = -1;
};
