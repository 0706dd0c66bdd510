#include "scenario/output_file.hpp"

#include <utility>

#include "scenario/platform.hpp"

namespace scenario {

namespace {

using Kind = EInOutError::Kind;

constexpr std::string_view kWorkFilePrefix = "~scenario-crop-";
constexpr std::string_view kWorkFileSuffix = ".tmp";

// Far more names than a folder holds work files of runs that were killed before they could
// remove them.
constexpr int kWorkFileAttempts = 1000;

// Runs action; a failed file operation is a failure of the output.
template <class Action>
auto AsOutputFailure(Action action) -> decltype(action()) {
    try {
        return action();
    } catch (const OutputError&) {
        throw;
    } catch (const EInOutError& failure) {
        throw OutputError(failure);
    }
}

// However source and target are spelled, through whatever links: one file has one identity.
void RefuseSource(const std::string& target, const std::string& source) {
    if (!source.empty() && platform::SameFile(target, source)) {
        throw OutputError(EInOutError::Of(Kind::AccessDenied).Code(),
                          "The output file is the scenario itself");
    }
}

void RefuseUnwritable(const std::string& target) {
    const platform::FileKind kind = platform::KindOf(target);
    if (kind == platform::FileKind::Missing) {
        return;
    }
    if (kind != platform::FileKind::Regular || !platform::MayWrite(target)) {
        platform::ThrowAccessDenied();
    }
}

struct WorkFile {
    std::string path;
    FileHandle file;
};

// The first free name of the work file beside target, taken by creating the file.
WorkFile CreateWorkFile(const std::string& target) {
    for (int attempt = 1; attempt <= kWorkFileAttempts; ++attempt) {
        std::string path = platform::BesideFile(target, WorkFileName(attempt));
        if (const std::optional<platform::FileId> file = platform::CreateNewFile(path)) {
            return {std::move(path), FileHandle(*file)};
        }
    }
    platform::ThrowAccessDenied();
}

// A new file misses nothing but its folder.
WorkFile CreateWorkFileReportingItsFolder(const std::string& target) {
    try {
        return CreateWorkFile(target);
    } catch (const EInOutError& failure) {
        if (failure.Code() == EInOutError::Of(Kind::FileNotFound).Code()) {
            throw OutputError(EInOutError::Of(Kind::FolderNotFound));
        }
        throw OutputError(failure);
    }
}

}  // namespace

std::string OutputTarget(const std::string& path, const std::string& source) {
    return AsOutputFailure([&] {
        std::string target = platform::IsSymbolicLink(path) ? platform::FinalPath(path) : path;
        RefuseSource(target, source);
        RefuseUnwritable(target);
        return target;
    });
}

std::string WorkFileName(int attempt) {
    return std::string(kWorkFilePrefix) + std::to_string(attempt) + std::string(kWorkFileSuffix);
}

bool IsWorkFileName(std::string_view name) {
    if (!name.starts_with(kWorkFilePrefix) || !name.ends_with(kWorkFileSuffix)) {
        return false;
    }
    name.remove_prefix(kWorkFilePrefix.size());
    name.remove_suffix(kWorkFileSuffix.size());
    return !name.empty() && name.find_first_not_of("0123456789") == std::string_view::npos;
}

OutputFile::OutputFile(std::string target) : target_(std::move(target)) {
    WorkFile work = CreateWorkFileReportingItsFolder(target_);
    work_ = std::move(work.path);
    writer_.emplace(std::move(work.file));
}

OutputFile::~OutputFile() {
    writer_.reset();
    if (!committed_) {
        platform::RemoveFileIgnoringFailure(work_);
    }
}

void OutputFile::Write(std::string_view bytes) {
    AsOutputFailure([&] { writer_->Write(bytes); });
}

void OutputFile::WriteLine(std::string_view text) {
    AsOutputFailure([&] { writer_->WriteLine(text); });
}

void OutputFile::Close() {
    AsOutputFailure([&] {
        writer_->Sync();
        writer_->Close();
    });
    writtenHash_ = writer_->WrittenHash();
    writer_.reset();
}

void OutputFile::Commit() {
    CommitWithPermissionsOf(target_);
}

void OutputFile::CommitWithPermissionsOf(const std::string& model) {
    if (writer_) {
        Close();
    }
    AsOutputFailure([&] { platform::ReplaceWithPermissionsOf(work_, target_, model); });
    committed_ = true;
}

// The backup is a second name of the target, made before the work file takes the target's name:
// the target is never without a name, whenever the program stops. (ReplaceFileW, which renames
// the target to the backup's name and then the work file to the target's, is not used for that.)
bool OutputFile::CommitKeepingBackup(const std::string& backup) {
    if (writer_) {
        Close();
    }
    if (!AsOutputFailure([&] { return platform::AddHardLink(target_, backup); })) {
        return false;
    }
    try {
        Commit();
    } catch (const OutputError&) {
        platform::RemoveFileIgnoringFailure(backup);
        throw;
    }
    return true;
}

void TryOutputFolder(const std::string& target) {
    const OutputFile tried(target);
}

}  // namespace scenario
