#pragma once
// The GPS state at the right end of the status bar: "GPS" over the accuracy of the
// current fix ("±5 m") in green, or over a dash in red while there is no fix.
#include <memory>

#include "runtime/DisplayObject.hpp"

class MyTextfield;

class MyGpsMark : public rt::Container {
public:
    static constexpr double kX = 420, kWidth = 58;  // inside the status bar's 480 units
    static constexpr int kFontSize = 16;

    MyGpsMark();

    void showFix(double accuracyMetres);
    void showNoFix();
    bool hasFix() const { return hasFix_; }
    std::shared_ptr<MyTextfield> label() const { return label_; }
    std::shared_ptr<MyTextfield> accuracy() const { return accuracy_; }

private:
    void colour(unsigned color);
    std::shared_ptr<MyTextfield> label_, accuracy_;
    bool hasFix_ = false;
};
