/*
 * Turns termination signals into a stored number that the program polls, so no cleanup has to run
 * inside a handler.
 */
#include "capture/Interruption.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t interruptionSignal = 0;

extern "C" void noteInterruption(int signal)
{
    // A later signal replaces an earlier one.
    interruptionSignal = signal;
}

}  // namespace

void catchInterruptions()
{
    std::signal(SIGHUP, noteInterruption);
    std::signal(SIGINT, noteInterruption);
    std::signal(SIGTERM, noteInterruption);
}

bool interrupted()
{
    return interruptionSignal != 0;
}

int interruptingSignal()
{
    return interruptionSignal;
}
