#pragma once
// The row of one saved route, 480 x 230: end date and time, driver, distance, trip time
// and fare, where the trip started and where it ended (one line each, cut with "…"),
// and the bar with Delete and Details. The screen fills the texts before the row is
// attached.
#include <string>

#include "myListinlays/Inlay_Base.hpp"

class Inlay_Route : public Inlay_Base {
public:
    static constexpr double kHeight = 230;

    std::string datumtext, zeittext, drivertext, distancetext, timetext, preistext, starttext, zieltext;

protected:
    double rowHeight() const override { return kHeight; }
    void build() override;
};
