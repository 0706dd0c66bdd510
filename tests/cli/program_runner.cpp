#include "program_runner.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "temp_folder.hpp"

extern char** environ;

namespace cli_testing {

namespace {

void RedirectInto(posix_spawn_file_actions_t& actions, int fd, const std::string& path) {
    posix_spawn_file_actions_addopen(&actions, fd, path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
}

// A pipe whose reading end is closed: writing to it fails.
class ClosedPipe {
  public:
    ClosedPipe() {
        if (::pipe(ends_) != 0) {
            throw std::runtime_error("cannot make a pipe");
        }
        ::close(ends_[0]);
    }
    ~ClosedPipe() { ::close(ends_[1]); }
    ClosedPipe(const ClosedPipe&) = delete;
    ClosedPipe& operator=(const ClosedPipe&) = delete;
    int WritingEnd() const { return ends_[1]; }

  private:
    int ends_[2] = {-1, -1};
};

void DirectOutput(posix_spawn_file_actions_t& actions, StandardOutput output,
                  const std::string& file, const ClosedPipe& pipe) {
    switch (output) {
        case StandardOutput::File:
            RedirectInto(actions, 1, file);
            break;
        case StandardOutput::FullDisk:
            posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0);
            break;
        case StandardOutput::ClosedPipe:
            posix_spawn_file_actions_adddup2(&actions, pipe.WritingEnd(), 1);
            break;
    }
}

int WaitForExit(pid_t pid) {
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
        throw std::runtime_error("scenario-crop did not exit normally");
    }
    return WEXITSTATUS(status);
}

}  // namespace

ProgramResult RunProgram(std::vector<std::string> args, StandardOutput output) {
    const testing_support::TempFolder streams;
    const ClosedPipe pipe;
    args.insert(args.begin(), SCENARIO_CROP_PROGRAM);
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    DirectOutput(actions, output, streams.File("out"), pipe);
    RedirectInto(actions, 2, streams.File("err"));
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        throw std::runtime_error("cannot start scenario-crop");
    }
    const int status = WaitForExit(pid);
    const std::string out =
        output == StandardOutput::File ? testing_support::ReadBytes(streams.File("out")) : "";
    return {status, out, testing_support::ReadBytes(streams.File("err"))};
}

}  // namespace cli_testing
