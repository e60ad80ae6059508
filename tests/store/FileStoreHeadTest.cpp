// The head of a stored entry, its fields before the first list, read from the start of
// the file alone, and what the reading of the whole file does after it.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "runtime/ValueBuilder.hpp"
#include "store/FileStore.hpp"
#include "support/TempDir.hpp"

#include <dirent.h>

namespace {

rt::Value parse(const std::string& json) {
    rt::JsonReader reader;
    std::vector<rt::JsonReader::Member> members;
    rt::ValueBuilder b;
    if (reader.check(simdjson::padded_string("{\"v\":" + json + "}"), members) || !reader.readMember("v", b)) return {};
    return b.take();
}

TEST(FileStoreHead, TheFieldsBeforeTheFirstListComeFromTheFilesStartAlone) {
    struct Case {
        const char* name;
        const char* text;
        std::optional<const char*> head;  // what readHead hands over, as JSON text; none: false
        bool wholeReads;                  // the whole file reads as a record afterwards
    };
    const Case cases[] = {
        {"as written", R"({"speichern":{"startcounter":3,"driver_name":"A [b] \"c\" {d}\\","routeArray":[{"x":1}]}})",
         R"({"startcounter":3,"driver_name":"A [b] \"c\" {d}\\"})", true},
        {"with blanks", R"({ "speichern" : { "startcounter" : 3 , "routeArray" : [ ] } })", R"({"startcounter":3})",
         true},
        {"a list first", R"({"speichern":{"routeArray":[],"startcounter":3}})", "{}", true},
        {"no list", R"({"speichern":{"startcounter":3}})", std::nullopt, true},
        {"damaged after the head", R"({"speichern":{"startcounter":3,"routeArray":[{"x":)", R"({"startcounter":3})",
         false},
        {"damaged in the head", R"({"speichern":{"startcounter":3x,"routeArray":[]}})", std::nullopt, false},
        {"another entry first", R"({"other":{},"speichern":{"startcounter":3,"routeArray":[]}})", std::nullopt, true},
        {"a list inside a field's record", R"({"speichern":{"a":{"b":[1]},"c":2,"routeArray":[]}})",
         R"({"a":{"b":[1]},"c":2})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.path() + "/taximeter.json";
        std::ofstream(path) << c.text;
        store::FileStore fs(path);
        rt::ValueBuilder b;
        const bool head = fs.readHead("speichern", b);
        ASSERT_EQ(head, c.head.has_value());
        if (head) {
            EXPECT_EQ(b.take(), parse(*c.head));
        }
        EXPECT_EQ(fs.holdsRecord("speichern") || fs.get("speichern").isObject(), c.wholeReads);
        rt::ValueBuilder again;
        EXPECT_FALSE(fs.readHead("speichern", again)) << "once read whole, the whole is read";
    }
}

// The file goes or changes between the reading of its head and of the whole: the start
// holds the head's fields alone, so the store neither counts as read as stored nor says it
// started with the defaults, and a damaged file is kept aside as it was then.
TEST(FileStoreHead, AFileThatGoesAfterItsHeadIsNotTakenForAnEmptyStore) {
    const std::string stored = R"({"speichern":{"startcounter":3,"routeArray":[{"x":1}]}})";
    const struct {
        const char* name;
        const char* then;  // the file's bytes at the whole read; nullptr: gone
    } cases[] = {{"gone", nullptr}, {"damaged", R"({"speichern":{"startcounter":3,"routeArray":[{"x":)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.path() + "/taximeter.json";
        std::ofstream(path) << stored;
        store::FileStore fs(path);
        rt::ValueBuilder head;
        ASSERT_TRUE(fs.readHead("speichern", head));
        if (c.then)
            std::ofstream(path, std::ios::trunc) << c.then;
        else
            ASSERT_EQ(std::remove(path.c_str()), 0);

        testing::internal::CaptureStderr();
        EXPECT_FALSE(fs.holdsRecord("speichern"));
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(fs.holdsAllStored()) << "the lists were never read";
        EXPECT_NE(said.find("started with what its first bytes held"), std::string::npos) << said;
        std::string kept;
        DIR* d = ::opendir(dir.path().c_str());
        while (const dirent* e = d ? ::readdir(d) : nullptr)
            if (std::string(e->d_name).find(".damaged-") != std::string::npos) kept = dir.path() + "/" + e->d_name;
        if (d) ::closedir(d);
        if (c.then) {
            std::ifstream in(kept, std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.then);
        } else {
            EXPECT_TRUE(kept.empty());
        }
    }
}

}  // namespace
