#pragma once
// One running app per data folder: an exclusive flock on the folder's lock file, taken for
// the rest of the process. Its descriptor is never closed and not handed to programs the
// process starts, so the kernel lets the lock go when the process ends, however it ends.
#include <string>

namespace store {

inline constexpr const char* kLockFileName = "quentaro.lock";

enum class FolderLock {
    Taken,          // this process is the folder's one app
    HeldElsewhere,  // another process has it: this one must not touch the folder's files
    Unavailable,    // no lock can be had here (say a read-only folder); `error` says why
};

FolderLock lockForThisProcess(const std::string& folder, std::string* error = nullptr);

}  // namespace store
