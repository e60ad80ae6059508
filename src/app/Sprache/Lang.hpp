#pragma once
// The interface texts by key, in exactly one language at a time. Screens read the
// fields when they are built; a language function refills the whole table at once.
#include <functional>
#include <string>

// Every key that a language fills, in the order of the language tables
// (LangTexts.cpp). `ok` and `service` are not listed: `ok` is the same in every
// language, and `service` is composed when a language is applied.
// `export` is a keyword, so that key is `_export` (as `break` is `_break`).
// The formatter does not settle on one layout of this list.
// clang-format off
#define QUENTARO_LANG_KEYS(X)                                                                                         \
    /* common controls and dialogs */                                                                                 \
    X(yes)                                                                                                            \
    X(no)                                                                                                             \
    X(back) X(settings) X(share) X(save) X(delete_it) X(delete_all) X(details) X(on)                                  \
        X(off)                                                           /* application and start */                  \
        X(appname) X(appname_pro) X(policy) X(exit_app) X(want_exit_app) /* taximeter */                              \
        X(start) X(stop) X(reset) X(_break) X(reset_taximeter) X(please_check_gps) X(switch_on_gps) X(speed) X(limit) \
            X(accuracy) /* position and address */                                                                    \
        X(position) X(positions) X(waitinggps) X(requesting_position) X(no_local_query) X(please_check_internet)      \
            X(position_at) X(my_position) X(map) X(stored) X(stored_positions) X(really_delete_positions)             \
                X(no_stored_positions) /* routes and receipts */                                                      \
        X(routes) X(route) X(route_detail) X(stored_routes) X(really_delete_routes) X(no_stored_routes) X(receipt)    \
            X(receipt_for_your_drive) X(from) X(to) X(distance_travelled) X(elapsed_time) X(price) X(route_example)   \
                X(thank_you) X(regards) X(gps_speed) X(gps_positions) X(fixes) /* statistics */                       \
        X(statistics) X(revenue) X(_export) X(route_export) X(full_distance) X(full_time)                             \
            X(full_revenue) /* the history's periods and drivers */                                                   \
        X(period_today) X(period_week) X(period_month) X(period_all) X(no_routes_in_period) X(all_drivers)            \
            X(revenue_per_day) X(revenue_per_month) X(export_handed_over) X(export_not_handed_over)                  \
            /* settings menu and driver */                                                                            \
        X(driver) X(units) X(recommend) X(rate) X(language) X(version) X(galerie) X(reset_driver) /* prices */        \
        X(currency) X(base_price) X(cost_per_unit) X(waitingprice_freeseconds) X(waitingprice) X(free_seconds) X(own) \
            X(not_a_number) X(value_too_large) /* language names, in the current language */                          \
        X(english) X(spanish) X(german) X(italian) X(french) X(portuguese) X(russian) /* reminders */                 \
        X(last_saved_route) X(last_saved_position) /* the receipt's hand-over, shown in the status bar */             \
        X(receipt_shared) X(receipt_not_shared)                                                                      \
        /* the itemised receipt, the business that issues it, the passenger's payment */                          \
        X(business_details) X(company) X(company_address) X(tax_number) X(vehicle) X(licence_number)                  \
        X(receipt_number) X(receipt_distance) X(receipt_waiting) X(receipt_flat) X(receipt_extra) X(receipt_tip)      \
        X(receipt_discount) X(receipt_minimum) X(receipt_rounding) X(receipt_total) X(receipt_net) X(receipt_vat)     \
        X(payment) X(cash) X(card) X(save_as) X(receipt_saved) X(receipt_not_made)                                    \
        /* a trip the meter keeps */                                                                                  \
        X(trip_running_exit) X(tariff_next_trip) X(trip_recovered)                                                    \
        /* the GPS state of the status bar */                                                                         \
        X(gps_lost) X(metre_symbol)                                                                                   \
        /* the fleet's outbox, in the status bar */                                                                   \
        X(fleet_unreachable) X(fleet_login_refused) X(fleet_no_table) X(fleet_refused) X(fleet_all_sent) \
        /* the trip's path on the details screen and its GPX */                                                       \
        X(trace_show) X(trace_hide) X(trace_none) X(trace_missing) X(trace_damaged) X(gpx_shared) X(gpx_not_shared) \
        /* the store's room, and a second start on one data folder */                                                 \
        X(store_nearly_full) X(store_full) X(store_refused) X(folder_in_use)          \
        /* tariff plans and a trip's extras */                                                                        \
        X(tariff_plans) X(tariff) X(use) X(new_plan) X(vat_rate) X(minimum_fare) X(rounding_step) X(flat_fare)        \
        X(waiting_only_when_slow) X(crossover) X(hours) X(weekdays) X(extras) X(tip) X(discount)
// clang-format on

class Lang {
public:
    Lang() = delete;

#define QUENTARO_LANG_DECLARE(key) static std::string key;
    QUENTARO_LANG_KEYS(QUENTARO_LANG_DECLARE)
#undef QUENTARO_LANG_DECLARE

    static std::string ok;  // "ok" in every language; no language function assigns it
    // Lead-in + upper-case `appname` + line break + the download page address;
    // heads the receipt and the route export texts.
    static std::string service;

    // Each fills every key but `ok` and sets AppVars::current_Language last.
    static void setenglish();
    static void setgerman();
    static void setrussian();
    static void setspanish();
    static void setitalian();
    static void setfrench();
    static void setportuguese();

    // Applies the language whose two-letter code is `code` ("en", "de", "ru", "es",
    // "it", "fr", "pt"); false, with the table unchanged, for any other code.
    static bool setByCode(const std::string& code);

    // AppVars::Application_name = appname_pro, then showAppNameInFooter().
    static void setAppName();

    // Filled by the screen manager: shows AppVars::Application_name in the app-name
    // footer. Empty while no footer exists.
    static std::function<void()> showAppNameInFooter;

    // Unsets every key but `ok`, as before the first language is applied.
    static void resetForTest();
};
