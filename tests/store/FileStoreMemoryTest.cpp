// What loading the store's file may cost: a file beyond the size limit, or one packed far
// more densely than the writer packs it, is kept aside unread, and a start under a tight
// memory limit goes on with the defaults.
#include <gtest/gtest.h>

#include <cstdio>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "support/SampleRecord.hpp"
#include "support/TempDir.hpp"
#include "store/FileStore.hpp"

namespace {

// A valid record of `size` bytes: a start count, then an unknown list of zeros.
void writeRecord(const std::string& path, std::size_t size) {
    const std::string head = R"({"speichern":{"startcounter":5,"x":[0)", tail = "]}}";
    std::ofstream f(path, std::ios::binary);
    f << head;
    std::string chunk;
    for (int i = 0; i < 1 << 16; ++i) chunk += ",0";
    std::size_t left = size - head.size() - tail.size();
    for (; left >= chunk.size(); left -= chunk.size()) f << chunk;
    f << std::string(left, ' ') << tail;
}

std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> names;
    DIR* d = ::opendir(folder.c_str());
    while (const dirent* e = d ? ::readdir(d) : nullptr)
        if (e->d_name[0] != '.') names.emplace_back(e->d_name);
    if (d) ::closedir(d);
    return names;
}

// The virtual memory this process has mapped, in bytes.
std::size_t mappedBytes() {
    std::size_t pages = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%zu", &pages) != 1) pages = 0;
        std::fclose(f);
    }
    return pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// Opens the store in a child that may map `room` bytes more than it has; the child's exit
