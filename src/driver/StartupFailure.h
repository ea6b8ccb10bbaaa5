#pragma once

#include <exception>
#include <new>
#include <string>

// Shows the message a startup failure ends the run with.
void reportStartupFailure(const std::string& message);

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
