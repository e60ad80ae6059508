#pragma once
// A value handed over piece by piece, in document order, so that large stored lists go
// straight from the records into a store's output without a tree of Values in between.
#include <memory>
#include <string_view>

#include "Date.hpp"

namespace rt {

// Receives one value: a scalar, or an array/object opened, filled and closed. Inside an
// object every member is key() followed by its value; the key's text stays valid until
// its value has been handed over.
class ValueWriter {
public:
    virtual ~ValueWriter() = default;
    virtual void null() = 0;
    virtual void boolean(bool b) = 0;
    virtual void number(double d) = 0;  // NaN and infinities included
    virtual void text(std::string_view s) = 0;
    virtual void date(Date d) = 0;
    virtual void beginArray() = 0;
    virtual void endArray() = 0;
    virtual void beginObject() = 0;
    virtual void key(std::string_view k) = 0;
    virtual void endObject() = 0;
};

// Anything with `void writeTo(ValueWriter&) const` (a Value, a record), held by reference
// for the length of one call.
class ValueSource {
public:
    template <class T>
    requires requires(const T& t, ValueWriter& w) { t.writeTo(w); }
    ValueSource(const T& t)  // NOLINT: implicit, so a Value can be passed as it is
        : object_(&t), write_([](const void* o, ValueWriter& w) { static_cast<const T*>(o)->writeTo(w); }) {}

    void writeTo(ValueWriter& w) const { write_(object_, w); }

private:
    const void* object_;
    void (*write_)(const void*, ValueWriter&);
};

// A ValueSource that keeps its object alive, so that it can be written later and on
// another thread; nothing may change the object any more.
class SharedSource {
public:
    template <class T>
    explicit SharedSource(std::shared_ptr<const T> t) : source_(*t), keep_(std::move(t)) {}

    void writeTo(ValueWriter& w) const { source_.writeTo(w); }

private:
    ValueSource source_;
    std::shared_ptr<const void> keep_;
};

}  // namespace rt
