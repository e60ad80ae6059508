#pragma once
// How record fields become stored values and back. Reading is forgiving: a stored value
// of the wrong type leaves the field as it is (a fresh record's default), and a stored
// null reads as "unset" (not-a-number for reals).
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "runtime/Date.hpp"
#include "runtime/Value.hpp"

// One stored field of record type R: its name and where it lives.
template <class R>
struct RecordField {
    using Member = std::variant<std::string R::*, std::optional<std::string> R::*, std::optional<rt::Date> R::*,
                                double R::*, int R::*, bool R::*>;
    std::string_view name;
    Member member;
};

class StoredValue {
public:
    StoredValue() = delete;

    static rt::Value encode(const std::string& s) { return rt::Value(s); }
    static rt::Value encode(const std::optional<std::string>& s) { return s ? rt::Value(*s) : rt::Value(); }
    static rt::Value encode(const std::optional<rt::Date>& d) { return d ? rt::Value(*d) : rt::Value(); }
    static rt::Value encode(double d) { return rt::Value(d); }
    static rt::Value encode(int i) { return rt::Value(i); }
    static rt::Value encode(bool b) { return rt::Value(b); }

    // Each returns the field's value for `v`, or nothing when `v` has the wrong type.
    static std::optional<std::string> text(const rt::Value& v);
    static std::optional<std::optional<std::string>> optionalText(const rt::Value& v);
    static std::optional<std::optional<rt::Date>> date(const rt::Value& v);  // Date or ISO text
    static std::optional<double> real(const rt::Value& v);
    static std::optional<int> integer(const rt::Value& v);  // finite, within int range
    static std::optional<bool> boolean(const rt::Value& v);

    // Every field of `r` by name, in table order.
    template <class R>
    static rt::Value encodeAll(const R& r, std::span<const RecordField<R>> fields) {
        rt::Value::Object o;
        o.reserve(fields.size());
        for (const auto& f : fields)
            std::visit([&](auto m) { o.emplace_back(std::string(f.name), encode(r.*m)); }, f.member);
        return rt::Value(std::move(o));
    }

    // Finds the field called `name` and hands it with the decoded value to
    // assign(field, value, name). False when no field has that name or `v` has the wrong
    // type for it (the field is then left alone).
    template <class R, class Assign>
    static bool decodeOne(R& r, std::span<const RecordField<R>> fields, std::string_view name, const rt::Value& v,
                          Assign&& assign) {
        for (const auto& f : fields) {
            if (f.name != name) continue;
            return std::visit([&](auto m) { return decodeInto(r.*m, v, f.name, assign); }, f.member);
        }
        return false;
    }

private:
    template <class T, class Assign>
    static bool decodeInto(T& field, const rt::Value& v, std::string_view name, Assign& assign) {
        auto decoded = decode(v, static_cast<const T*>(nullptr));
        if (!decoded) return false;
        assign(field, std::move(*decoded), name);
        return true;
    }
    static auto decode(const rt::Value& v, const std::string*) { return text(v); }
    static auto decode(const rt::Value& v, const std::optional<std::string>*) { return optionalText(v); }
    static auto decode(const rt::Value& v, const std::optional<rt::Date>*) { return date(v); }
    static auto decode(const rt::Value& v, const double*) { return real(v); }
    static auto decode(const rt::Value& v, const int*) { return integer(v); }
    static auto decode(const rt::Value& v, const bool*) { return boolean(v); }
};
