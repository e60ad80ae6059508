/*
 * Places a saved route's texts at fixed heights and adds its button bar. The texts are copied into
 * labels once, so later changes to the strings do not show.
 */
#include "myListinlays/Inlay_Route.hpp"

#include <utility>

#include "MyGraphics/MyInlayRoute_buttonbar.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "myFields/MyTextfield.hpp"

void Inlay_Route::build() {
    // With a margin of 10 on both sides, `full` is 440, `half` 220 and `right` 230.
    constexpr double in = 10, full = kShownWidth - 2 * in, half = full / 2, right = in + half;
    addChild(MyTextfield::styled(datumtext, in, 0, half, 20, AppVars::white));
    addChild(MyTextfield::styled(zeittext, right, 0, half, 20, AppVars::white, rt::Align::Right));
    addChild(MyTextfield::styled(drivertext, in, 30, full, 30, AppVars::white));
    addChild(MyTextfield::styled(distancetext, in, 60, full, 30, AppVars::yellow));
    addChild(MyTextfield::styled(timetext, in, 90, half, 30, AppVars::yellow));
    addChild(MyTextfield::styled(preistext, right, 90, half, 30, AppVars::red, rt::Align::Right));
    for (const auto& [text, y] : {std::pair{&starttext, 128.0}, std::pair{&zieltext, 153.0}}) {
        // Made empty first, because set_text_elided() measures against a width and font size that
        // must already be set.
        auto address = MyTextfield::styled("", in, y, full, 20, AppVars::white);
        address->set_text_elided(*text);
        addChild(address);
    }
    addBar(std::make_shared<MyInlayRoute_buttonbar>(), {EventName::delete_Click, EventName::Details_Click});
}
