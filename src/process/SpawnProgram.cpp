/*
 * Starts other programs through posix_spawnp, without a shell, and can check beforehand that one
 * is on PATH. Both routes report a missing program with the same message. The caller gets the
 * process id and has to wait for the process itself.
 */
#include "process/SpawnProgram.h"

#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace {

// The pointers lead into `words`, which must outlive them and stay unchanged. The closing null
// marks the end of the list, as argv and envp require.
std::vector<char*> pointersTo(const std::vector<std::string>& words)
{
    std::vector<char*> pointers;
    for (const std::string& word : words) pointers.push_back(const_cast<char*>(word.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

std::runtime_error notFoundOnPath(const std::string& program)
{
    return std::runtime_error(program + " was not found on PATH; scripts/setup.sh installs it");
}

}  // namespace

// `arguments` must hold at least the program's name.
pid_t spawnProgram(const std::vector<std::string>& arguments, ProgramStreams streams,
                   const std::optional<std::vector<std::string>>& environment)
{
    std::vector<char*> argv = pointersTo(arguments);
    // An empty list given as environment means no variables at all; only nullopt passes ours on.
    std::vector<char*> envp = environment ? pointersTo(*environment) : std::vector<char*>{};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // These copies are made in the new process, so our own streams stay as they are.
    if (streams.input >= 0) posix_spawn_file_actions_adddup2(&actions, streams.input, STDIN_FILENO);
    if (streams.output >= 0) posix_spawn_file_actions_adddup2(&actions, streams.output, STDOUT_FILENO);
    if (streams.error >= 0) posix_spawn_file_actions_adddup2(&actions, streams.error, STDERR_FILENO);
    pid_t pid = -1;
    // The error number is the return value; errno is not used.
    const int error =
        posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environment ? envp.data() : environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error == ENOENT) throw notFoundOnPath(arguments[0]);
    if (error != 0) throw std::runtime_error("could not start " + arguments[0] + ": " + std::strerror(error));
    return pid;
}

// Walks PATH in order and returns at the first match. With PATH unset or empty the loop finds
// nothing and this throws.
void requireProgram(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::istringstream directories(path ? path : "");
    std::string directory;
    while (std::getline(directories, directory, ':')) {
        // An empty entry is the working directory, as the shell reads it.
        const std::string candidate = (directory.empty() ? "." : directory) + "/" + program;
        // Directories often carry the execute bit too, so a regular file is required as well.
        struct stat found {};
        if (stat(candidate.c_str(), &found) == 0 && S_ISREG(found.st_mode) &&
            access(candidate.c_str(), X_OK) == 0)
            return;
    }
    throw notFoundOnPath(program);
}
