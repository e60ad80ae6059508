/*
 * Takes a non-blocking exclusive flock on the folder's lock file and tells a lock held elsewhere
 * from one that cannot be had.
 */
#include "store/FolderLock.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace store {

FolderLock lockForThisProcess(const std::string& folder, std::string* error) {
    const std::string path = folder + "/" + kLockFileName;
    constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | kFlags, 0600);
    if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | kFlags);  // a lock file the folder already holds
    int rc = -1;
    if (fd >= 0)
        while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {}
    if (rc == 0) return FolderLock::Taken;  // fd stays open until the process ends
    // Saved first, because close may overwrite errno. EWOULDBLOCK means a holder only when the
    // file was opened and flock itself failed.
    const int why = errno;
    if (fd >= 0) ::close(fd);
    if (fd >= 0 && why == EWOULDBLOCK) return FolderLock::HeldElsewhere;
    if (error) *error = path + ": " + std::strerror(why);
    return FolderLock::Unavailable;
}

}  // namespace store
