#pragma once

// The last frame a capture can show: the one before the end-of-demo switch
// ends the run, read from the compiled-in "killswitch" track.
// Throws std::runtime_error when the track never ends the show.
int lastFrameOfShow();
