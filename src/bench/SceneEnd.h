#pragma once

// The row at which the compiled-in "killswitch" track first leaves the scene
// (its value 0): from there on the picture is black, then the closing slide.
// Throws std::runtime_error when the track never leaves the scene.
double sceneEndRow();
