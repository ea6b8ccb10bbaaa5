#pragma once

// The row at which the compiled-in "killswitch" track ends the show, read
// straight from the table, so a program can know it before it opens a window.
// Throws std::runtime_error when the track never ends the show.
double showEndRow();
