#include "program_runner.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <stdexcept>

#include "temp_folder.hpp"

extern char** environ;

namespace cli_testing {

namespace {

void RedirectInto(posix_spawn_file_actions_t& actions, int fd, const std::string& path) {
    posix_spawn_file_actions_addopen(&actions, fd, path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
}

int WaitForExit(pid_t pid) {
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
        throw std::runtime_error("scenario-crop did not exit normally");
    }
    return WEXITSTATUS(status);
}

}  // namespace

ProgramResult RunProgram(std::vector<std::string> args) {
    const testing_support::TempFolder streams;
    args.insert(args.begin(), SCENARIO_CROP_PROGRAM);
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    RedirectInto(actions, 1, streams.File("out"));
    RedirectInto(actions, 2, streams.File("err"));
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        throw std::runtime_error("cannot start scenario-crop");
    }
    const int status = WaitForExit(pid);
    return {status, testing_support::ReadBytes(streams.File("out")),
            testing_support::ReadBytes(streams.File("err"))};
}

}  // namespace cli_testing
