#include "eigeneKlasse/StoreRoom.hpp"

#include <algorithm>
#include <utility>

#include "Items/Alerts/Alert_OK.hpp"
#include "Main.hpp"
#include "Screens/MainScreen_handler.hpp"
#include "Sprache/Lang.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/TripRecorder.hpp"
#include "runtime/Services.hpp"
#include "runtime/Stage.hpp"

rt::OneShot StoreRoom::next_;
MySO::RoomNews StoreRoom::held_ = MySO::RoomNews::None;

void StoreRoom::saveMade(MySO& so) {
    tell(so.roomNews());
    if (!next_.pending()) look();
}

// Only while a save is on its way: an idle meter wakes for nothing.
void StoreRoom::look() {
    rt::Stage* stage = rt::platform().stage;
    if (!stage) return;
    next_ = rt::OneShot(stage->clock(), kLookMs, [] {
        MySO& so = AppVars::mySO();
        if (so.saving()) return look();
        so.settleCheckpoint();
        tell(so.roomNews());
    });
}

// A trip on the meter is not covered: what is to be told waits for its end.
void StoreRoom::tell(MySO::RoomNews news) {
    news = std::max(std::exchange(held_, MySO::RoomNews::None), news);
    if (news == MySO::RoomNews::None || !Main::ms) return;
    const TripRecorder& trip = TripRecorder::get();
    if (trip.running() || trip.state() == TripRecorder::State::Waiting) {
        held_ = news;
        return;
    }
    auto dialog = std::make_shared<Alert_OK>();
    dialog->message = news == MySO::RoomNews::Refused ? Lang::store_refused
                      : news == MySO::RoomNews::Full  ? Lang::store_full
                                                      : Lang::store_nearly_full;
    Main::showOnTop(dialog);
}

void StoreRoom::resetForTest() {
    next_.cancel();
    held_ = MySO::RoomNews::None;
}
