// The last read of a text gives back the lists' text behind it as it goes: what it hands
// over must never come from text already given back.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "runtime/JsonReader.hpp"
#include "runtime/ValueBuilder.hpp"

namespace {

// Builds the value and checks the writer's promise on keys: a key's text still reads as it
// did until its value is handed over in full.
class KeyChecker : public rt::ValueWriter {
public:
    void null() override { b.null(), scalarDone(); }
    void boolean(bool v) override { b.boolean(v), scalarDone(); }
    void number(double v) override { b.number(v), scalarDone(); }
    void text(std::string_view v) override { b.text(v), scalarDone(); }
    void date(rt::Date v) override { b.date(v), scalarDone(); }
    void beginArray() override { b.beginArray(), open(); }
    void endArray() override { b.endArray(), close(); }
    void beginObject() override { b.beginObject(), open(); }
    void key(std::string_view k) override {
        b.key(k);
        key_ = {k, std::string(k)};
    }
    void endObject() override { b.endObject(), close(); }

    rt::ValueBuilder b;

private:
    using Key = std::pair<std::string_view, std::string>;  // as handed over, and a copy
    void check(const Key& k) { EXPECT_EQ(k.first, k.second) << "a key's text changed before its value was in"; }
    void scalarDone() { check(std::exchange(key_, {})); }
    void open() { keys_.push_back(std::exchange(key_, {})); }
    void close() {
        check(keys_.back());
        keys_.pop_back();
    }
    Key key_;                // of the value coming; none in a list
    std::vector<Key> keys_;  // of the containers open
};

TEST(JsonReader, TheLastReadHandsOverAllWhileTheTextItPassedIsOverwritten) {
    const struct {
        const char* what;
        const char* text;
    } cases[] = {
        {"a list of records", R"({"e":{"head":1,"list":[{"a":"x","b":2},{"a":"y","b":3},{"a":"z","b":4}]}})"},
        {"lists inside a list's elements",
         R"({"e":{"routes":[{"lines":[{"n":1},{"n":2},{"n":3}],"t":"a"},{"lines":[{"n":4},{"n":5}],"t":"b"},{"lines":[],"t":"c"}]}})"},
        {"members after the list", R"({"e":{"list":[1,2,3,4],"after":"still here","more":[5,6]},"other":{"k":[7,8]}})"},
        {"escaped texts and keys", R"({"e":{"l\u0069st":["a\nb","c\"d","\u00e9"],"k\"ey":{"x":["p","q"]}}})"},
        {"lists of lists", R"({"e":{"m":[[1,2],[3,[4,5]],[6]],"z":null}})"},
        {"blanks between everything",
         R"( { "e" : { "list" : [ { "a" : 1 } , { "a" : 2 } , { "a" : 3 } ] , "b" : true } } )"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        rt::JsonReader reader;
        std::vector<rt::JsonReader::Member> members;
        ASSERT_FALSE(reader.check(simdjson::padded_string(std::string(c.text)), members));
        rt::ValueBuilder expected;
        ASSERT_TRUE(reader.readMember("e", expected));

        KeyChecker got;
        int calls = 0;
        const bool found = reader.takeMember("e", got, [&](const char* from, const char* to) {
            ASSERT_LT(from, to);
            std::memset(const_cast<char*>(from), '#', static_cast<std::size_t>(to - from));
            ++calls;
        });
        EXPECT_TRUE(found);
        EXPECT_EQ(got.b.take(), expected.take());
        EXPECT_GT(calls, 0) << "the text behind was given back";
        rt::ValueBuilder again;
        EXPECT_FALSE(reader.readMember("e", again)) << "nothing is read after the last read";
    }
}

}  // namespace
