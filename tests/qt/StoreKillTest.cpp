// A process killed at any moment while saving leaves a file that loads and holds one
// complete save: the last one it waited for, or one made after it (its saves run on the
// store's own thread, newest first, up to three beyond the last one waited for); never a
// mix, never nothing, never an older one.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <csignal>
#include <cstring>
#include <poll.h>
#include <random>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include "store/FileStore.hpp"

namespace {

constexpr int kLongestRun = 3;  // saves the writer makes beyond the last one it waited for

// The stored routes, newest first, must be n, n-1, ..., 1 for some n.
int storedRoutes(const QString& folder) {
    rt::Value rec = store::FileStoreProvider(folder.toStdString()).open("taximeter")->get("speichern");
    if (rec.isNull()) return 0;
    const rt::Value* list = rec.find("routeArray");
    if (!list || !list->isArray()) return -1;
    const auto& routes = list->asArray();
    const int n = static_cast<int>(routes.size());
    for (int i = 0; i < n; ++i) {
        const rt::Value* fare = routes[static_cast<std::size_t>(i)].find("gesamtbetrag");
        if (!fare || !fare->isNumber() || fare->asNumber() != n - i) return -1;
    }
    const rt::Value* counter = rec.find("startcounter");
    if (!counter || !counter->isNumber() || counter->asNumber() != n) return -1;
    return n;
}

struct Child {
    pid_t pid = -1;
    int out = -1;
    std::string pending;
    int lastReported = 0;

    // Reads what the child printed; false on end of output. `timeoutMs` bounds the wait.
    bool readSome(int timeoutMs) {
        pollfd p{out, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) <= 0) return false;
        char buf[4096];
        ssize_t n = ::read(out, buf, sizeof buf);
        if (n <= 0) return false;
        pending.append(buf, static_cast<std::size_t>(n));
        for (std::size_t nl; (nl = pending.find('\n')) != std::string::npos; pending.erase(0, nl + 1))
            lastReported = std::stoi(pending.substr(0, nl));
        return true;
    }
};

Child spawn(const QString& folder) {
    int fds[2];
    EXPECT_EQ(::pipe(fds), 0);
    Child c;
    c.pid = ::fork();
    if (c.pid == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        ::close(fds[0]);
        ::close(fds[1]);
        const QByteArray dir = QFile::encodeName(folder);
        ::execl(QUENTARO_STORE_WRITER, "store_writer", dir.constData(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    c.out = fds[0];
    return c;
}

TEST(StoreKill, KilledWhileSavingLeavesTheLastSaveOrTheNext) {
    QTemporaryDir dir;
    std::mt19937 rng(20240501);
    int stored = 0;  // what the file held after the previous kill
    constexpr int kKills = 200;
    for (int kill = 0; kill < kKills; ++kill) {
        Child c = spawn(dir.path());
        ASSERT_GT(c.pid, 0);
        // Let it complete 0 to 3 saves, then pick a moment inside the next ones.
        const int saves = static_cast<int>(rng() % 4);
        for (int i = 0; i < saves; ++i) ASSERT_TRUE(c.readSome(10000)) << "child stalled";
        for (unsigned spin = rng() % 3000; spin > 0; --spin) sched_yield();
        ::kill(c.pid, SIGKILL);
        int status = 0;
        ::waitpid(c.pid, &status, 0);
        while (c.readSome(0)) {}
        ::close(c.out);

        const int completed = std::max(stored, c.lastReported);
        const int now = storedRoutes(dir.path());
        ASSERT_TRUE(now >= completed && now <= completed + kLongestRun)
            << "kill " << kill << ": file holds " << now << " routes, last save waited for had " << completed;
        stored = now;
    }
    EXPECT_TRUE(QDir(dir.path()).entryList({"*.damaged-*"}, QDir::Files).isEmpty());
    EXPECT_GT(stored, 0);
}

}  // namespace
