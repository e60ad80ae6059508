#pragma once
// The saved settings, each once, in the order the stored record holds them (after
// driverimgurl, before the two lists). One line a setting:
//
//   X(type, name, default, record default, load[, Optional])
//
//   default         AppVars' value when no record is stored at all
//   record default  the value when a stored record lacks the field
//   load            how holeSO takes the stored value: asStored, or tariffValue (a finite
//                   number of 0 or more, else the default)
//   Optional        a setting added after records were first stored: a record may lack
//                   it; a record that lacks any other was not read whole
//
// From this list come AppVars' static members and their defaults, Speicher's members
// and its table of stored fields, and the copies of speicherSO and holeSO: a new saved
// setting is one more line here.
#include <optional>
#include <string>

// clang-format off
#define SPEICHER_SETTINGS(X)                                                                                   \
    X(double, grundpreis, 2.8, 2.8, tariffValue)                   /* base price of a trip, in currency */     \
    X(double, wartezeit, 24, 24, tariffValue)                      /* waiting price per hour of trip time */   \
    X(double, freieSekunden, 0, 0, tariffValue)                    /* trip seconds free of the waiting price */ \
    X(double, preis, 1.8, 1.8, tariffValue)                        /* price per distance unit */               \
    X(std::string, currency, "Euro", "Euro", asStored)             /* text shown after amounts */              \
    X(std::string, unit, "km", "km", asStored)                     /* distance unit: "km" or "miles" */        \
    X(std::string, maseinheitgesch, "km/h", "km/h", asStored)      /* speed unit: "km/h" or "mph" */           \
    X(std::string, driver_name, "Mirko Tavelin", "Mirko Tavelin", asStored)                                     \
    X(std::string, backgroundurl, "assets/bild/Driver.png", "assets/bild/Driver.png", asStored) /* driver picture */ \
    X(std::optional<std::string>, backgoundurl_appstorage, std::nullopt, std::string(), asStored) /* the app's own copy of it */ \
    X(double, speed_limit, 50, 50, asStored)                       /* in the speed unit, 10 to 210 */          \
    X(bool, is_speed_limit, false, false, asStored)                /* the limit is active */                   \
    X(bool, gwarnungakust, false, true, asStored)                  /* the audible warning is on */             \
    X(int, startcounter, 0, 0, asStored)                           /* starts so far */                         \
    X(std::string, notification_intervall, "weekly", "weekly", asStored) /* reminder: "weekly" or "off" */      \
    X(bool, notification_route, false, false, asStored)            /* reminder names the last route, else the last position */ \
    X(std::optional<std::string>, current_Language, std::nullopt, std::nullopt, asStored) /* two-letter code */ \
    X(std::string, business_name, "", "", asStored, Optional)      /* printed on every receipt, as the next four */ \
    X(std::string, business_address, "", "", asStored, Optional)   /* one line, as typed */          \
    X(std::string, business_taxnumber, "", "", asStored, Optional)                                              \
    X(std::string, business_vehicle, "", "", asStored, Optional)   /* the vehicle's registration */            \
    X(std::string, business_licence, "", "", asStored, Optional)   /* the taxi licence's number */
// clang-format on
