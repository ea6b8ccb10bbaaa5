#pragma once

#include <exception>
#include <new>
#include <string>

// Tells the user why the intro could not start: on standard error, and on
// Windows, where a GUI program has no console, in a message box as well.
void reportStartupFailure(const std::string& message);

// What the command line answers: help on standard output, a refusal on
// standard error; on Windows in a message box as well.
enum class UserMessage { Answer, Refusal };
void tellUser(const std::string& text, UserMessage kind);

// Runs `body`, the whole life of a program built on the intro. Any failure
// ends here the same way: unwinding has released what was built, in reverse
// order; the message is reported and the status is non-zero.
template <typename Body>
int runReportingStartupFailures(Body&& body)
{
    try {
        return body();
    } catch (const std::bad_alloc&) {
        reportStartupFailure("Out of memory");
    } catch (const std::exception& failure) {
        reportStartupFailure(failure.what());
    }
    return 1;
}
