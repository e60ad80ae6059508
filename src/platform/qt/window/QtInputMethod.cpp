/*
 * Passes the wanted keyboard type to the window as hints, then has Qt query the window again
 * before the input method is shown or hidden.
 */
#include "platform/qt/window/QtInputMethod.hpp"

#include <QGuiApplication>
#include <QInputMethod>

Qt::InputMethodHints QtInputMethod::hintsFor(rt::InputHint hint) {
    switch (hint) {
    case rt::InputHint::Decimal:
        return Qt::ImhFormattedNumbersOnly | Qt::ImhNoPredictiveText;
    case rt::InputHint::Digits:
        return Qt::ImhDigitsOnly | Qt::ImhNoPredictiveText;
    case rt::InputHint::Text:
        break;
    }
    return Qt::ImhNone;
}

void QtInputMethod::show(rt::InputHint hint) {
    // Set before the update below, because that query also reads the hints.
    window_.setInputMethodHints(hintsFor(hint));
    QInputMethod* im = QGuiApplication::inputMethod();
    if (!im) return;
    // The window answers ImEnabled from the stage's focus: let the input method ask again.
    im->update(Qt::ImQueryAll);
    im->show();
}

void QtInputMethod::hide() {
    QInputMethod* im = QGuiApplication::inputMethod();
    if (!im) return;
    // Without a fresh query, the input method would keep its earlier ImEnabled answer.
    im->update(Qt::ImQueryAll);
    im->hide();
}
