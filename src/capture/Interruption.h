#pragma once

// Ctrl-C or a termination request stops a capture between frames, so that
// it can clean up instead of dying with a half-written file.
void catchInterruptions();
bool interrupted();
