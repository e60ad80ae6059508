#pragma once
// The window's input method: a phone's soft keyboard, or a desktop's input method for
// composed characters. The hints on the window tell it which keyboard to offer.
#include <QWidget>

#include "runtime/InputMethod.hpp"

class QtInputMethod : public rt::InputMethod {
public:
    explicit QtInputMethod(QWidget& window) : window_(window) {}

    void show(rt::InputHint hint) override;
    void hide() override;

    static Qt::InputMethodHints hintsFor(rt::InputHint hint);

private:
    QWidget& window_;
};
