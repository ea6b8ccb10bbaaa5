#pragma once

#include <string>
#include <vector>

// One shot of the flight: what the viewer should be looking at between two rows.
struct Shot {
    int from = 0;                       // first row of the shot
    int to = 0;                         // first row of the next shot
    std::vector<std::string> subjects;  // scene object names ("audience" names all its members)
    std::string move;                   // what the camera does
    std::string motivation;             // the musical event behind the cut or move
    bool sparse = false;                // deliberately little on screen: not flagged
    bool closeUp = false;               // one subject may fill most of the frame
};

// The shots in row order. A storyboard file has one shot a line:
//   FROM-TO | SUBJECT[, SUBJECT...] | MOVE | MOTIVATION [| sparse or close-up]
// '#' starts a comment. Each shot starts where the one before it ends.
class Storyboard {
public:
    // Throws std::runtime_error naming the file and line of the first fault.
    static Storyboard read(const std::string& path);
    static Storyboard parse(const std::string& text, const std::string& origin = "storyboard");

    const std::vector<Shot>& shots() const { return shots_; }

    // The shot showing at `row`, or nullptr outside the storyboard.
    const Shot* shotAt(double row) const;

private:
    std::vector<Shot> shots_;
};
