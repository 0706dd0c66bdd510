/*
 * Starts a program with its standard streams redirected, waits for its end and gives back its exit
 * status, what it printed and its peak memory. RunCommand lists in SpawnActions what the child
 * does before the program starts, hands that list to posix_spawn, and reads the stream files only
 * after WaitForExit has reaped the child, so that they are complete. The temporary folder of these
 * files and the pipe live as long as the call. RunProgram is the same call for this build's own
 * program.
 */
#include "program_runner.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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
    void WriteInto(int fd, const std::string& path) {
        Open(fd, path, O_WRONLY | O_CREAT | O_TRUNC);
    }
    void Duplicate(int from, int fd) { posix_spawn_file_actions_adddup2(&actions_, from, fd); }
    void ChangeFolder(const std::string& folder) {
        posix_spawn_file_actions_addchdir_np(&actions_, folder.c_str());
    }
    const posix_spawn_file_actions_t* Get() const { return &actions_; }

  private:
    posix_spawn_file_actions_t actions_;
};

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

void DirectOutput(SpawnActions& actions, StandardOutput output, const std::string& file,
                  const ClosedPipe& pipe) {
    switch (output) {
        case StandardOutput::File:
            actions.WriteInto(1, file);
            break;
        case StandardOutput::FullDisk:
            actions.Open(1, "/dev/full", O_WRONLY);
            break;
        case StandardOutput::ClosedPipe:
            actions.Duplicate(pipe.WritingEnd(), 1);
            break;
    }
}

// The exit status and the peak resident memory of the program.
std::pair<int, long> WaitForExit(pid_t pid) {
    int status = 0;
    rusage usage{};
    // A child that a signal ended fails WIFEXITED, and so throws instead of giving a status.
    if (::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status)) {
        throw std::runtime_error("scenario-crop did not exit normally");
    }
    // Linux counts ru_maxrss in kibibytes, the unit of peakKibibytes.
    return {WEXITSTATUS(status), usage.ru_maxrss};
}

}  // namespace

std::vector<std::string> BuiltProgram() {
    return {SCENARIO_CROP_PROGRAM};
}

ProgramResult RunCommand(const std::vector<std::string>& program, std::vector<std::string> args,
                         const std::string& folder, StandardOutput output) {
    const testing_support::TempFolder streams;
    const ClosedPipe pipe;
    args.insert(args.begin(), program.begin(), program.end());
    std::vector<char*> argv;
    // argv points into the strings of args, so args may not change from here until the child is
    // started.
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    // posix_spawn finds the end of the words by this null pointer.
    argv.push_back(nullptr);
    SpawnActions actions;
    actions.Open(0, "/dev/null", O_RDONLY);
    DirectOutput(actions, output, streams.File("out"), pipe);
    actions.WriteInto(2, streams.File("err"));
    // The actions run in the order they were added: with the folder change last, a relative path
    // above is opened from the caller's folder, while a relative program path is looked up in the
    // new one.
    if (!folder.empty()) {
        actions.ChangeFolder(folder);
    }
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], actions.Get(), nullptr, argv.data(), environ) != 0) {
        throw std::runtime_error(std::string("cannot start ") + argv[0]);
    }
    const auto [status, peak] = WaitForExit(pid);
    // The other outputs leave no file "out" to read.
    const std::string out =
        output == StandardOutput::File ? testing_support::ReadBytes(streams.File("out")) : "";
    return {status, out, testing_support::ReadBytes(streams.File("err")), peak};
}

ProgramResult RunProgram(std::vector<std::string> args, StandardOutput output) {
    return RunCommand(BuiltProgram(), std::move(args), {}, output);
}

}  // namespace cli_testing
