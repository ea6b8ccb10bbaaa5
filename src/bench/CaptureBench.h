#pragma once

#include "driver/Intro.h"

// Prints where a captured frame's time goes, at both video sizes: the
// drawing thread's parts, ffmpeg's work beside it, and the captured frames a
// second against drawing the same frames alone.
void reportCapture(Intro& intro);
