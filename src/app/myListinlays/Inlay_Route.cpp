#include "myListinlays/Inlay_Route.hpp"

#include "MyGraphics/MyInlayRoute_buttonbar.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "myFields/MyTextfield.hpp"

void Inlay_Route::build() {
    constexpr double in = 10, full = kShownWidth - 2 * in, half = full / 2, right = in + half;
    addChild(MyTextfield::styled(datumtext, in, 0, half, 20, AppVars::white));
    addChild(MyTextfield::styled(zeittext, right, 0, half, 20, AppVars::white, rt::Align::Right));
    addChild(MyTextfield::styled(drivertext, in, 30, full, 30, AppVars::white));
    addChild(MyTextfield::styled(distancetext, in, 60, full, 30, AppVars::yellow));
    addChild(MyTextfield::styled(timetext, in, 90, half, 30, AppVars::yellow));
    addChild(MyTextfield::styled(preistext, right, 90, half, 30, AppVars::red, rt::Align::Right));
    addBar(std::make_shared<MyInlayRoute_buttonbar>(), {EventName::delete_Click, EventName::Details_Click});
}
