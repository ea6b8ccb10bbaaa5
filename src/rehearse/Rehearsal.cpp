/*
 * Runs the rehearsal one frame at a time: advance the clock, apply the keys, look for saved files,
 * wrap the loop, draw, refill the tune, report. Everything that moves the position comes before
 * the row is read, so a jump shows in the same frame. Jumps and track reloads leave a note in an
 * optional member, which reportAfterFrame() prints and clears once the frame has been presented.
 */
#include "rehearse/Rehearsal.h"

#include "facts/Timeline.h"
#include "rehearse/StatusLine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <utility>
#include <vector>

namespace {

constexpr double pollInterval = 0.1;  // seconds between looks at the data folder

void say(const std::string& line)
{
    // endl flushes, so a program reading the output through a pipe gets each line at once.
    std::cout << line << std::endl;
}

std::string rowText(double row)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", row);
    return text;
}

void reportLoad(const DataChange& change, const LiveData& data)
{
    const std::string what = change.kind == DataChange::Kind::Tracks ? "tracks" : "storyboard";
    if (!change.ok)
        say("load failed: " + change.message +
            (change.kind == DataChange::Kind::Tracks ? " (the compiled-in tracks stay)" : ""));
    else if (change.kind == DataChange::Kind::Tracks)
        say("tracks: " + std::to_string(data.trackCount()) + " from " + data.tracksDir());
    else
        say("storyboard: " + std::to_string(data.storyboard().shots().size()) + " shots");
}

}  // namespace

// Joining an empty name gives the folder its trailing separator, which drawStatus() needs to cut
// the folder off a fault's path.
Rehearsal::Rehearsal(Intro& intro, const Music& music, const RehearseArguments& arguments)
    : intro_(intro), dataDir_((std::filesystem::path(arguments.dataDir) / "").string()),
      data_(arguments.dataDir, intro.syncDevice()), transport_(music, arguments.startRow())
{
    // The start counts as a jump, so the first frame reports where picture and tune began.
    jumpTarget_ = transport_.row();
    for (const DataChange& change : data_.load()) reportLoad(change, data_);
    if (arguments.loop) {
        loop_ = {arguments.loop->from, arguments.loop->to, true};
        say("loop: " + rowText(loop_.from) + "-" + rowText(loop_.to) + " on");
    }
}

void Rehearsal::run()
{
    // Set here so that the first frame rate does not count the time spent loading.
    statusSince_ = GetTime();
    while (!quit_ && !WindowShouldClose()) {
        transport_.tick();
        for (const KeyCommand& command : pressedKeyCommands()) apply(command);
        if (GetTime() - lastPoll_ >= pollInterval) followData();
        // The end row is not played: with a loop of 1552-1616, reaching 1616.0 goes back to 1552.
        // While paused the position may rest past the end.
        if (loop_.on && !transport_.paused() && transport_.row() >= loop_.to) {
            say("loop: back to row " + rowText(loop_.from));
            jumpTo(loop_.from);
        }

        // Both positions are read once, before drawing, so the picture, the status and the report
        // speak of the same moment.
        const double row = transport_.row();
        const float tuneSeconds = transport_.tuneSeconds();
        presenter_.beginFrame();
        const bool showGoesOn = intro_.drawShow(row, transport_.musicSeconds());
        presenter_.endFrame();
        showEnded_ = !showGoesOn;
        // Pausing holds the row past the end. The test for paused keeps the message from repeating
        // each frame; resuming there without a jump ends and pauses again.
        if (showEnded_ && !transport_.paused()) {
            say("ended: row " + rowText(row) + " is past the show's end, paused there");
            transport_.togglePause();
        }

        // Drawn after the show and before EndDrawing(), so it lies on top of the picture. The
        // fault is left out because drawStatus() adds it in its own colour.
        if (statusShown_) drawStatus(statusText(row, false));
        EndDrawing();
        transport_.feed();
        reportAfterFrame(row, tuneSeconds);
    }
}

void Rehearsal::apply(const KeyCommand& command)
{
    using Kind = KeyCommand::Kind;
    const double row = transport_.row();
    switch (command.kind) {
    case Kind::TogglePause:
        transport_.togglePause();
        say((transport_.paused() ? "paused at row " : "playing from row ") + rowText(transport_.row()));
        break;
    // The target may fall outside the tune; the transport clamps it.
    case Kind::Move: jumpTo(row + command.amount); break;
    case Kind::GoToStart: jumpTo(0.0); break;
    case Kind::SetLoopStart:
        // Whole rows: at row 1552.7 the loop starts at 1552.
        loop_.from = std::floor(row);
        say("loop: starts at row " + rowText(loop_.from));
        break;
    case Kind::SetLoopEnd:
        loop_.to = std::floor(row);
        say("loop: ends at row " + rowText(loop_.to));
        break;
    case Kind::ToggleLoop: toggleLoop(); break;
    case Kind::Shot:
        // A key for a shot the storyboard does not have does nothing. The list is asked each time
        // because a reload may have changed it.
        if (command.amount < static_cast<int>(data_.storyboard().shots().size()))
            jumpTo(data_.storyboard().shots()[command.amount].from);
        break;
    case Kind::ToggleStatus: statusShown_ = !statusShown_; break;
    case Kind::Quit: quit_ = true; break;
    }
}

