#pragma once
// The row of one saved position, 480 x 290: date and time, the address (one line per
// part), coordinates and accuracy, and the bar with Share, Map and Delete. The address
// field is 130 high; a longer address makes it and the row taller by the difference,
// so that nothing below it is covered. The screen fills the texts before the row is
// attached.
#include <string>

#include "myListinlays/Inlay_Base.hpp"

class Inlay_Positions : public Inlay_Base {
public:
    static constexpr double kHeight = 290;
    static constexpr double kAddressHeight = 130;
    static constexpr int kAddressSize = 30;

    std::string datumtext, adressetext, infotext;

    // The height of the row that shows `address`, in whole units.
    static double heightFor(const std::string& address);

protected:
    double rowHeight() const override { return heightFor(adressetext); }
    void build() override;
};
