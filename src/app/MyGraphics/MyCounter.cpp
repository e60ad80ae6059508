#include "MyGraphics/MyCounter.hpp"

#include "VO/RouteVO.hpp"
#include "assets/Assets.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/Formats.hpp"
#include "eigeneKlasse/TripRecorder.hpp"
#include "eigeneKlasse/Zeitcounter.hpp"
#include "myFields/MyTextfield.hpp"
#include "runtime/Graphics.hpp"

namespace {
constexpr double kWidth = 480;  // the background's width, across which every line is centred

std::shared_ptr<MyTextfield> line(double y) {
    auto tf = std::make_shared<MyTextfield>();
    tf->setAlign(rt::Align::Center);
    tf->setFieldWidth(kWidth);
    tf->setY(y);
    return tf;
}
}  // namespace

MyCounter::MyCounter()
    : mypreis(line(510)),
      mydistance(line(585)),
      mytime(line(625)),
      mymeasure(line(657)),
      adresse_tf(line(510)),
      figures_(std::make_shared<rt::Container>()),
      address_(std::make_shared<rt::Container>()) {
    auto bg = std::make_shared<rt::Picture>(Assets::picture(Assets::CounterBg));
    bg->setY(500);
    addChild(bg);

    figures_->addChild(mypreis);
    figures_->addChild(mydistance);
    figures_->addChild(mytime);
    figures_->addChild(mymeasure);
    addChild(figures_);

    // The address view stands where the figures do: one of the two is shown at a time.
    adresse_tf->setMultiline(true);
    adresse_tf->setWordWrap(true);
    adresse_tf->setFieldHeight(170);
    set_address("waiting for GPS..");
    address_->addChild(adresse_tf);
    addChild(address_);

    reset();
    figures_->setVisible(false);
    address_->setVisible(false);

    // Only the live meter follows the trip clock; a display of a stored route keeps its figures.
    if (AppVars::zeitzaehler)
        clock_ += AppVars::zeitzaehler->addEventListener(EventName::Sekunden_Intervall, [this](rt::Event&) {
            if (!routeShown_) reset();
        });
    // An extra shows on the meter at once, not with the next second.
    clock_ += TripRecorder::get().addEventListener(EventName::trip_fare, [this](rt::Event&) {
        if (!routeShown_) reset();
    });
}

MyCounter::~MyCounter() = default;

// Off the screen nobody sees it: the clock need not keep a discarded screen's display busy.
void MyCounter::detachedFromStage() { clock_.clear(); }

void MyCounter::reset() {
    // In the units of the trip's tariff: a change of the settings applies from the next trip.
    const AppVars::Tariff& t = AppVars::tariff();
    showFigures(Formats::money(AppVars::gesamtbetrag, t.currency), Formats::distance(AppVars::anzeigestrecke, t.unit),
                AppVars::zeitzaehler ? AppVars::zeitzaehler->ausgabe() : AppVars::convert_to_Zeit_String(0));
}

void MyCounter::set_Route_data(const RouteVO& route) {
    routeShown_ = true;
    showFigures(Formats::money(route.gesamtbetrag(), route.currency().value_or("")),
                Formats::distance(route.gefahreneStrecke(), route.unit().value_or("")),
                AppVars::convert_to_Zeit_String(route.gefahreneZeit()));
    mymeasure->setText(Formats::distanceMeasure(route.distancerule(), route.fixshare()));
    mymeasure->set_fontcolor(AppVars::white);
    mymeasure->set_fontsize(16);
}

// Each label's style after its text: a label styles the text it holds.
void MyCounter::showFigures(const std::string& fare, const std::string& distance, const std::string& time) {
    mypreis->setText(fare);
    mypreis->set_fontcolor(AppVars::red);
    mypreis->set_fontsize(60);
    mydistance->setText(distance);
    mydistance->set_fontcolor(AppVars::white);
    mytime->setText(time);
    mytime->set_fontcolor(AppVars::white);
}

void MyCounter::set_visible(bool preis) {
    figures_->setVisible(preis);
    address_->setVisible(!preis);
}

void MyCounter::set_address(const std::string& text) {
    adresse_tf->setText(text);
    adresse_tf->set_fontcolor(AppVars::black);
}

std::shared_ptr<MyCounter> MyCounter::addressDisplay(double up, const std::string& address) {
    auto c = std::make_shared<MyCounter>();
    c->setY(-up);
    c->set_address(address);
    c->set_visible(false);
    return c;
}

MyCounter::RouteView MyCounter::routeView(const RouteVO& route) {
    RouteView v{addressDisplay(405, route.startadresse().value_or("")),
                addressDisplay(190, route.zieladresse().value_or("")), std::make_shared<MyCounter>()};
    v.figures->set_Route_data(route);
    v.figures->set_visible(true);
    return v;
}
