#pragma once
// The editable field: Verdana 50, black, centred, with a thin black border and no
// background. Owners narrow its width and its accepted characters.
#include "runtime/Text.hpp"

class MyTextInput : public rt::InputField {
public:
    static constexpr double kWidth = 460;
    static constexpr double kFontSize = 50;
    MyTextInput();
    void setFieldWidth(double w) { setFieldSize(w, fieldHeight()); }
};
