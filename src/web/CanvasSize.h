#pragma once

// The page sizes the canvas's drawing buffer to the letterbox it shows the
// show in (see fitCanvas in shell.html). The intro keeps drawing its 1920 x
// 1080 picture, scaled to fill whatever size the buffer has.
class CanvasSize {
public:
    // Fits the drawing to the buffer, once each time its size changes.
    void follow();

    // Sets the buffer to the intro's own size, for a picture that stays up
    // (the closing slide): drawn once, it costs nothing to draw it whole and
    // let the browser scale it smoothly. Call before drawing it.
    void useFullSize();

private:
    int width_ = 0;
    int height_ = 0;
};
