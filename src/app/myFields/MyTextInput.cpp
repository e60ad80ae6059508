/*
 * Gives an input field its text format, size and border at construction.
 */
#include "myFields/MyTextInput.hpp"

#include "eigeneKlasse/AppVars.hpp"

MyTextInput::MyTextInput() {
    rt::TextFormat f;
    f.font = "Verdana";
    f.size = kFontSize;
    f.color = AppVars::black;
    f.align = rt::Align::Center;
    setTextFormat(f);
    // 60 high: the font size and 10 to spare.
    setFieldSize(kWidth, kFontSize + 10);
    setBorder(true, AppVars::black);
}
