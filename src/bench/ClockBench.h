#pragma once

// (d) The show clock and the music stream on a paced device of our own: how
// evenly the row moves at 60 frames a second, read straight from the stream
// and from the show clock, and how much silence slow frames let in with the
// old 4096-frame sub-buffers and with today's. About a minute and a half.
void benchShowClock();
