// Loaded into scenario-crop by a test (LD_PRELOAD), it stops the program as a kill would, or
// makes its file system one without hard links:
//   CROPPER_KILL_BEFORE=rename:N  the program kills itself (SIGKILL) before its Nth call of
//                                 rename; link:N likewise before its Nth call of link.
//   CROPPER_NO_LINKS=1            every link fails with EPERM, as on FAT.

#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Kills the program where this is the call of operation that the environment names.
void KillIfDue(const std::string& operation, int& calls) {
    ++calls;
    const char* due = std::getenv("CROPPER_KILL_BEFORE");
    if (due != nullptr && std::string(due) == operation + ":" + std::to_string(calls)) {
        ::kill(::getpid(), SIGKILL);
    }
}

template <class Function>
Function Next(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int rename(const char* from, const char* to) noexcept {
    static int calls = 0;
    KillIfDue("rename", calls);
    static const auto next = Next<int (*)(const char*, const char*)>("rename");
    return next(from, to);
}

extern "C" int link(const char* from, const char* to) noexcept {
    static int calls = 0;
    KillIfDue("link", calls);
    if (std::getenv("CROPPER_NO_LINKS") != nullptr) {
        errno = EPERM;
        return -1;
    }
    static const auto next = Next<int (*)(const char*, const char*)>("link");
    return next(from, to);
}