// status (0: it started with the defaults), its stderr in `err`.
int openUnderLimit(const std::string& folder, std::int64_t maxBytes, std::size_t room, const std::string& err) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (!std::freopen(err.c_str(), "w", stderr)) ::_exit(3);
        const rlimit limit{mappedBytes() + room, mappedBytes() + room};
        if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(4);
        const bool loaded = store::FileStoreProvider(folder, maxBytes).open("taximeter")->holdsRecord("speichern");
        std::fflush(stderr);
        ::_exit(loaded ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(FileStoreMemory, AFileTooLargeOrTooDenseIsKeptAsideUnreadUnderAMemoryLimit) {
    const std::size_t limit = 64 << 20;  // the store's limit, made smaller: the check is the same
    const struct {
        const char* what;
        std::size_t size;
        const char* reason;
    } cases[] = {
        {"one byte beyond the limit", limit + 1, "larger than 64 MiB"},
        {"within the limit, one comma in two bytes", limit / 2, "packed denser than this app writes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir, logs;
        const std::string file = dir.path() + "/taximeter.json", err = logs.path() + "/stderr";
        writeRecord(file, c.size);
        // Room for the file once, not for the parser's index of it nor for its values.
        EXPECT_EQ(openUnderLimit(dir.path(), static_cast<std::int64_t>(limit), limit + (64 << 20), err), 0);
        std::ifstream in(err);
        const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(said.find(c.reason), std::string::npos) << said;
        const std::vector<std::string> left = filesIn(dir.path());
        ASSERT_EQ(left.size(), 1u);
        EXPECT_EQ(left[0].rfind("taximeter.json.damaged-", 0), 0u) << left[0];
        struct stat st {};
        ASSERT_EQ(::stat((dir.path() + "/" + left[0]).c_str(), &st), 0);
        EXPECT_EQ(static_cast<std::size_t>(st.st_size), c.size) << "the whole file, kept aside";
    }
}

// The reading of a large entry gives the file's text behind it back to the system as it
// goes: every record, the lists inside them and what follows the list still read as saved.
// A record of `routes` routes, each with a list inside, and a member after the list:
// about 100 bytes a route.
rt::Value largeRecord(int routes) {
    rt::Value::Array list;
    for (int i = 0; i < routes; ++i) {
        rt::Value r;
        r.set("startadresse", rt::Value("Friedrichstraße " + std::to_string(i) + "\n10117 Berlin"));
        r.set("farelines", rt::Value(rt::Value::Array{rt::Value(i), rt::Value("Grundpreis")}));
        r.set("gesamtbetrag", rt::Value(i));
        list.push_back(std::move(r));
    }
    rt::Value record;
    record.set("routeArray", rt::Value(std::move(list)));
    record.set("after", rt::Value("the list"));
    return record;
}

std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(FileStoreMemory, ALargeEntryReadsAsSavedWhileItsTextIsGivenBack) {
    TempDir dir;
    const rt::Value record = largeRecord(60000);  // about 6 MB
    ASSERT_TRUE(store::FileStoreProvider(dir.path()).open("taximeter")->replaceAll("speichern", record));
    EXPECT_EQ(store::FileStoreProvider(dir.path()).open("taximeter")->get("speichern"), record);
}

// What the reading gave back is never read again: a later read of the same store or of
// another entry reads the file anew, and a save that drops what was not taken keeps the
// file aside byte for byte. Files under the give-back's step and over it.
TEST(FileStoreMemory, TextGivenBackIsNeverReadAgain) {
    const struct {
        const char* name;
        int routes;
        const char* after;  // the file's members after the record
    } cases[] = {
        {"a large entry beside", 30000, R"(,"extra":{"k":[1,2,3]})"},
        {"the entry twice", 30000, R"(,"speichern":{"after":"the second"})"},
        {"a small file", 50, R"(,"extra":{"k":[1,2,3]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.path() + "/taximeter.json";
        const rt::Value record = largeRecord(c.routes);
        const std::string original = "{\"speichern\":" + store::FileStore::encode(record) + c.after + "}";
        std::ofstream(path, std::ios::binary) << original;
        store::FileStore fs(path);
        EXPECT_EQ(fs.get("speichern"), record);
        EXPECT_EQ(fs.get("speichern"), record) << "read again";
        if (fs.holdsRecord("extra")) {
            EXPECT_TRUE(fs.get("extra").find("k"));
        }

        testing::internal::CaptureStderr();
        ASSERT_TRUE(fs.replaceAll("speichern", record));
        testing::internal::GetCapturedStderr();
        std::string kept;
        for (const std::string& name : filesIn(dir.path()))
            if (name.find(".kept-") != std::string::npos) kept = dir.path() + "/" + name;
        ASSERT_FALSE(kept.empty());
        EXPECT_TRUE(bytesOf(kept) == original) << "the kept copy differs from the file";
        EXPECT_EQ(store::FileStore(path).get("speichern"), record);
    }
}

// A file the store wrote, read and saved again, comes back byte for byte.
TEST(FileStoreMemory, ALargeFileReadAndSavedAgainIsTheSameBytes) {
    TempDir dir;
    const std::string path = dir.path() + "/taximeter.json";
    ASSERT_TRUE(store::FileStore(path).replaceAll("speichern", largeRecord(30000)));
    const std::string written = bytesOf(path);
    {
        store::FileStore fs(path);
        ASSERT_TRUE(fs.replaceAll("speichern", fs.get("speichern")));
    }
    EXPECT_TRUE(bytesOf(path) == written);
}

// What a start would refuse is never written: a save beyond the size limit is refused
// and the previous file stays, readable as it was. The store's fullness says how close
// each save came to the limit, and that the refused one passed it.
TEST(FileStoreMemory, ASaveBeyondTheSizeLimitIsRefusedAndThePreviousFileStays) {
    TempDir dir;
    constexpr std::int64_t room = 64 << 10;
    const auto open = [&] { return store::FileStoreProvider(dir.path(), room).open("taximeter"); };
    const auto withNote = [](std::size_t bytes) {
        rt::Value r = sampleRecord(2);
        r.set("startcounter", rt::Value(4));
        r.set("notiz", rt::Value(std::string(bytes, 'a')));
        return r;
    };
    {
        auto s = open();
        ASSERT_TRUE(s->replaceAll("speichern", sampleRecord(2)));
        EXPECT_GT(s->fullness(), 0);
        EXPECT_LT(s->fullness(), 0.01);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(s->replaceAll("speichern", withNote(room)));
        EXPECT_NE(testing::internal::GetCapturedStderr().find("larger than 64 KiB"), std::string::npos);
        EXPECT_GT(s->fullness(), 1);
    }
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"taximeter.json"}) << "no temporary, nothing aside";
    auto s = open();
    EXPECT_LT(s->fullness(), 0.01) << "as loaded";
    const rt::Value kept = s->get("speichern");
    ASSERT_NE(kept.find("startcounter"), nullptr);
    EXPECT_EQ(*kept.find("startcounter"), rt::Value(3));
    ASSERT_TRUE(s->replaceAll("speichern", withNote(room * 9 / 10)));
    EXPECT_GT(s->fullness(), 0.9);
    EXPECT_LE(s->fullness(), 1);
}

}  // namespace
