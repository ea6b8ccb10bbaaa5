#pragma once

#include <initializer_list>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

// What every program of the project answers alike. `usage` is the program's
// usage text, one or more lines each ending in a newline.
struct ToolUsage {
    std::string_view program;
    std::string_view usage;
};

// --help or -h prints the usage on standard output, --version the program's
// name and the release version; the run then ends with the status returned.
// Nothing when the command line asks for neither.
std::optional<int> answerHelpOrVersion(int argc, char** argv, const ToolUsage& tool);

// The release version, as --version says it.
std::string_view releaseVersion();

// A call the program cannot run: "program: reason" (when there is a reason)
// and the usage on standard error. Returns the status to end with, 2.
int usageError(const ToolUsage& tool, std::string_view reason);

// One option of a command line: its name and its value, empty for a flag.
struct ToolOption {
    std::string name;
    std::string value;
};

// The options of a command line in the order given: "--name value" for the
// names in `valued`, "--name" alone for those in `flags`. An unknown name, a
// name without its value or a stray argument throws std::invalid_argument
// saying which.
std::vector<ToolOption> readOptions(int argc, char** argv, std::initializer_list<std::string_view> valued,
                                    std::initializer_list<std::string_view> flags = {});

// The options of `readOptions` that each take a value, by name; the last
// one given counts.
std::map<std::string, std::string> namedValues(int argc, char** argv,
                                               std::initializer_list<std::string_view> names);

// An argument that asks for an option rather than naming a file or value
// ("-" alone is the usual name of standard input or output).
bool isOption(std::string_view argument);

// The command line as `parse` reads it, or the status to end the run with:
// 0 after --help or --version, 2 when `parse` finds a bad call and throws
// std::invalid_argument.
template <typename Parse>
std::variant<std::invoke_result_t<Parse>, int> readCommandLine(int argc, char** argv, const ToolUsage& tool,
                                                               Parse parse)
{
    if (const auto status = answerHelpOrVersion(argc, argv, tool)) return *status;
    try {
        return parse();
    } catch (const std::invalid_argument& error) {
        return usageError(tool, error.what());
    }
}
