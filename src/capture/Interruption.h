#pragma once

// Ctrl-C, a closed terminal or a termination request stops a capture between frames or while
// it waits for a helper program, so that it can clean up instead of dying
// with a half-written file.
void catchInterruptions();
bool interrupted();

// The signal that interrupted, 0 when none did.
int interruptingSignal();
