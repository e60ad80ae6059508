/*
 * Lays out a position row that grows with the number of lines in its address. heightFor() and
 * build() both rely on growthFor(), so the height reported to the list and the places of the texts
 * and the bar agree; a change to one must keep to the same growth.
 */
#include "myListinlays/Inlay_Positions.hpp"

#include <algorithm>
#include <cmath>

#include "MyGraphics/MyInlay_buttonbar.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "myFields/MyTextfield.hpp"

namespace {
// The address's extra height beyond its field: its lines at the address size, counted
// without laying out each address (a list may hold thousands).
double growthFor(const std::string& address) {
    static std::uint64_t measuredWith = 0;
    static double lineHeight = 0;
    // The measured line height is shared by all rows and taken again only when the text engine's
    // revision changes.
    if (measuredWith != rt::textEngineRevision() || lineHeight <= 0) {
        rt::TextFormat f;
        f.size = Inlay_Positions::kAddressSize;
        lineHeight = rt::textEngine().layout("X", f, Inlay_Base::kShownWidth, false, true).lineHeight;
        measuredWith = rt::textEngineRevision();
    }
    const auto lines = static_cast<double>(1 + std::count(address.begin(), address.end(), '\n'));
    return std::max(0.0, std::ceil(lines * lineHeight - Inlay_Positions::kAddressHeight));
}
}  // namespace

double Inlay_Positions::heightFor(const std::string& address) { return kHeight + growthFor(address); }

void Inlay_Positions::build() {
    const double grow = growthFor(adressetext);
    addChild(MyTextfield::styled(datumtext, 0, 0, kShownWidth, 20, AppVars::white, rt::Align::Center));
    auto address =
        MyTextfield::styled(adressetext, 0, 30, kShownWidth, kAddressSize, AppVars::white, rt::Align::Center);
    address->setMultiline(true);
    // styled() made the field only as high as its font size, so the height has to be set after it.
    address->setFieldHeight(kAddressHeight + grow);
    addChild(address);
    // 180 is the address's top at 30, its height of 130 and a gap of 20.
    auto info = MyTextfield::styled(infotext, 0, 180 + grow, kShownWidth, 20, AppVars::white, rt::Align::Center);
    info->setMultiline(true);
    info->setFieldHeight(50);
    addChild(info);
    addBar(std::make_shared<MyInlay_buttonbar>(),
           {EventName::Share_Click, EventName::Maps_Click, EventName::delete_Click});
}
