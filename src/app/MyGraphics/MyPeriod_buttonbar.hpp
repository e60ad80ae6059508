#pragma once
// The period choice of the saved routes and the statistics: today, this week, this
// month, all, four buttons across the canvas; the chosen one's label is yellow. A press
// sends the button's event ("on_Today_Click" …) and changes nothing by itself.
#include <array>

#include "MyGraphics/MyButtonbar.hpp"
#include "eigeneKlasse/Period.hpp"

class MyPeriod_buttonbar : public MyButtonbar {
public:
    static constexpr std::array<PeriodKind, 4> kKinds{PeriodKind::Today, PeriodKind::Week, PeriodKind::Month,
                                                      PeriodKind::All};

    explicit MyPeriod_buttonbar(double y);

    // Marks `chosen`'s button.
    void show(PeriodKind chosen);
    // The event of `kind`'s button.
    static const char* eventOf(PeriodKind kind);
};
