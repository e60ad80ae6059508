// A trip's trace on the device: appends that read back as they were, a torn last append
// that spoils nothing, damage that is reported, names that reach no other file, and a
// process killed mid-trip that keeps every point it appended.
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "store/FileTraceStore.hpp"
#include "support/TempDir.hpp"

namespace {

using State = rt::TraceContent::State;
using store::FileTraceStore;

// The name is also the file's path below the store's folder, so the tests reach the same file
// directly as dir.path() + "/" + kName.
const std::string kName = "traces/3f2b8c1e-7d4a-4b6e-9a1f-0c5d2e8b7a64";

// A fix that depends on i alone, so a test can rebuild the expected point from its index instead
// of keeping it. point(1) has latitude 52.52001, speed 0.1 and accuracy 5.5; point(3) has no
// speed, point(4) no accuracy, and point(0) and point(12) have neither, so each mix of present and
// absent values occurs.
rt::TracePoint point(int i) {
    rt::TracePoint p;
    p.ms = 1'700'000'000'000 + 1000LL * i;
    p.latitude = 52.52 + i * 1e-5;
    p.longitude = -13.405 - i * 1e-5;
    if (i % 3 != 0) p.speed = 0.1 * i;  // every third fix without a speed
    if (i % 4 != 0) p.accuracy = 4.5 + i;
    return p;
}

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The unnamed stream is destroyed at the end of its statement, which flushes and closes the file,
// so the bytes are there for the next read.
void spit(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(FileTraceStore, AppendsReadBackAsTheyWereAcrossWriters) {
    TempDir dir;
    FileTraceStore traces(dir.path());
    std::vector<rt::TracePoint> written;
    // Each writer is gone at the end of its pass, before the next one begins. The second one
    // writes points 50 to 99; if its begin emptied the file, points 0 to 49 would be missing from
    // the read below.
    for (int writer = 0; writer < 2; ++writer) {  // the second adds to the first's file
        auto w = traces.begin(kName);
        ASSERT_TRUE(w);
        for (int i = 0; i < 50; ++i) {
            written.push_back(point(writer * 50 + i));
            w->append(written.back());
            // The last sync of a pass is at i = 40, so points 41 to 49 must read back without one
            // after them.
            if (i % 10 == 0) w->sync();
        }
    }
    rt::TracePoint edge;  // the ends of the ranges and the shortest texts that read back
    edge.latitude = -90;
    edge.longitude = 180;
    edge.speed = 0;
    edge.accuracy = 1e-300;
    traces.begin(kName)->append(edge);
    written.push_back(edge);

    const rt::TraceContent c = traces.read(kName);
    EXPECT_EQ(c.state, State::Whole);
    EXPECT_EQ(c.points, written);
    const std::string bytes = slurp(dir.path() + "/" + kName);
    // Searching backwards from position 0 can only match at the very start, so this is a test for
    // a prefix. The next search begins at 1 to skip that header and finds any that a later writer
    // added.
    EXPECT_EQ(bytes.rfind(std::string(FileTraceStore::kHeader) + "\n", 0), 0u);
    EXPECT_EQ(bytes.find(FileTraceStore::kHeader, 1), std::string::npos) << "one header";
    struct stat st {};
    ASSERT_EQ(::stat((dir.path() + "/" + kName).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// Where the fault sits decides the state. An unfinished end is what an interrupted append leaves,
// so the trace is still Whole without it; a bad line with good ones after it makes the trace
// Damaged, yet the good points on both sides are returned.
TEST(FileTraceStore, ATornLastAppendIsDroppedAndDamageIsReported) {
    const std::string header = std::string(FileTraceStore::kHeader) + "\n";
    const std::string a = FileTraceStore::encode(point(1)), b = FileTraceStore::encode(point(2)),
                      c = FileTraceStore::encode(point(3));
    std::string flipped = b;
    // Swaps one character for a digit that surely differs: a 7 becomes 8, anything else becomes 7.
    // Length and line end stay the same, so only the line's content can give the change away.
    flipped[3] = flipped[3] == '7' ? '8' : '7';
    struct Case {
        const char* what;
        std::string bytes;
        State state;
        std::vector<rt::TracePoint> points;
    };
    // An empty file and a cut header count as Whole with no points, since a trace interrupted at
    // its very start looks like that. Foreign text has no header to recognise and is Damaged.
    const std::vector<Case> cases = {
        {"whole", header + a + b + c, State::Whole, {point(1), point(2), point(3)}},
        {"last line torn", header + a + b + c.substr(0, c.size() / 2), State::Whole, {point(1), point(2)}},
        {"last line torn after its digits",
         header + a + b + c.substr(0, c.size() - 4),
         State::Whole,
         {point(1), point(2)}},
        {"empty", "", State::Whole, {}},
        {"header torn", header.substr(0, 8), State::Whole, {}},
        {"a line changed in the middle", header + a + flipped + c, State::Damaged, {point(1), point(3)}},
        {"a line lost its check",
         header + a + b.substr(0, b.size() - 10) + "\n" + c,
         State::Damaged,
         {point(1), point(3)}},
        {"no trace of ours", "hello\nworld\n", State::Damaged, {}},
        {"a NUL in a line", header + a + std::string(5, '\0') + "\n" + c, State::Damaged, {point(1), point(3)}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TempDir dir;
        FileTraceStore traces(dir.path());
        // Opening a stream creates a file but no folder, and no writer has begun here that could
        // have made it.
        ASSERT_EQ(::mkdir((dir.path() + "/traces").c_str(), 0700), 0);
        spit(dir.path() + "/" + kName, k.bytes);
        const rt::TraceContent got = traces.read(kName);
        EXPECT_EQ(got.state, k.state);
        EXPECT_EQ(got.points, k.points);
    }
}

TEST(FileTraceStore, AMissingTraceOrOneThatIsNoFileIsSaidSo) {
    TempDir dir;
    FileTraceStore traces(dir.path());
    EXPECT_EQ(traces.read(kName).state, State::Missing);
    ASSERT_EQ(::mkdir((dir.path() + "/traces").c_str(), 0700), 0);
    ASSERT_EQ(::mkdir((dir.path() + "/" + kName).c_str(), 0700), 0);
    EXPECT_EQ(traces.read(kName).state, State::Damaged);
    EXPECT_FALSE(traces.begin(kName)) << "a folder in the trace's place";
}

TEST(FileTraceStore, ANameOutsideTheTracesFolderReachesNoFile) {
    TempDir dir;
    FileTraceStore traces(dir.path());
    const std::string state = dir.path() + "/taximeter.json";
    spit(state, "{}");
    // The last name is built with its length, 10, so the NUL and the b after it are part of it;
    // taken as a C string it would end early and pass for "traces/a".
    for (const std::string& name : std::vector<std::string>{
             "../taximeter.json", "taximeter.json", "traces/../taximeter.json", "traces/", "traces/a/b", "traces/a.b",
             "/etc/passwd", "traces/" + std::string(65, 'a'), std::string("traces/a\0b", 10)}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(traces.begin(name));
        // A refused name reads as Damaged, not Missing, so it can't be mistaken for a trace that
        // was never written.
        EXPECT_EQ(traces.read(name).state, State::Damaged);
        EXPECT_FALSE(traces.remove(name));
    }
    EXPECT_EQ(slurp(state), "{}");
}

TEST(FileTraceStore, RemoveTakesTheFileAndIsDoneWhenThereIsNone) {
    TempDir dir;
    FileTraceStore traces(dir.path());
    traces.begin(kName)->append(point(1));
    EXPECT_TRUE(traces.remove(kName));
    EXPECT_EQ(traces.read(kName).state, State::Missing);
    EXPECT_TRUE(traces.remove(kName));
}

// A child appends point after point and reports each on a pipe; killed at once, it has
// left every point it reported, each as it was appended.
TEST(FileTraceStore, AProcessKilledMidTripKeepsEveryPointItAppended) {
    for (int kill = 0; kill < 5; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        TempDir dir;
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(fds[0]);
            FileTraceStore traces(dir.path());
            auto w = traces.begin(kName);
            // _exit ends the child without running destructors or exit handlers, which belong to
            // the test process it was copied from.
            if (!w) ::_exit(1);
            for (int i = 0;; ++i) {
                // The append comes before the report, so an index read from the pipe always names
                // a point already appended.
                w->append(point(i));
                if (i % 16 == 0) w->sync();
                if (::write(fds[1], &i, sizeof i) != sizeof i) ::_exit(0);
            }
        }
        ::close(fds[1]);
        int reported = -1, n = 0;
        // The five rounds wait for index 200, 500, 800, 1100 and 1400, so the kill meets files of
        // different lengths. If the child ends early, the read returns end of file and the loop
        // stops, because the parent has closed its own writing end.
        const int wanted = 200 + 300 * kill;
        while (reported < wanted && ::read(fds[0], &n, sizeof n) == sizeof n) reported = n;
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status));
        ASSERT_GE(reported, wanted);

        const rt::TraceContent c = FileTraceStore(dir.path()).read(kName);
        EXPECT_EQ(c.state, State::Whole);
        // Indices start at 0, so a reported 200 means at least 201 points. There may be more,
        // appended but not yet read from the pipe, and those too must be right and in order.
        ASSERT_GE(c.points.size(), static_cast<std::size_t>(reported) + 1);
        for (std::size_t i = 0; i < c.points.size(); ++i) ASSERT_EQ(c.points[i], point(static_cast<int>(i))) << i;
    }
}

}  // namespace
