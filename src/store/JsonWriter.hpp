#pragma once
// Compact JSON text of what a ValueSource writes, appended to a string: members in their
// order, not-a-number as null, infinities as the text "Infinity" / "-Infinity", dates as
// local ISO text, text that is not
// UTF-8 mended with U+FFFD so that the result always parses. The text is complete when
// the writer is gone.
//
// The text is made in a buffer of its own and handed on in pieces of about kPiece bytes:
// a large record goes to a file without ever being whole in memory, and the buffer stays
// in the cache.
#include <cstring>
#include <functional>
#include <string>
#include <string_view>

#include "runtime/Date.hpp"
#include "runtime/ValueWriter.hpp"

namespace store {

class JsonWriter : public rt::ValueWriter {
public:
    static constexpr std::size_t kPiece = 128 * 1024;
    using Sink = std::function<void(std::string_view piece)>;

    explicit JsonWriter(std::string& out);  // appends to out
    explicit JsonWriter(Sink sink);         // hands the text to sink, piece by piece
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

    std::size_t size() const { return handedOn_ + used_; }  // bytes of text so far

private:
    static constexpr std::size_t kFirstRoom = 256;  // the buffer's first size; it doubles up to kPiece
    // The text is written through a pointer into buf_, whose room is checked once per
    // piece of text instead of once per byte.
    char* room(std::size_t n) {  // where the next n bytes go
        if (buf_.size() - used_ < n) makeRoom(n);
        return buf_.data() + used_;
    }
    void makeRoom(std::size_t n);  // hands the buffer on; grows it for a piece beyond its size
    void handOn();
    void put(std::string_view s) {
        std::memcpy(room(s.size()), s.data(), s.size());
        used_ += s.size();
    }
    void advanceTo(const char* end) { used_ = static_cast<std::size_t>(end - buf_.data()); }
    void separate() {  // the comma before an element that follows another
        if (comma_) put(",");
        comma_ = true;
    }
    void open(char c);
    void close(char c);

    Sink sink_;
    std::string buf_;
    std::size_t used_ = 0;      // bytes of buf_ that are text; the rest is room
    std::size_t handedOn_ = 0;  // bytes given to the sink
    bool comma_ = false;        // the last thing written was an element: the next one needs a comma
    rt::LocalOffsets offsets_;  // of the dates of this text
};

}  // namespace store
