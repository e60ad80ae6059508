// Every label of every screen and every dialog, in every language, with the longest
// figures the app shows, measured in the interface font: the laid-out text lies inside
// its box and inside the canvas, and no two labels of one button bar overlap.
//
// A new screen key is covered by itself; a new dialog adds a row to dialogs(). A failing
// row reads "<screen> <language> <label text>: <what overflows, by how much>".
// Run alone: ctest -R TextFit --output-on-failure
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Items/Alerts/Alert_Link.hpp"
#include "Items/Alerts/Alert_Noti.hpp"
#include "Items/Alerts/Alert_Extras.hpp"
#include "Items/Alerts/Alert_OK.hpp"
#include "Items/Alerts/Alert_Policy.hpp"
#include "Items/Alerts/Alert_Yes.hpp"
#include "MyGraphics/MyButtonbar.hpp"
#include "Screens/MainScreen_handler.hpp"
#include "Screens/Overlays/Status_Screen.hpp"
#include "Screens/RouteDetails_Screen.hpp"
#include "Screens/ScreenKeys.hpp"
#include "MyGraphics/MyTraceView.hpp"
#include "Sprache/Lang.hpp"
#include "VO/PositionVO.hpp"
#include "assets/Assets.hpp"
#include "VO/RouteVO.hpp"
#include "app/ScreenFixture.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/Formats.hpp"
#include "eigeneKlasse/TripRecorder.hpp"
#include "platform/qt/window/QtImage.hpp"
#include "platform/qt/window/QtImageLoader.hpp"
#include "platform/qt/window/QtTextEngine.hpp"
#include "runtime/Utf8.hpp"
#include "support/SampleRoute.hpp"

