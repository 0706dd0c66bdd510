/*
 * Turns a system's failure number into an exception whose code and message are the same on Windows
 * and POSIX for the kinds it knows. A number passes through two lookups: the platform's table
 * gives its kind, then kKinds gives that kind's code and text, so ENOSPC and ERROR_DISK_FULL both
 * end as 101, "Disk full". A number without a row keeps its own value as the code, so such codes
 * differ between systems.
 */
#include "scenario/io_error.hpp"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#endif

#include <array>
#include <string_view>

namespace scenario {

namespace {

using Kind = EInOutError::Kind;

struct KindText {
    Kind kind;
    std::int32_t code;
    std::string_view message;
};

// A folder that is missing is reported with the code of a missing file and a message of its own.
constexpr std::array<KindText, 6> kKinds = {{
    {Kind::FileNotFound, 2, "File not found"},
    {Kind::FolderNotFound, 2, "Folder not found"},
    {Kind::InvalidFilename, 3, "Invalid filename"},
    {Kind::TooManyOpenFiles, 4, "Too many open files"},
    {Kind::AccessDenied, 5, "File access denied"},
    {Kind::DiskFull, 101, "Disk full"},
}};

// A number of the system and the kind it stands for.
template <class Number>
struct SystemNumber {
    Number number;
    Kind kind;
};

// The failure that number stands for: its kind where the table names it, else "I/O error N".
template <class Number, std::size_t N>
EInOutError FromTable(const std::array<SystemNumber<Number>, N>& table, Number number) {
    for (const SystemNumber<Number>& known : table) {
        if (known.number == number) {
            return EInOutError::Of(known.kind);
        }
    }
    return EInOutError::Other(static_cast<std::int32_t>(number));
}

#ifdef _WIN32
// Several numbers may share a kind. A missing path counts as a missing file: neither system table
// leads to FolderNotFound, so a caller that can tell the difference must ask Of for it.
constexpr std::array<SystemNumber<std::uint32_t>, 9> kWindowsErrors = {{
    {ERROR_FILE_NOT_FOUND, Kind::FileNotFound},
    {ERROR_PATH_NOT_FOUND, Kind::FileNotFound},
    {ERROR_INVALID_NAME, Kind::InvalidFilename},
    {ERROR_NO_UNICODE_TRANSLATION, Kind::InvalidFilename},
    {ERROR_TOO_MANY_OPEN_FILES, Kind::TooManyOpenFiles},
    {ERROR_ACCESS_DENIED, Kind::AccessDenied},
    {ERROR_SHARING_VIOLATION, Kind::AccessDenied},
    {ERROR_DISK_FULL, Kind::DiskFull},
    {ERROR_HANDLE_DISK_FULL, Kind::DiskFull},
}};
#else
// The size must match the rows: a larger one adds zeroed rows, and number 0 would then read as
// FileNotFound, the first Kind.
constexpr std::array<SystemNumber<int>, 12> kErrnoNumbers = {{
    {ENOENT, Kind::FileNotFound},
    {ENOTDIR, Kind::FileNotFound},
    {ENAMETOOLONG, Kind::InvalidFilename},
    {EILSEQ, Kind::InvalidFilename},
    {EMFILE, Kind::TooManyOpenFiles},
    {ENFILE, Kind::TooManyOpenFiles},
    {EACCES, Kind::AccessDenied},
    {EPERM, Kind::AccessDenied},
    {EISDIR, Kind::AccessDenied},
    {EROFS, Kind::AccessDenied},
    {ENOSPC, Kind::DiskFull},
    {EDQUOT, Kind::DiskFull},
}};
#endif

}  // namespace

EInOutError::EInOutError(std::int32_t code, const std::string& message)
    : std::runtime_error(message), code_(code) {}

EInOutError EInOutError::Of(Kind kind) {
    for (const KindText& known : kKinds) {
        if (known.kind == kind) {
            return EInOutError(known.code, std::string(known.message));
        }
    }
    // Reached only by a Kind without a row in kKinds, so a new kind needs a row there or it
    // reports "I/O error 0".
    return Other(0);
}

EInOutError EInOutError::Other(std::int32_t number) {
    return EInOutError(number, "I/O error " + std::to_string(number));
}

#ifdef _WIN32
EInOutError EInOutError::FromWindowsError(std::uint32_t code) {
    return FromTable(kWindowsErrors, code);
}
#else
EInOutError EInOutError::FromErrno(int errnum) {
    return FromTable(kErrnoNumbers, errnum);
}
#endif

}  // namespace scenario
