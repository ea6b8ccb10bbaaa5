#pragma once

// Rows where the compiled-in "killswitch" track moves the end-of-demo switch,
// read straight from the table, so a program can know them before it opens a
// window. Each throws std::runtime_error when the track never gets there.

// The first row that does not show the scene: black, then the closing slide.
double sceneEndRow();

// The row that ends the show.
double showEndRow();
