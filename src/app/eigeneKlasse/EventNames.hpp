#pragma once
// Every name of an event the app's own parts send, once. Senders dispatch and owners
// subscribe with these constants only, so that a name cannot drift apart between the two.
// Most events carry no data; list rows add their index as decimal text.

namespace EventName {
// The frame and the trip clock.
inline constexpr const char* tick = "tick";                              // Ticker, once per frame
inline constexpr const char* Sekunden_Intervall = "Sekunden_Intervall";  // Zeitcounter, once a second

// The address lookup (Adress_Request).
inline constexpr const char* alles_geladen = "on_alles_geladen";    // an answer was read
inline constexpr const char* no_geo_support = "on_no_geo_support";  // no position sensor in "mobile" mode
inline constexpr const char* no_answer = "on_no_answer";            // no usable answer
inline constexpr const char* lookup_status = "on_lookup_status";    // data: the status bar's text

// The trip (TripRecorder).
inline constexpr const char* trip_changed = "on_trip_changed";    // its state changed
inline constexpr const char* trip_address = "on_trip_address";    // data: an address that came for it
inline constexpr const char* trip_recorded = "on_trip_recorded";  // data: "summary" when it is to be shown
inline constexpr const char* trip_fare = "on_trip_fare";          // something was added to its fare

// The fleet's outbox (FleetSender).
inline constexpr const char* fleet_status = "on_fleet_status";  // data: the status bar's text

// The dialogs.
inline constexpr const char* OK_Click = "on_OK_Click";
inline constexpr const char* YES_Click = "on_YES_Click";
inline constexpr const char* NO_Click = "on_NO_Click";
inline constexpr const char* More_Info_Click = "on_More_Info_Click";
inline constexpr const char* Removed_Complete = "on_Removed_Complete";  // a dialog left the display

// The button bars and list rows.
inline constexpr const char* Back_Click = "on_Back_Click";
inline constexpr const char* Positon_Click = "on_Positon_Click";
inline constexpr const char* Speed_Click = "on_Speed_Click";
inline constexpr const char* Limit_Click = "on_Limit_Click";
inline constexpr const char* start_Click = "on_start_Click";
inline constexpr const char* reset_Click = "on_reset_Click";
inline constexpr const char* Setting_Click = "on_Setting_Click";
inline constexpr const char* Receipt_Click = "on_Receipt_Click";  // route summary
inline constexpr const char* repeipt_Click = "on_repeipt_Click";  // route details (the name is kept as sent)
inline constexpr const char* Routes_Click = "on_Routes_Click";
inline constexpr const char* Trace_Click = "on_Trace_Click";  // route details: the path or the addresses
inline constexpr const char* Gpx_Click = "on_Gpx_Click";
inline constexpr const char* stored_Click = "on_stored_Click";
inline constexpr const char* save_Click = "on_save_Click";
inline constexpr const char* Maps_Click = "on_Maps_Click";
inline constexpr const char* Share_Click = "on_Share_Click";
inline constexpr const char* delete_Click = "on_delete_Click";
inline constexpr const char* Details_Click = "on_Details_Click";
inline constexpr const char* Delete_all_Click = "on_Delete_all_Click";
inline constexpr const char* select_Item = "on_select_Item";  // a row was pressed; data: its index

// The period choice of the history (MyPeriod_buttonbar).
inline constexpr const char* Today_Click = "on_Today_Click";
inline constexpr const char* Week_Click = "on_Week_Click";
inline constexpr const char* Month_Click = "on_Month_Click";
inline constexpr const char* All_Click = "on_All_Click";
}  // namespace EventName
