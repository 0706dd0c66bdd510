#include "program_runner.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <stdexcept>
#include <utility>

#include "temp_folder.hpp"

extern char** environ;

namespace cli_testing {

namespace {

// What the child's standard streams and current folder are.
class SpawnActions {
  public:
    SpawnActions() { posix_spawn_file_actions_init(&actions_); }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;

    void Open(int fd, const std::string& path, int flags) {
        posix_spawn_file_actions_addopen(&actions_, fd, path.c_str(), flags, 0600);
    }
    void ChangeFolder(const std::string& folder) {
        posix_spawn_file_actions_addchdir_np(&actions_, folder.c_str());
    }
    const posix_spawn_file_actions_t* Get() const { return &actions_; }

  private:
    posix_spawn_file_actions_t actions_;
};

// The exit status and the peak resident memory of the program.
std::pair<int, long> WaitForExit(pid_t pid) {
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status)) {
        throw std::runtime_error("scenario-crop did not exit normally");
    }
    return {WEXITSTATUS(status), usage.ru_maxrss};
}

}  // namespace

std::vector<std::string> BuiltProgram() {
    return {SCENARIO_CROP_PROGRAM};
}

ProgramResult RunCommand(const std::vector<std::string>& program, std::vector<std::string> args,
                         const std::string& folder) {
    const testing_support::TempFolder streams;
    args.insert(args.begin(), program.begin(), program.end());
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    SpawnActions actions;
    actions.Open(0, "/dev/null", O_RDONLY);
    actions.Open(1, streams.File("out"), O_WRONLY | O_CREAT | O_TRUNC);
    actions.Open(2, streams.File("err"), O_WRONLY | O_CREAT | O_TRUNC);
    if (!folder.empty()) {
        actions.ChangeFolder(folder);
    }
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], actions.Get(), nullptr, argv.data(), environ) != 0) {
        throw std::runtime_error(std::string("cannot start ") + argv[0]);
    }
    const auto [status, peak] = WaitForExit(pid);
    return {status, testing_support::ReadBytes(streams.File("out")),
            testing_support::ReadBytes(streams.File("err")), peak};
}

ProgramResult RunProgram(std::vector<std::string> args) {
    return RunCommand(BuiltProgram(), std::move(args));
}

}  // namespace cli_testing
