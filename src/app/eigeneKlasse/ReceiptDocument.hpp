#pragma once
// The itemised receipt of a route as a printed page: the business that issues it, the
// receipt's number, the trip, each line of the fare, the total with its VAT, how it was
// paid. Figures are in the route's own unit and currency; texts in the current language.
#include <string>

#include "runtime/Services.hpp"

class RouteVO;

class ReceiptDocument {
public:
    ReceiptDocument() = delete;

    static rt::PrintDocument of(const RouteVO& route);
    // The file the receipt is kept in, in the app's storage: by its number, or, for a
    // route recorded before numbers were given, by its start.
    static std::string fileName(const RouteVO& route);
};
