// No log line repeats what the driver shared or where the car was: Qt's own lines name
// the address it could not open, and those carry a receipt or a position.
#include <gtest/gtest.h>

#include <QStringList>
#include <QUrl>

#include "platform/qt/desktop/LogRedaction.hpp"
#include "platform/qt/desktop/QtShareSheet.hpp"

namespace {
QStringList logged;
void collect(QtMsgType, const QMessageLogContext&, const QString& message) { logged << message; }
}  // namespace

TEST(LogRedaction, AddressesAreCutToTheirScheme) {
    struct Case {
        const char* line;
        const char* logged;
    } cases[] = {
        {"Unable to detect a launcher for 'mailto:?subject=12 Harbour Row&body=Fare%3A 12.50'",
         "Unable to detect a launcher for 'mailto:…'"},
        {"Unable to detect a web browser to launch 'https://maps.example.org/maps?q=52.52,13.405'",
         "Unable to detect a web browser to launch 'https:…'"},
        {"Launching \"xdg-open\" HTTP://example.org/a b", "Launching \"xdg-open\" HTTP:…"},
        {"opened geo:52.52,13.405\nnext line", "opened geo:…\nnext line"},
        {"Unable to detect a launcher for 'file:///home/anna/.local/share/quentaro/receipt-44.pdf'",
         "Unable to detect a launcher for 'file:…'"},
        {"the interface font was not found", "the interface font was not found"},
    };
    for (const Case& c : cases) EXPECT_EQ(LogRedaction::redact(QString::fromUtf8(c.line)).toStdString(), c.logged);
}

TEST(LogRedaction, QtsLauncherLineOfASharedReceiptNamesNoAddress) {
    const QtMessageHandler before = qInstallMessageHandler(collect);
    LogRedaction::install();
    LogRedaction::install();  // a second install keeps one redaction in front
    const QUrl mail = QtShareSheet::mailto("12 Harbour Row", "12 Harbour Row\n Lowtown\n\nFare: 12.50 Euro");
    // The lines as Qt writes them when no launcher exists.
    qWarning("Unable to detect a launcher for '%s'", qPrintable(mail.toString()));
    qWarning("Unable to detect a launcher for '%s'", qPrintable(mail.toString(QUrl::FullyEncoded)));
    qInstallMessageHandler(before);
    ASSERT_EQ(logged.size(), 2);
    for (const QString& line : logged) {
        EXPECT_EQ(line.toStdString(), "Unable to detect a launcher for 'mailto:…'");
    }
}
