#pragma once
// The meter display: over its background (500 below its origin) either the figures
// view (fare, distance, trip time; for a route record also how its distance was
// measured, small, under the time) or the address view (one multi-line label). Both
// views stay hidden until set_visible picks one. While it shows no route record, every
// second of the trip clock refreshes the figures; a route record's figures stay.
#include <memory>

#include "runtime/DisplayObject.hpp"

class MyTextfield;
class RouteVO;

class MyCounter : public rt::Container {
public:
    MyCounter();
    ~MyCounter() override;

    // The per-second refresh, at once.
    void reset();
    // Shows the record's own figures, in its currency and unit, from now on.
    void set_Route_data(const RouteVO& route);
    // true: the figures view; false: the address view.
    void set_visible(bool preis);
    // Writes the address label (black; one line per address part).
    void set_address(const std::string& text);
    // A display moved up by `up` that shows `address` in its address view, so that the
    // address stands where a screen wants it (the route screens).
    static std::shared_ptr<MyCounter> addressDisplay(double up, const std::string& address);

    // The three displays of a route screen: the start address under the upper label,
    // the destination address under the lower one, and the route's own figures.
    struct RouteView {
        std::shared_ptr<MyCounter> start, destination, figures;
    };
    static RouteView routeView(const RouteVO& route);

    const std::shared_ptr<MyTextfield> mypreis;
    const std::shared_ptr<MyTextfield> mydistance;
    const std::shared_ptr<MyTextfield> mytime;
    const std::shared_ptr<MyTextfield> mymeasure;  // empty but for a route record that knows it
    const std::shared_ptr<MyTextfield> adresse_tf;

    bool showsRoute() const { return routeShown_; }

protected:
    void detachedFromStage() override;

private:
    void showFigures(const std::string& fare, const std::string& distance, const std::string& time);

    std::shared_ptr<rt::Container> figures_, address_;
    rt::Subscriptions clock_;
    bool routeShown_ = false;
};
