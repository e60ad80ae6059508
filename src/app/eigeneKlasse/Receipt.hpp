#pragma once
// The receipt of a route record, the text the passenger gets, and its hand-over to the
// share sheet. Figures are in the record's own unit and currency.
#include <string>

class RouteVO;

class Receipt {
public:
    Receipt() = delete;

    static std::string subject(const RouteVO& route);
    static std::string body(const RouteVO& route);

    // Hands subject and body to the share sheet, reports the share to analytics, and
    // tells the driver in the status bar whether the receipt went out. True when it did.
    static bool share(const RouteVO& route);
};
