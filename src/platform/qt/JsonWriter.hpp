#pragma once
// Compact JSON text of what a ValueSource writes, appended to a string: members in their
// order, not-a-number and infinities as null, dates as local ISO text, text that is not
// UTF-8 mended with U+FFFD so that the result always parses.
#include <string>

#include "runtime/ValueWriter.hpp"

class JsonWriter : public rt::ValueWriter {
public:
    explicit JsonWriter(std::string& out) : out_(out) {}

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

private:
    void separate();  // the comma before an element that follows another
    void open(char c);
    void close(char c);

    std::string& out_;
    bool comma_ = false;  // the last thing written was an element: the next one needs a comma
};
