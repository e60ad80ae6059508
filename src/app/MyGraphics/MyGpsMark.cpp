/*
 * Stacks two right-aligned labels and switches both between green and red. Each state change sets
 * the flag, writes the accuracy text and colours the labels last.
 */
#include "MyGraphics/MyGpsMark.hpp"

#include <cmath>

#include "Sprache/Lang.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "myFields/MyTextfield.hpp"

// Starts as showNoFix leaves it: red, a dash, no fix. The second label stands at 4 + 16 + 4 = 24.
MyGpsMark::MyGpsMark()
    : label_(MyTextfield::styled("GPS", 0, 4, kWidth, kFontSize, AppVars::red, rt::Align::Right)),
      accuracy_(MyTextfield::styled("-", 0, 4 + kFontSize + 4, kWidth, kFontSize, AppVars::red, rt::Align::Right)) {
    setX(kX);
    addChild(label_);
    addChild(accuracy_);
}

void MyGpsMark::showFix(double accuracyMetres) {
    hasFix_ = true;
    // Whole metres, halves up, as the position screen shows them.
    const double m = std::isfinite(accuracyMetres) ? std::floor(accuracyMetres + 0.5) : 0;
    // An accuracy of 4.5 becomes floor(5.0) = 5. NaN and infinity were replaced by 0, as neither
    // can be converted to an integer.
    accuracy_->setText("\u00B1" + std::to_string(static_cast<long long>(m)) + " " + Lang::metre_symbol);
    colour(AppVars::green);
}

void MyGpsMark::showNoFix() {
    hasFix_ = false;
    accuracy_->setText("-");
    colour(AppVars::red);
}

void MyGpsMark::colour(unsigned color) {
    // A label takes its style anew after each text.
    label_->set_fontcolor(color);
    accuracy_->set_fontcolor(color);
}