namespace {

constexpr double kCanvasW = 480, kCanvasH = 800;
constexpr double kSlack = 0.5;  // rounding of the font's advances
constexpr double kSmallest = 12;
constexpr double kGap = 4;  // between two texts side by side  // a text shrunk further cannot be read on a phone

const char* const kLanguages[] = {"en", "de", "ru", "es", "it", "fr", "pt"};

const std::string kFiveLineAddress =
    "Hauptstraße der Einheit 1234\n 12345 Frankfurt am Main\n Regierungsbezirk Darmstadt\n Hessen\n "
    "Bundesrepublik Deutschland";

// The longest figures: 10,000 routes, a five-line address, a fare of 100,000.00.
void fillLongestFigures() {
    auto route = support::sampleRoute(0);
    route->startadresse(kFiveLineAddress);
    route->zieladresse(kFiveLineAddress);
    route->gesamtbetrag(100000);
    route->gefahreneStrecke(10000);
    route->gefahreneZeit(99 * 3600 + 59 * 60 + 59);
    route->drivername(std::string("Maximilian Alexander von Hohenberg-Wittelsbach"));
    AppVars::routeArray.assign(10000, route);
    AppVars::routevo = route;
    auto position = std::make_shared<PositionVO>();
    position->adresse(kFiveLineAddress);
    AppVars::positionarr.assign(10000, position);
    AppVars::startadressevo->adresse(kFiveLineAddress);
    AppVars::zieladressevo->adresse(kFiveLineAddress);
    AppVars::gesamtbetrag = 100000;
    AppVars::anzeigestrecke = 10000;
    AppVars::driver_name = route->drivername().value_or("");
}

// The dialogs the app shows, each with its longest text.
struct DialogCase {
    const char* name;
    std::function<std::shared_ptr<Alert_Base>()> make;
};

template <class D>
std::shared_ptr<Alert_Base> dialog(const std::string& header, const std::string& message) {
    auto d = std::make_shared<D>();
    if (!header.empty()) d->header = header;
    d->message = message;
    return d;
}

std::vector<DialogCase> dialogs() {
    return {
        {"exit", [] { return dialog<Alert_Yes>(Lang::exit_app, Lang::want_exit_app); }},
        {"privacy", [] { return dialog<Alert_Policy>("", Lang::policy); }},
        {"no stored routes", [] { return dialog<Alert_Yes>("Info", Lang::no_stored_routes); }},
        {"no stored positions", [] { return dialog<Alert_Yes>("Info", Lang::no_stored_positions); }},
        {"gps", [] { return dialog<Alert_OK>("GPS", Lang::please_check_gps); }},
        {"break",
         [] {
             return dialog<Alert_OK>(Lang::_break, Formats::money(100000, AppVars::currency) + "\n" +
                                                       Formats::distance(10000, AppVars::unit) + "\n99:59:59");
         }},
        {"trip recovered",
         [] {
             return dialog<Alert_OK>("", Lang::trip_recovered + "\n" + Formats::money(100000, AppVars::currency) +
                                             "\n" + Formats::distance(10000, AppVars::unit));
         }},
        {"reset meter", [] { return dialog<Alert_Yes>(Lang::reset, Lang::reset_taximeter); }},
        {"reset driver", [] { return dialog<Alert_Yes>(Lang::reset, Lang::reset_driver); }},
        {"delete all routes", [] { return dialog<Alert_Yes>(Lang::delete_all, Lang::really_delete_routes); }},
        {"delete all positions", [] { return dialog<Alert_Yes>(Lang::delete_all, Lang::really_delete_positions); }},
        {"price refused", [] { return dialog<Alert_OK>("", Lang::value_too_large + " 99999"); }},
        {"store nearly full", [] { return dialog<Alert_OK>("", Lang::store_nearly_full); }},
        {"store full", [] { return dialog<Alert_OK>("", Lang::store_full); }},
        {"store refused", [] { return dialog<Alert_OK>("", Lang::store_refused); }},
        {"notifications", [] { return std::make_shared<Alert_Noti>(); }},
        {"extras",
         [] {
             TariffPlan p;
             p.name = "Sonntag und Feiertage";
             p.extras.assign(TariffPlan::kMaxExtras, {"Flughafenzuschlag", 100});
             AppVars::tripFare.start({p}, 0, 0, AppVars::currency);
             return std::make_shared<Alert_Extras>();
         }},
        {"link not opened",
         [] { return std::make_shared<Alert_Link>(Main::privacyPageUrl() + "?" + kFiveLineAddress); }},
    };
}

rt::Rect intersection(const rt::Rect& a, const rt::Rect& b) {
    const double l = std::max(a.x, b.x), t = std::max(a.y, b.y);
    const double r = std::min(a.right(), b.right()), bt = std::min(a.bottom(), b.bottom());
    return {l, t, std::max(0.0, r - l), std::max(0.0, bt - t)};
}

// The clip of the nearest clipping ancestor on the stage; empty when there is none.
rt::Rect clipAbove(const rt::DisplayObject& o) {
    for (const rt::DisplayObject* p = o.parent(); p; p = p->parent())
        if (auto c = dynamic_cast<const rt::Container*>(p); c && c->clipped())
            return c->globalMatrix().mapRect(c->clip());
    return {};
}

std::string by(double v) {
    std::ostringstream s;
    s.precision(1);
    s << std::fixed << v;
    return s.str();
}

// Where the label's drawn text sits on the stage.
rt::Rect drawnText(const rt::Label& l) {
    const rt::Rect box = l.localBounds();
    const auto& lay = l.layout();
    rt::Rect r;
    for (const auto& line : lay.lines)
        if (!line.text.empty()) r = r.united({box.x + line.x, box.y + line.y, line.width, lay.lineHeight});
    return l.globalMatrix().mapRect(r);
}

// Whether the label lies wholly outside the list window it is seen through.
bool scrolledOut(const rt::Label& l) {
    const rt::Rect clip = clipAbove(l);
    return !clip.empty() && intersection(drawnText(l), clip).empty();
}

// What overflows in one label, as text; empty when it fits.
std::string overflowOf(const rt::Label& l) {
    std::string out;
    const rt::Rect box = l.localBounds();
    const auto& lay = l.layout();
    for (const auto& line : lay.lines) {
        if (line.text.empty()) continue;
        if (line.x < -kSlack) out += " left of its box by " + by(-line.x) + ";";
        if (line.x + line.width > box.w + kSlack)
            out += " right of its box by " + by(line.x + line.width - box.w) + ";";
    }
    const rt::Matrix m = l.globalMatrix();
    const double drawnSize = l.drawnFormat().size * std::hypot(m.a, m.b);  // turned labels too
    if (drawnSize < kSmallest) out += " shrunk to " + by(drawnSize) + ", below " + by(kSmallest) + ";";
    if ((l.multiline() || l.wordWrap()) && l.autoSize() == rt::AutoSize::None && lay.textHeight > box.h + kSlack)
        out += " below its box by " + by(lay.textHeight - box.h) + ";";
    rt::Rect area{0, 0, kCanvasW, kCanvasH};
    const rt::Rect clip = clipAbove(l);
    if (!clip.empty()) area = intersection(area, clip);
    const rt::Rect text = drawnText(l);
    if (scrolledOut(l)) return out;
    if (text.x < area.x - kSlack) out += " off the canvas left by " + by(area.x - text.x) + ";";
    if (text.right() > area.right() + kSlack)
        out += " off the canvas right by " + by(text.right() - area.right()) + ";";
    if (clip.empty() && text.bottom() > area.bottom() + kSlack)
        out += " off the canvas below by " + by(text.bottom() - area.bottom()) + ";";
    return out;
}

// The label as a row names it: its text on one line, cut after 40 characters.
std::string named(const rt::Label& l) {
    std::string t;
    for (char c : l.text()) t += c == '\n' ? std::string(" | ") : std::string(1, c);
    return "\"" + (rt::utf8::decode(t).size() > 40 ? rt::utf8::encode(rt::utf8::decode(t).substr(0, 40)) + "…" : t) +
           "\"";
}

bool drawn(const rt::Label& l) { return !l.text().empty() && support::isShown(l); }

// Every fault of the shown labels under `root`, one line each.
std::vector<std::string> faults(const rt::DisplayObject& root, const std::string& where) {
    std::vector<std::string> out;
    for (const auto& l : support::findAll<rt::Label>(root)) {
        if (!drawn(*l)) continue;
        if (auto o = overflowOf(*l); !o.empty()) out.push_back(where + " " + named(*l) + ":" + o);
    }
    // Side by side on one line, two texts keep kGap apart (the bars' buttons, a screen's
    // column headings); text on text is always a fault.
    std::vector<std::shared_ptr<rt::Label>> labels;
    for (const auto& l : support::findAll<rt::Label>(root))
        if (drawn(*l) && !scrolledOut(*l)) labels.push_back(l);
    for (std::size_t i = 0; i < labels.size(); ++i)
        for (std::size_t j = i + 1; j < labels.size(); ++j) {
            const rt::Rect a = drawnText(*labels[i]), b = drawnText(*labels[j]);
            const rt::Rect o = intersection(a, b);
            const double gap = std::max(a.x, b.x) - std::min(a.right(), b.right());
            const bool sameLine = o.h > std::min(a.h, b.h) / 2;
            if (sameLine && gap < kGap)
                out.push_back(where + " " + named(*labels[i]) + " runs into " + named(*labels[j]) + " by " +
                              by(kGap - gap));
        }
    return out;
}

// One failure for each distinct fault (a list repeats its rows).
void reportEachOnce(const std::vector<std::string>& all) {
    std::vector<std::string> seen;
    for (const auto& f : all) {
        if (std::find(seen.begin(), seen.end(), f) != seen.end()) continue;
        seen.push_back(f);
        ADD_FAILURE() << f;
    }
}

struct TextFit : support::ScreenFixture {
    QtTextEngine engine{QUENTARO_FONT_DIR};
    void SetUp() override {
        rt::setTextEngine(&engine);
        // The pictures in their own sizes: a dialog button's label box follows its picture.
        QtImageLoader pictures(QStringLiteral(QUENTARO_ASSET_DIR_FOR_TESTS));
        for (const char* asset : {Assets::AlertBg, Assets::ButtonBg, Assets::Taxipng, Assets::Notipng, Assets::Recpng,
                                  Assets::BG, Assets::SplashBg, Assets::CounterBg}) {
            auto picture = pictures.decode(asset);
            ASSERT_TRUE(picture) << asset;
            app.fakes.images.setSize(asset, picture->width(), picture->height());
        }
        ScreenFixture::SetUp();
    }
    void TearDown() override {
        Lang::resetForTest();
        rt::setTextEngine(nullptr);
    }
};

// The states that change what the screens say: at rest, and on a trip with the speed
// limit and its sound on and a position at hand.
struct State {
    const char* name;
    bool trip;  // the meter runs
    void (*enter)();
};
const State kStates[] = {
    {"at rest", false, [] {}},
    {"on a trip", true,
     [] {
         AppVars::is_speed_limit = true;
         AppVars::gwarnungakust = true;
         AppVars::gpsstatus = true;
         AppVars::mode = "web";
         TripRecorder::get().start();  // once; the next languages find it running
     }},
};

// A looked-up address of five lines, for every screen that asks for one.
const std::string kFiveLineAnswer =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><GeocodeResponse><status>OK</status><result><formatted_address>"
    "Hauptstraße der Einheit 1234, 12345 Frankfurt am Main, Regierungsbezirk Darmstadt, Hessen, Bundesrepublik "
    "Deutschland</formatted_address></result></GeocodeResponse>";

TEST_F(TextFit, EveryScreenInEveryLanguage) {
    std::vector<std::string> all;
    for (const State& state : kStates)
        for (const char* code : kLanguages) {
            ASSERT_TRUE(Lang::setByCode(code));
            state.enter();
            ASSERT_EQ(TripRecorder::get().running(), state.trip) << state.name;
            fillLongestFigures();
            for (const ScreenKey& key : ScreenKey::all()) {
                Main::ms->switchTo(key);
                settle();
                settle();  // a delayed lookup has started
                app.fakes.web.answerLast(kFiveLineAnswer);
                settle();
                for (auto& f : faults(*Main::ms, key.str() + " " + code + " " + state.name))
                    all.push_back(std::move(f));
            }
        }
    reportEachOnce(all);
}

TEST_F(TextFit, EveryDialogInEveryLanguage) {
    std::vector<std::string> all;
    for (const char* code : kLanguages) {
        ASSERT_TRUE(Lang::setByCode(code));
        fillLongestFigures();
        for (const auto& c : dialogs()) {
            auto d = c.make();
            Main::ms->addChild(d);
            settle();
            for (auto& f : faults(*d, std::string(c.name) + " dialog " + code)) all.push_back(std::move(f));
            Main::ms->removeChild(d.get());
        }
    }
    reportEachOnce(all);
}

// The details screen with the trip's path shown in place of its addresses, and each
// thing it says when the path cannot be shown whole.
TEST_F(TextFit, TheTripsPathInEveryLanguage) {
    std::vector<std::string> all;
    const std::pair<const char*, std::optional<rt::TraceContent>> traces[] = {
        {"none recorded", std::nullopt},
        {"missing", rt::TraceContent{}},
        {"damaged", rt::TraceContent{rt::TraceContent::State::Damaged, {}}},
    };
    for (const char* code : kLanguages) {
        ASSERT_TRUE(Lang::setByCode(code));
        fillLongestFigures();
        for (const auto& [what, content] : traces) {
            auto route = AppVars::routevo->copy();
            if (content) {
                route->trace(std::string("traces/r"));
                app.fakes.traces.traces["traces/r"] = *content;
                if (content->state == rt::TraceContent::State::Missing) app.fakes.traces.traces.clear();
            }
            AppVars::routevo = route;
            Main::ms->switchTo(ScreenKey::RouteDetails_Screen);
            settle();
            auto details = std::dynamic_pointer_cast<RouteDetails_Screen>(Main::ms->currentScreen());
            ASSERT_TRUE(details);
            details->toggleTrace();
            settle();
            for (auto& f : faults(*Main::ms, std::string("path ") + what + " " + code)) all.push_back(std::move(f));
        }
    }
    reportEachOnce(all);
}

}  // namespace

namespace {

// What the status bar says of its own (not a screen's title), with the recording indicator
// and the GPS mark beside it.
TEST_F(TextFit, EveryStatusBarTextInEveryLanguage) {
    std::vector<std::string> all;
    for (const char* code : kLanguages) {
        ASSERT_TRUE(Lang::setByCode(code));
        Main::ms->status_Screen->set_record(true);
        for (const std::string* text :
             {&Lang::gps_lost, &Lang::fleet_unreachable, &Lang::fleet_login_refused, &Lang::fleet_no_table,
              &Lang::fleet_refused, &Lang::fleet_all_sent, &Lang::export_handed_over, &Lang::export_not_handed_over,
              &Lang::no_routes_in_period}) {
            Main::ms->status_Screen->set_Status(*text);
            settle();
            for (auto& f : faults(*Main::ms->status_Screen, std::string("status bar ") + code))
                all.push_back(std::move(f));
        }
    }
    reportEachOnce(all);
}

}  // namespace
