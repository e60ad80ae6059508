// One app per data folder: the folder's lock has one holder at a time, and it goes with
// its process, not with the programs that process started.
#include <gtest/gtest.h>

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/TempDir.hpp"
#include "store/FolderLock.hpp"

extern char** environ;

namespace {

using store::FolderLock;

TEST(FolderLock, OneHolderAtATimeAndAFolderWithoutOneSaysWhy) {
    TempDir a, b;
    EXPECT_EQ(store::lockForThisProcess(a.path()), FolderLock::Taken);
    EXPECT_EQ(store::lockForThisProcess(a.path()), FolderLock::HeldElsewhere) << "a second start of the app";
    EXPECT_EQ(store::lockForThisProcess(b.path()), FolderLock::Taken) << "another folder is another app's";
    std::string error;
    EXPECT_EQ(store::lockForThisProcess(a.path() + "/missing", &error), FolderLock::Unavailable);
    EXPECT_NE(error.find(a.path() + "/missing/quentaro.lock"), std::string::npos) << error;
}

TEST(FolderLock, GoesWithItsProcessNotWithAProgramItStarted) {
    TempDir dir;
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        // Takes the lock, starts a program that outlives it (as the reminder helper does), ends.
        if (store::lockForThisProcess(dir.path()) != FolderLock::Taken) ::_exit(1);
        pid_t helper = -1;
        char sleep[] = "sleep", seconds[] = "30";
        char* argv[] = {sleep, seconds, nullptr};
        if (::posix_spawnp(&helper, "sleep", nullptr, nullptr, argv, environ) != 0) ::_exit(2);
        ::_exit(::write(fds[1], &helper, sizeof helper) == sizeof helper ? 0 : 3);
    }
    ::close(fds[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(holder, &status, 0), holder);
    pid_t helper = -1;
    ASSERT_EQ(::read(fds[0], &helper, sizeof helper), static_cast<ssize_t>(sizeof helper));
    ::close(fds[0]);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    EXPECT_EQ(store::lockForThisProcess(dir.path()), FolderLock::Taken) << "the helper kept the lock";
    ::kill(helper, SIGKILL);
}

}  // namespace
