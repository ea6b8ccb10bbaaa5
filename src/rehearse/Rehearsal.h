#pragma once

#include "driver/FramePresenter.h"
#include "driver/Intro.h"
#include "rehearse/KeyCommands.h"
#include "rehearse/LiveData.h"
#include "rehearse/RehearseArguments.h"
#include "rehearse/Transport.h"

#include <chrono>
#include <optional>
#include <string>

// The loop's span in whole rows; it plays only when switched on and its end follows its start.
struct LoopRange {
    double from = 0.0;
    double to = 0.0;
    bool on = false;

    bool valid() const { return to > from; }
};

// The rehearsal player's frame loop: the intro's frames at the tune's
// position, driven by the keys, with the data folder followed as it is
// saved. Reports on standard output.
class Rehearsal {
public:
    Rehearsal(Intro& intro, const Music& music, const RehearseArguments& arguments);

    // Until Escape or a close request.
    void run();

private:
    void apply(const KeyCommand& command);
    void jumpTo(double row);
    void toggleLoop();
    void followData();
    void drawStatus(const std::string& line) const;
    void reportAfterFrame(double row, float tuneSeconds);
    std::string statusText(double row, bool withFault) const;

    Intro& intro_;
    std::string dataDir_;  // with its trailing separator
    FramePresenter presenter_;
    LiveData data_;
    Transport transport_;
    LoopRange loop_;
    bool statusShown_ = true;
    bool quit_ = false;
    bool showEnded_ = false;
    std::optional<double> jumpTarget_;
    std::optional<std::chrono::system_clock::time_point> reloadSavedAt_;
    double lastPoll_ = 0.0;
    double statusSince_ = 0.0;
    int framesSinceStatus_ = 0;
    double framesPerSecond_ = 0.0;
};
