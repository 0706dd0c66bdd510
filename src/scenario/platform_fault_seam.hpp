#pragma once
// A seam for tests: makes a chosen call of one file operation fail as though the system had
// reported a given error number. It acts only in a build of the platform layer made with
// CROPPER_FAULT_SEAM defined (the tests' build); elsewhere nothing calls it.

namespace scenario::platform::fault_seam {

// Link is the step that keeps a file to be replaced under a second name (AddHardLink);
// Remove the removal of a file that the program made.
enum class Operation { Create, Write, Sync, Close, CopyPermissions, Rename, Link, Remove };

// Starts counting the calls of every operation afresh; call number `call` (from 1) of operation
// will fail with the system's error number `error`. A call of 0 fails nothing.
void Arm(Operation operation, int call, int error);
// Until the next Arm, every call of operation fails with `error` as well: a file system that
// lacks what the operation needs.
void FailEveryCall(Operation operation, int error);
// The calls of operation made since the last Arm.
int Calls(Operation operation);
// Counts a call of operation; the error number it must fail with, or 0 when it goes ahead.
int InjectedError(Operation operation);

}  // namespace scenario::platform::fault_seam
