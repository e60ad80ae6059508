#pragma once
// One finished trip: start and end point, the tariff in force, distance, time, fare and
// driver. Every property has a read (name()) and a write (name(value)); a write that
// changes the value notifies. The end coordinates are spelled zielletzlat / zielletzlon:
// those names are part of the stored format.
#include <limits>
#include <span>

#include "VO/ObservableRecord.hpp"

class RouteVO : public ObservableRecord {
public:
    RouteVO() = default;

    const Text& startadresse() const { return startadresse_; }
    void startadresse(Text v) { write(startadresse_, std::move(v), "startadresse"); }
    const Text& startgenauigkeit() const { return startgenauigkeit_; }
    void startgenauigkeit(Text v) { write(startgenauigkeit_, std::move(v), "startgenauigkeit"); }
    const DateValue& startdate() const { return startdate_; }
    void startdate(DateValue v) { write(startdate_, v, "startdate"); }
    double startletztlat() const { return startletztlat_; }
    void startletztlat(double v) { write(startletztlat_, v, "startletztlat"); }
    double startletztlon() const { return startletztlon_; }
    void startletztlon(double v) { write(startletztlon_, v, "startletztlon"); }
    const Text& zieladresse() const { return zieladresse_; }
    void zieladresse(Text v) { write(zieladresse_, std::move(v), "zieladresse"); }
    const Text& zielgenauigkeit() const { return zielgenauigkeit_; }
    void zielgenauigkeit(Text v) { write(zielgenauigkeit_, std::move(v), "zielgenauigkeit"); }
    const DateValue& zieldate() const { return zieldate_; }
    void zieldate(DateValue v) { write(zieldate_, v, "zieldate"); }
    double zielletzlat() const { return zielletzlat_; }
    void zielletzlat(double v) { write(zielletzlat_, v, "zielletzlat"); }
    double zielletzlon() const { return zielletzlon_; }
    void zielletzlon(double v) { write(zielletzlon_, v, "zielletzlon"); }
    const Text& currency() const { return currency_; }
    void currency(Text v) { write(currency_, std::move(v), "currency"); }
    const Text& unit() const { return unit_; }
    void unit(Text v) { write(unit_, std::move(v), "unit"); }
    double baseprice() const { return baseprice_; }
    void baseprice(double v) { write(baseprice_, v, "baseprice"); }
    double cost() const { return cost_; }
    void cost(double v) { write(cost_, v, "cost"); }
    double waitingprice() const { return waitingprice_; }
    void waitingprice(double v) { write(waitingprice_, v, "waitingprice"); }
    double freeseconds() const { return freeseconds_; }
    void freeseconds(double v) { write(freeseconds_, v, "freeseconds"); }
    double gesamtbetrag() const { return gesamtbetrag_; }
    void gesamtbetrag(double v) { write(gesamtbetrag_, v, "gesamtbetrag"); }
    double gefahreneStrecke() const { return gefahreneStrecke_; }
    void gefahreneStrecke(double v) { write(gefahreneStrecke_, v, "gefahreneStrecke"); }
    double gefahreneZeit() const { return gefahreneZeit_; }
    void gefahreneZeit(double v) { write(gefahreneZeit_, v, "gefahreneZeit"); }
    const Text& drivername() const { return drivername_; }
    void drivername(Text v) { write(drivername_, std::move(v), "drivername"); }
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
    static std::span<const RecordField<RouteVO>> fields();

private:
    static constexpr double kUnset = std::numeric_limits<double>::quiet_NaN();

    Text startadresse_;
    Text startgenauigkeit_;
    DateValue startdate_;
    double startletztlat_ = kUnset;
    double startletztlon_ = kUnset;
    Text zieladresse_;
    Text zielgenauigkeit_;
    DateValue zieldate_;
    double zielletzlat_ = kUnset;
    double zielletzlon_ = kUnset;
    Text currency_;
    Text unit_;
    double baseprice_ = kUnset;
    double cost_ = kUnset;
    double waitingprice_ = kUnset;
    double freeseconds_ = kUnset;
    double gesamtbetrag_ = kUnset;
    double gefahreneStrecke_ = kUnset;
    double gefahreneZeit_ = kUnset;
    Text drivername_;
    int driver_id_ = 0;
};
