/*
 * Counts up from frame 0 while the following frame still starts before the end row.
 */
#include "capture/ShowLength.h"

#include "capture/CaptureSpan.h"
#include "sync/ShowEnd.h"

int lastFrameOfShow()
{
    const double end = showEndRow();
    int frame = 0;
    while (rowOfFrame(frame + 1) < end) ++frame;
    return frame;
}
