/*
 * Sits in Qt's message handler chain, shortening addresses before the earlier handler gets the
 * text.
 */
#include "platform/qt/desktop/LogRedaction.hpp"

#include <QRegularExpression>
#include <QtGlobal>

namespace {
QtMessageHandler previous = nullptr;

void handler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (previous) previous(type, context, LogRedaction::redact(message));
}
}  // namespace

QString LogRedaction::redact(const QString& message) {
    static const QRegularExpression address(QStringLiteral("\\b(mailto|https?|geo|file):[^'\"\\n]*"),
                                            QRegularExpression::CaseInsensitiveOption);
    QString out = message;
    out.replace(address, QStringLiteral("\\1:…"));
    return out;
}

void LogRedaction::install() {
    // A second install would get handler() back as its own predecessor and recurse without end.
    if (previous) return;
    previous = qInstallMessageHandler(handler);  // Qt's default one when none was set
}