void Rehearsal::jumpTo(double row)
{
    // Keeps the clamped row, not the one asked for. After several jumps in one frame only the last
    // is reported.
    jumpTarget_ = transport_.jumpTo(row);
}

void Rehearsal::toggleLoop()
{
    // Switching off needs no valid span; switching on is refused unless the end follows the start.
    if (!loop_.on && !loop_.valid()) {
        say("loop: stays off, its end (row " + rowText(loop_.to) + ") must follow its start (row " +
            rowText(loop_.from) + ")");
        return;
    }
    loop_.on = !loop_.on;
    say("loop: " + rowText(loop_.from) + "-" + rowText(loop_.to) + (loop_.on ? " on" : " off"));
}

void Rehearsal::followData()
{
    lastPoll_ = GetTime();
    // A storyboard change is reported at once, as it alters shot names and jump targets here, not
    // the drawn picture.
    for (const DataChange& change : data_.poll()) {
        if (change.ok && change.kind == DataChange::Kind::Tracks)
            reloadSavedAt_ = change.savedAt;  // reported once the frame is on screen
        else if (change.ok)
            say("reload: storyboard, " + std::to_string(data_.storyboard().shots().size()) + " shots");
        else
            say("reload failed: " + change.message);
    }
}

void Rehearsal::drawStatus(const std::string& line) const
{
    // Smaller text in a small window, and as many lines as the window's width needs.
    const int fontSize = std::clamp(GetScreenWidth() / 48, 10, 20);
    // Leaves 8 pixels on each side, matching the x at which the text is drawn.
    const int width = GetScreenWidth() - 16;
    const auto measure = [&](const std::string& text) { return MeasureText(text.c_str(), fontSize); };
    // The window is narrow: the file's place inside the data folder is enough.
    std::string fault = data_.fault();
    // rfind() from position 0 can match only at the beginning, so this tests for a prefix.
    if (fault.rfind(dataDir_, 0) == 0) fault.erase(0, dataDir_.size());
    const std::vector<std::string> status = wrapStatusLine(line, width, measure);
    const std::vector<std::string> faultLines =
        fault.empty() ? std::vector<std::string>{} : wrapStatusLine(fault, width, measure);
    const int lineHeight = fontSize + 4;
    // The box grows with the text: two lines at size 20 make it 8 + 2 * 24 = 56 pixels high.
    DrawRectangle(0, 0, GetScreenWidth(),
                  8 + static_cast<int>(status.size() + faultLines.size()) * lineHeight, Fade(BLACK, 0.7f));
    int y = 6;
    for (const std::string& text : status)
        DrawText(text.c_str(), 8, std::exchange(y, y + lineHeight), fontSize, RAYWHITE);
    for (const std::string& text : faultLines)
        DrawText(text.c_str(), 8, std::exchange(y, y + lineHeight), fontSize, ORANGE);
}

std::string Rehearsal::statusText(double row, bool withFault) const
{
    StatusFacts facts;
    facts.row = row;
    facts.shot = shotNameAt(data_.storyboard(), row);
    facts.framesPerSecond = framesPerSecond_;
    facts.paused = transport_.paused();
    facts.showEnded = showEnded_;
    facts.silent = transport_.silent();
    if (loop_.on) facts.loop = "loop " + rowText(loop_.from) + "-" + rowText(loop_.to);
    // Standard output has no separate fault lines, so there the fault joins the status line
    // itself.
    if (withFault) facts.fault = data_.fault();
    return statusLine(facts);
}

void Rehearsal::reportAfterFrame(double row, float tuneSeconds)
{
    if (jumpTarget_) {
        char line[160];
        // Target, shown row and the tune's own row stand side by side, so a drift between picture
        // and sound can be read off.
        std::snprintf(line, sizeof line, "jump: to row %.2f, shown row %.2f, tune at %.4f s (row %.2f)",
                      *jumpTarget_, row, static_cast<double>(tuneSeconds), rowAt(tuneSeconds));
        say(line);
        jumpTarget_.reset();
    }
    if (reloadSavedAt_) {
        // Measured after EndDrawing(), so the time covers noticing the save, compiling and
        // drawing.
        const auto latency = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::system_clock::now() - *reloadSavedAt_);
        say("reload: tracks, " + std::to_string(data_.trackCount()) + " from " + data_.tracksDir() +
            ", on screen " + std::to_string(latency.count()) + " ms after the save");
        reloadSavedAt_.reset();
    }

    ++framesSinceStatus_;
    const double now = GetTime();
    // Divides by the time that really passed: 61 frames in 1.02 s give 59.8. The new rate is
    // stored before the line is built, so the line shows it.
    if (now - statusSince_ >= 1.0) {
        framesPerSecond_ = framesSinceStatus_ / (now - statusSince_);
        framesSinceStatus_ = 0;
        statusSince_ = now;
        say("status: " + statusText(row, true));
    }
}
