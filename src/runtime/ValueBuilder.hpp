#pragma once
// Builds a Value from what a ValueSource writes: for stores that keep values in memory.
#include <vector>

#include "Value.hpp"
#include "ValueWriter.hpp"

namespace rt {

class ValueBuilder : public ValueWriter {
public:
    void null() override { put(Value()); }
    void boolean(bool b) override { put(Value(b)); }
    void number(double d) override { put(Value(d)); }
    void text(std::string_view s) override { put(Value(std::string(s))); }
    void date(Date d) override { put(Value(d)); }
    void beginArray() override { open(Value(Value::Array{})); }
    void endArray() override { close(); }
    void beginObject() override { open(Value(Value::Object{})); }
    void key(std::string_view k) override;
    void endObject() override { close(); }

    // The value written, leaving the builder empty.
    Value take();

    static Value build(const ValueSource& source);

private:
    Value* put(Value v);  // where it went; nullptr when dropped
    void open(Value v);
    void close();

    Value root_;
    Value dropped_;             // stands in for a container written without its key
    std::vector<Value*> open_;  // the arrays and objects being filled, innermost last
};

}  // namespace rt
