/*
 * Lays out the itemised receipt as a list of print rows and names its PDF file. ReceiptAmounts
 * works out the figures first; the rows are then appended from top to bottom, so the order of the
 * calls is the order of the receipt. One helper words the fare lines, another leaves out details
 * that have no value.
 */
#include "eigeneKlasse/ReceiptDocument.hpp"

#include <set>

#include "Sprache/Lang.hpp"
#include "VO/RouteVO.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/Formats.hpp"
#include "eigeneKlasse/Payment.hpp"
#include "eigeneKlasse/ReceiptAmounts.hpp"

namespace {
using Style = rt::PrintRow::Style;

std::string dateText(const std::optional<rt::Date>& d) {
    return d ? AppVars::convert_date_to_Date_fullYear(*d) + " " + AppVars::convert_date_to_Hour_inclSecond(*d) : "";
}

// The text of a fare line; a trip that ran on several tariffs names each part's.
std::string label(const FareLine& f, const RouteVO& r, bool nameTariffs) {
    using K = FareLine::Kind;
    const std::string unit = r.unit().value_or(""), currency = r.currency().value_or("");
    std::string text;
    // There is no default case: a kind without a case here would print an amount with an empty
    // label.
    switch (f.kind) {
    case K::Base:
        text = Lang::base_price;
        break;
    case K::Distance:
        text = Lang::receipt_distance + " " + Formats::distance(f.quantity, unit) + " × " +
               Formats::twoDecimals(f.rate) + "/" + unit;
        break;
    // The quantity is a time here and the rate is per hour, while a Distance line has a distance
    // and a rate per unit.
    case K::Waiting:
        text = Lang::receipt_waiting + " " + AppVars::convert_to_Zeit_String(f.quantity) + " × " +
               Formats::twoDecimals(f.rate) + "/h";
        break;
    // Flat, Extra and Discount lines may bring their own label; the general word stands in when it
    // is empty.
    case K::Flat:
        text = f.label.empty() ? Lang::receipt_flat : f.label;
        break;
    case K::Extra:
        text = f.label.empty() ? Lang::receipt_extra : f.label;
        break;
    case K::Tip:
        text = Lang::receipt_tip;
        break;
    case K::Discount:
        text = f.label.empty() ? Lang::receipt_discount : f.label;
        break;
    case K::MinimumTopUp:
        text = Lang::receipt_minimum;
        break;
    case K::Rounding:
        text = Lang::receipt_rounding;
        break;
    }
    // Extras, tips, discounts, the minimum top-up and rounding never show a tariff name, even if
    // their line holds one.
    const bool tariffPart = f.kind == K::Base || f.kind == K::Distance || f.kind == K::Waiting || f.kind == K::Flat;
    if (nameTariffs && tariffPart && !f.tariff.empty()) text += " (" + f.tariff + ")";
    return text;
}

void addIfSet(rt::PrintDocument& d, Style style, const std::string& lead, const std::string& value) {
    // With an empty lead the value stands alone, without the colon.
    if (!value.empty()) d.rows.push_back({style, lead.empty() ? value : lead + ": " + value, ""});
}
}  // namespace

rt::PrintDocument ReceiptDocument::of(const RouteVO& r) {
    const std::string currency = r.currency().value_or("");
    const ReceiptAmounts amounts(r);
    // Captures amounts and currency by reference, so it must not outlive this call.
    const auto amount = [&](std::int64_t units) { return amounts.text(units) + " " + currency; };

    rt::PrintDocument d;
    // A receipt number of 0 or below counts as none: title and heading then show the bare word.
    d.title = Lang::receipt + (r.receiptnumber() > 0 ? " " + std::to_string(r.receiptnumber()) : "");
    addIfSet(d, Style::Title, "", AppVars::business_name);
    addIfSet(d, Style::Small, "", AppVars::business_address);
    addIfSet(d, Style::Small, Lang::tax_number, AppVars::business_taxnumber);
    addIfSet(d, Style::Small, Lang::vehicle, AppVars::business_vehicle);
    addIfSet(d, Style::Small, Lang::licence_number, AppVars::business_licence);
    // The rule closes the business block; with none of the five details set it is left out, so the
    // receipt does not open with a line.
    if (!d.rows.empty()) d.rows.push_back({Style::Rule, "", ""});

    d.rows.push_back(
        {Style::Heading,
         r.receiptnumber() > 0 ? Lang::receipt_number + " " + std::to_string(r.receiptnumber()) : Lang::receipt, ""});
    // The date rows are added even when the date is unset and their text empty, unlike the
    // addresses, which drop out.
    d.rows.push_back({Style::Text, dateText(r.startdate()), ""});
    addIfSet(d, Style::Small, Lang::from, r.startadresse().value_or(""));
    d.rows.push_back({Style::Text, dateText(r.zieldate()), ""});
    addIfSet(d, Style::Small, Lang::to, r.zieladresse().value_or(""));
    addIfSet(d, Style::Small, Lang::distance_travelled, Formats::distance(r.gefahreneStrecke(), r.unit().value_or("")));
    addIfSet(d, Style::Small, Lang::elapsed_time, AppVars::convert_to_Zeit_String(r.gefahreneZeit()));
    addIfSet(d, Style::Small, Lang::driver, r.drivername().value_or(""));
    d.rows.push_back({Style::Rule, "", ""});

    // The set counts each name once: lines on "Day", "Day" and "Night" give 2, and names are
    // printed only above 1. It has to be complete before the first label is made, hence the
    // separate loop.
    std::set<std::string> tariffs;
    for (const auto& l : amounts.lines)
        if (!l.fare.tariff.empty()) tariffs.insert(l.fare.tariff);
    for (const auto& l : amounts.lines)
        d.rows.push_back({Style::Item, label(l.fare, r, tariffs.size() > 1), amount(l.units)});
    d.rows.push_back({Style::Rule, "", ""});
    d.rows.push_back({Style::Total, Lang::receipt_total, amount(amounts.total)});
    // Without a VAT rate the net would equal the total, so both rows are left out.
    if (amounts.vatRate > 0) {
        d.rows.push_back({Style::Item, Lang::receipt_net, amount(amounts.net)});
        d.rows.push_back(
            {Style::Item, Lang::receipt_vat + " " + Formats::number(amounts.vatRate) + " %", amount(amounts.vat)});
    }
    // An empty text means no recognised choice; the rule and the payment line then drop out
    // together.
    const std::string paid = Payment::text(r.payment());
    if (!paid.empty()) {
        d.rows.push_back({Style::Rule, "", ""});
        d.rows.push_back({Style::Text, Lang::payment + ": " + paid, ""});
    }
    d.rows.push_back({Style::Space, "", ""});
    d.rows.push_back({Style::Text, Lang::thank_you, ""});
    return d;
}

std::string ReceiptDocument::fileName(const RouteVO& r) {
    if (r.receiptnumber() > 0) return "receipt-" + std::to_string(r.receiptnumber()) + ".pdf";
    // Without a receipt number the trip's start in milliseconds names the file, or 0 when there is
    // no start date either.
    return "receipt-" + std::to_string(r.startdate() ? r.startdate()->ms : 0) + ".pdf";
}
