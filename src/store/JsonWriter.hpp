#pragma once
// Compact JSON text of what a ValueSource writes, appended to a string: members in their
// order, not-a-number as null, infinities as the text "Infinity" / "-Infinity", dates as
// local ISO text, text that is not
// UTF-8 mended with U+FFFD so that the result always parses. The text is complete when
// the writer is gone.
#include <cstring>
#include <string>

#include "runtime/ValueWriter.hpp"

namespace store {

class JsonWriter : public rt::ValueWriter {
public:
    explicit JsonWriter(std::string& out);
    ~JsonWriter() override;
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    void null() override;
    void boolean(bool b) override;
    void number(double d) override;
    void text(std::string_view s) override;
    void date(rt::Date d) override;
    void beginArray() override;
    void endArray() override;
    void beginObject() override;
    void key(std::string_view k) override;
    void endObject() override;

    std::size_t size() const { return used_; }  // bytes of text so far

private:
    // The text is written through a pointer into out_, which is kept longer than the text:
    // the growth check is made once per piece instead of once per byte.
    char* room(std::size_t n) {  // where the next n bytes go
        if (out_.size() - used_ < n) grow(n);
        return out_.data() + used_;
    }
    void grow(std::size_t n);
    void put(std::string_view s) {
        std::memcpy(room(s.size()), s.data(), s.size());
        used_ += s.size();
    }
    void advanceTo(const char* end) { used_ = static_cast<std::size_t>(end - out_.data()); }
    void separate() {  // the comma before an element that follows another
        if (comma_) put(",");
        comma_ = true;
    }  // the comma before an element that follows another
    void open(char c);
    void close(char c);

    std::string& out_;
    std::size_t used_;    // bytes of out_ that are text; the rest is room
    bool comma_ = false;  // the last thing written was an element: the next one needs a comma
};

}  // namespace store
