/*
 * Handles the parts of a command line that the tools share. readCommandLine asks
 * answerHelpOrVersion first, so a help request wins over a mistake elsewhere on the line; only
 * then does the tool's own parsing run. readOptions stops at the first argument it cannot place
 * and throws, and usageError turns that reason into text and a status.
 */
#include "cli/ToolOptions.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <utility>

namespace {

void write(std::string_view text, std::FILE* to)
{
    std::fwrite(text.data(), 1, text.size(), to);
}

}  // namespace

std::string_view releaseVersion()
{
    return ORV_VERSION;
}

std::optional<int> answerHelpOrVersion(int argc, char** argv, const ToolUsage& tool)
{
    // Values are scanned like names, so a --help standing where an option's value belongs is
    // answered too.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            write(tool.usage, stdout);
            return 0;
        }
        if (argument == "--version") {
            write(tool.program, stdout);
            write(" " ORV_VERSION "\n", stdout);
            return 0;
        }
    }
    return std::nullopt;
}

int usageError(const ToolUsage& tool, std::string_view reason)
{
    // Text still buffered for standard output goes out first, so it stays ahead of the error on a
    // shared terminal.
    std::fflush(stdout);
    if (!reason.empty()) {
        write(tool.program, stderr);
        write(": ", stderr);
        write(reason, stderr);
        write("\n", stderr);
    }
    write(tool.usage, stderr);
    return 2;
}

std::vector<ToolOption> readOptions(int argc, char** argv, std::initializer_list<std::string_view> valued,
                                    std::initializer_list<std::string_view> flags)
{
    const auto named = [](std::initializer_list<std::string_view> names, std::string_view name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    std::vector<ToolOption> options;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (!isOption(name)) throw std::invalid_argument("unexpected argument " + name);
        if (named(flags, name)) {
            options.push_back({name, ""});
            continue;
        }
        if (!named(valued, name)) throw std::invalid_argument("unknown option " + name);
        if (i + 1 >= argc) throw std::invalid_argument(name + " needs a value");
        // The value is taken unchecked and stepped over, so it may itself start with a dash:
        // "--from -5" gives the value "-5".
        options.push_back({name, argv[++i]});
    }
    return options;
}

std::map<std::string, std::string> namedValues(int argc, char** argv,
                                               std::initializer_list<std::string_view> names)
{
    std::map<std::string, std::string> values;
    // The returned vector lives until the loop ends, so its values can be moved out.
    for (ToolOption& option : readOptions(argc, argv, names)) values[option.name] = std::move(option.value);
    return values;
}

bool isOption(std::string_view argument)
{
    return argument.size() > 1 && argument.front() == '-';
}
