#pragma once
// What the rows of both list screens share: a dark panel at 50 % that carries the
// highlight, a white rule above the row's button bar and one at the row's bottom, and
// the notices to the screen. Every notice starts at the row and travels up through the
// list, carrying the row's index as decimal text: "on_select_Item" when the pointer goes
// down anywhere on the row, and the bar's own events once the row has added its index.
// The row builds itself when it is first attached.
#include <memory>
#include <string>
#include <vector>

#include "runtime/DisplayObject.hpp"
#include "eigeneKlasse/EventNames.hpp"

class MyDarken;

class Inlay_Base : public rt::Container {
public:
    static constexpr double kWidth = 480;
    // What the list's window shows of a row (its right 20 are cut off): texts are laid
    // out in it, so that none is cut.
    static constexpr double kShownWidth = 460;
    static constexpr double kBarHeight = 50;
    static constexpr double kTintSeconds = 0.3;
    static constexpr double kTintAmount = 0.5;

    int myindex = 0;

    // The highlight: the panel fades towards yellow at half strength, or back.
    void select();
    void remove_tint();
    // The highlight at once, for a row made while its route is the highlighted one.
    void showSelected();

    std::shared_ptr<MyDarken> panel() const { return panel_; }

protected:
    Inlay_Base() = default;

    virtual double rowHeight() const = 0;
    virtual void build() = 0;
    // Puts the bar 50 above the row's bottom between its two rules, as wide as the shown
    // part of the row, and forwards each of `events` from the bar to the screen with the
    // row's index.
    void addBar(std::shared_ptr<rt::DisplayObject> bar, const std::vector<std::string>& events);

    void attachedToStage() override;

private:
    void notify(const std::string& event);
    std::shared_ptr<MyDarken> panel_;
    rt::Subscriptions subs_;
    bool built_ = false;
    bool selectedAtBuild_ = false;
};
