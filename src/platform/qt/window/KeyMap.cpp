#include "platform/qt/window/KeyMap.hpp"

#include <Qt>

#include "runtime/Event.hpp"

std::optional<int> stageKeyCode(int qtKey) {
    if (qtKey == Qt::Key_Escape || qtKey == Qt::Key_Back) return rt::kBackKey;
    // Qt's own code for Page Up is the device back key's number; passing it on would
    // make Page Up end the app.
    if (qtKey == rt::kBackKey) return std::nullopt;
    if (qtKey == 0 || qtKey == Qt::Key_unknown) return std::nullopt;
    return qtKey;
}

std::string typedText(const QString& text) {
    for (QChar c : text) {
        if (!c.isPrint() && !c.isSurrogate()) return {};
    }
    return text.toStdString();
}
