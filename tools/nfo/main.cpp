// Writes the release's info text to standard output: the template with the
// version, the party's dates, place and competitions as the pictures show
// them, and where the video is. It refuses to write a line that is not plain
// ASCII or wider than 80 columns, as the scene reads these texts.
//   nfogen TEMPLATE VERSION (--video-included | --video-beside)

#include "Party.h"
#include "cli/ToolOptions.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

constexpr std::size_t maxColumns = 80;

// The pictures' typography in ASCII: dashes and the middle dot.
std::string ascii(std::string text)
{
    const struct {
        const char* utf8;
        const char* ascii;
    } replacements[] = {{"\u2013", "-"}, {"\u2014", "-"}, {"\u00b7", "-"}};
    // Each of the dashes takes three bytes in UTF-8 and shrinks to one. The search goes on from
    // the same place, which ends because "-" contains none of the sought sequences. Other
    // characters outside ASCII pass through and are refused later by checkLines.
    for (const auto& r : replacements)
        for (std::size_t at = text.find(r.utf8); at != std::string::npos; at = text.find(r.utf8, at))
            text.replace(at, std::string(r.utf8).size(), r.ascii);
    return text;
}

std::string competitionLines()
{
    std::string lines;
    for (const party::Competition& competition : party::competitions) {
        std::string name = std::string("    ") + competition.name;
        // Indent and name share 22 columns: a shorter name is padded, one over 18 characters is
        // cut. That leaves 58 columns for the description within the limit of 80.
        name.resize(22, ' ');
        lines += name + ascii(competition.description) + "\n";
    }
    // The last line break is left to the template, whose own text goes on after the placeholder.
    // This needs at least one competition, as pop_back must not meet an empty string.
    lines.pop_back();
    return lines;
}

std::string videoLines(bool included)
{
    if (included)
        return "    orvalle34.mp4 in this archive: the whole show recorded at 1920 x 1080,\n"
               "    for anyone who cannot run it.";
    return "    orvalle34.mp4, released beside this archive: the whole show recorded at\n"
           "    1920 x 1080, for anyone who cannot run it.";
}

// The search resumes behind the inserted value, so a value that contains the placeholder is not
// expanded again and the loop ends.
void replaceAll(std::string& text, const std::string& placeholder, const std::string& value)
{
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
}

void checkLines(const std::string& text)
{
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        // Unsigned, so a UTF-8 byte such as 0xE2 compares as 226. Tabs and carriage returns fall
        // below 0x20, so a template with CRLF line ends is refused.
        for (unsigned char c : line)
            if (c < 0x20 || c > 0x7e)
                throw std::runtime_error("line " + std::to_string(number) + " is not plain ASCII: " + line);
        // Each byte is known to be one ASCII character here, so the size equals the width in
        // columns.
        if (line.size() > maxColumns)
            throw std::runtime_error("line " + std::to_string(number) + " is wider than 80 columns: " + line);
        // Refuses any @ at all, not just the known placeholders, so neither the template nor a
        // value may use one as text.
        if (line.find('@') != std::string::npos) throw std::runtime_error("a placeholder is left: " + line);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const ToolUsage tool{"nfogen", "usage: nfogen TEMPLATE VERSION (--video-included | --video-beside)\n"};
    if (const auto status = answerHelpOrVersion(argc, argv, tool)) return *status;
    // Stays empty unless there are exactly three arguments, so argv[3] is not read when it is
    // absent.
    const std::string video = argc == 4 ? argv[3] : "";
    if (argc != 4 || (video != "--video-included" && video != "--video-beside") || isOption(argv[1]) ||
        isOption(argv[2]))
        return usageError(tool, "");
    try {
        std::ifstream file(argv[1], std::ios::binary);
        if (!file) throw std::runtime_error(std::string("cannot read ") + argv[1]);
        std::ostringstream read;
        read << file.rdbuf();
        std::string text = read.str();
        // The version goes in as given, without ascii(), so a dash outside ASCII in it makes
        // checkLines fail.
        replaceAll(text, "@VERSION@", argv[2]);
        replaceAll(text, "@DATES@", ascii(party::dates));
        replaceAll(text, "@VENUE@", ascii(party::venue));
        replaceAll(text, "@COMPETITIONS@", competitionLines());
        replaceAll(text, "@VIDEO@", videoLines(video == "--video-included"));
        // Checked in full before the first byte is written, so a refused text leaves standard
        // output empty.
        checkLines(text);
        std::cout << text;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "nfogen: %s\n", error.what());
        return 1;
    }
    return 0;
}
