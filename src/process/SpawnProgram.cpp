#include "process/SpawnProgram.h"

#include <spawn.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

extern char** environ;

namespace {

std::vector<char*> pointersTo(const std::vector<std::string>& words)
{
    std::vector<char*> pointers;
    for (const std::string& word : words) pointers.push_back(const_cast<char*>(word.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

pid_t spawnProgram(const std::vector<std::string>& arguments, ProgramStreams streams,
                   const std::optional<std::vector<std::string>>& environment)
{
    std::vector<char*> argv = pointersTo(arguments);
    std::vector<char*> envp = environment ? pointersTo(*environment) : std::vector<char*>{};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (streams.input >= 0) posix_spawn_file_actions_adddup2(&actions, streams.input, STDIN_FILENO);
    if (streams.output >= 0) posix_spawn_file_actions_adddup2(&actions, streams.output, STDOUT_FILENO);
    if (streams.error >= 0) posix_spawn_file_actions_adddup2(&actions, streams.error, STDERR_FILENO);
    pid_t pid = -1;
    const int error =
        posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environment ? envp.data() : environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error == ENOENT)
        throw std::runtime_error(arguments[0] + " was not found on PATH; scripts/setup.sh installs it");
    if (error != 0) throw std::runtime_error("could not start " + arguments[0] + ": " + std::strerror(error));
    return pid;
}
