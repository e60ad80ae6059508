#pragma once
// One stored place: address, accuracy text, time and coordinates. Every property has a
// read (name()) and a write (name(value)); a write that changes the value notifies.
#include <limits>
#include <span>

#include "VO/ObservableRecord.hpp"

class PositionVO : public ObservableRecord {
public:
    PositionVO() = default;

    const Text& adresse() const { return adresse_; }
    void adresse(Text v) { write(adresse_, std::move(v), "adresse"); }
    const Text& genauigkeit() const { return genauigkeit_; }
    void genauigkeit(Text v) { write(genauigkeit_, std::move(v), "genauigkeit"); }
    const DateValue& date() const { return date_; }
    void date(DateValue v) { write(date_, v, "date"); }
    double letztlat() const { return letztlat_; }
    void letztlat(double v) { write(letztlat_, v, "letztlat"); }
    double letztlon() const { return letztlon_; }
    void letztlon(double v) { write(letztlon_, v, "letztlon"); }
    int driver_id() const { return driver_id_; }
    void driver_id(int v) { write(driver_id_, v, "driver_id"); }

    // Every property by its stored name, in order.
    void writeTo(rt::ValueWriter& w) const;
    rt::Value toValue() const;
    // Writes one stored property through its setter. False (nothing written) for an
    // unknown name or a value of the wrong type.
    bool setByName(std::string_view name, const rt::Value& v);
    bool setByName(std::string_view name, const StoredScalar& v);
    // The stored properties, in order.
    static std::span<const RecordField<PositionVO>> fields();

private:

    Text adresse_;
    Text genauigkeit_;
    DateValue date_;
    double letztlat_ = std::numeric_limits<double>::quiet_NaN();
    double letztlon_ = std::numeric_limits<double>::quiet_NaN();
    int driver_id_ = 0;
};
