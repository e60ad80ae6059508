#pragma once
// How the tariff plans are stored: the list "tarifplaene" of the stored record, one object
// a plan, its extras a list of {"name", "preis"} within it. The list is written only once
// the driver has set up plans, so that a record stored before them is written back as it
// was read.
#include <cstddef>
#include <string_view>
#include <vector>

#include "VO/StoredValue.hpp"
#include "eigeneKlasse/TariffPlan.hpp"
#include "runtime/ValueWriter.hpp"

class StoredPlans {
public:
    StoredPlans() = delete;

    static constexpr std::string_view kList = "tarifplaene";
    static constexpr std::string_view kExtras = "extras";
    // A plan's members, each of which a stored plan must hold; kExtras among them.
    static constexpr std::string_view kPlanKeys[] = {
        "name",          "grundpreis",   "preis",   "wartezeit", "freieSekunden", "vatrate", "nurlangsam", "pauschal",
        "pauschalpreis", "mindestpreis", "rundung", "tage",      "von",           "bis",     "gewaehlt",   kExtras};
    static constexpr std::string_view kExtraKeys[] = {"name", "preis"};

    // The plans, `chosen` the one chosen by hand.
    static void write(const std::vector<TariffPlan>& plans, std::size_t chosen, rt::ValueWriter& w);
    // Sets member kPlanKeys[key] of `plan` (gewaehlt into `chosen`); not taken for a value
    // of the wrong type, an amount that is no number of 0 or more, days beyond the week's
    // or a minute beyond the day's.
    static FieldSet setPlan(TariffPlan& plan, bool& chosen, std::size_t key, const StoredScalar& v);
    static FieldSet setExtra(TariffPlan::Extra& extra, std::size_t key, const StoredScalar& v);
};
