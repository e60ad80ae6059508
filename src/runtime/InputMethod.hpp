#pragma once
// The platform's input method (a phone's soft keyboard). The stage shows it while an
// input field has the focus, with the keyboard that field asks for, and hides it when
// the focus goes (another press, or the field leaving the shown tree).
namespace rt {

enum class InputHint {
    Text,     // any characters
    Decimal,  // digits and the decimal point
    Digits,   // digits only
};

class InputMethod {
public:
    virtual ~InputMethod() = default;
    virtual void show(InputHint hint) = 0;
    virtual void hide() = 0;
};

}  // namespace rt
