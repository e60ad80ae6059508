// The PDF receipt as a passenger gets it: made by the backend's printer from the route's
// itemised receipt, read back with pdftotext against a golden text, on one page as wide
// as a receipt roll however long the receipt is.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>

#include "Sprache/Lang.hpp"
#include "VO/RouteVO.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/ReceiptDocument.hpp"
#include "platform/qt/print/QtPdfPrinter.hpp"
#include "platform/qt/window/QtTextEngine.hpp"
#include "support/Golden.hpp"
#include "support/SampleRoute.hpp"
#include "support/TimeZone.hpp"

namespace {

using support::golden;

// A night trip of the sample route: a tariff switch, an extra and a tip, VAT at 7 %.
std::shared_ptr<RouteVO> nightTrip() {
    auto r = support::sampleRoute(0)->copy();
    using K = FareLine::Kind;
    r->farelines({
        {K::Base, "", "Day", 1, 4.3, 4.3},
        {K::Distance, "", "Day", 3.2, 2.4, 7.68},
        {K::Waiting, "", "Day", 300, 36, 3},
        {K::Distance, "", "Night", 2.1, 2.8, 5.88},
        {K::Extra, "Luggage", "Night", 1, 1.5, 1.5},
        {K::Tip, "", "Night", 1, 2, 2},
    });
    r->gesamtbetrag(24.36);
    r->currency("Euro");
    r->vatrate(7);
    r->receiptnumber(42);
    r->payment("card");
    return r;
}

struct ReceiptPdf : ::testing::Test {
    QTemporaryDir dir;
    QtPdfPrinter printer{QtTextEngine(QUENTARO_FONT_DIR).family()};
    support::ScopedTimeZone zone{"UTC"};

    void SetUp() override {
        AppVars::business_name = "Taxi Tavelin GmbH";
        AppVars::business_address = "Karl-Marx-Allee 90, 10243 Berlin";
        AppVars::business_taxnumber = "DE 123 456 789";
        AppVars::business_vehicle = "B-TX 4711";
        AppVars::business_licence = "K-2207";
    }
    void TearDown() override {
        AppVars::resetForTest();
        Lang::resetForTest();
    }
    // The PDF of the route, as a file.
    QString pdfOf(const RouteVO& route) {
        const auto bytes = printer.pdf(ReceiptDocument::of(route));
        EXPECT_TRUE(bytes.has_value());
        const QString path = dir.filePath(QString::fromStdString(ReceiptDocument::fileName(route)));
        std::ofstream(path.toStdString(), std::ios::binary) << bytes.value_or("");
        return path;
    }
    // What a poppler tool prints for the file.
    static std::string run(const QString& tool, QStringList args) {
        QProcess p;
        p.start(tool, args);
        EXPECT_TRUE(p.waitForFinished(30000)) << tool.toStdString() << " (poppler-utils) did not run";
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return p.readAllStandardOutput().toStdString();
    }
    static std::string info(const QString& pdf, const std::string& field) {
        std::istringstream lines(run("pdfinfo", {pdf}));
        for (std::string line; std::getline(lines, line);)
            if (line.rfind(field + ":", 0) == 0) return line.substr(line.find_first_not_of(' ', field.size() + 1));
        return "";
    }
};

TEST_F(ReceiptPdf, ItsTextMatchesTheGoldenTextInEachLanguage) {
    struct Case {
        void (*language)();
        const char* file;
    };
    for (const Case& c : {Case{Lang::setenglish, "receipt_pdf_en.txt"}, Case{Lang::setgerman, "receipt_pdf_de.txt"}}) {
        SCOPED_TRACE(c.file);
        c.language();
        const QString pdf = pdfOf(*nightTrip());
        const std::string expected = golden(c.file);
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(run("pdftotext", {"-layout", pdf, "-"}), expected);
        EXPECT_EQ(info(pdf, "Pages"), "1");
        EXPECT_EQ(info(pdf, "Title"), Lang::receipt + " 42");
    }
}

// A receipt of many lines is one long page, never a second one.
TEST_F(ReceiptPdf, ALongReceiptStaysOnePageAsWideAsTheRoll) {
    Lang::setenglish();
    auto r = nightTrip();
    std::vector<FareLine> lines = r->farelines();
    for (int i = 0; i < 80; ++i)
        lines.push_back({FareLine::Kind::Extra, "Stop " + std::to_string(i), "Night", 1, 1, 1});
    r->farelines(lines);
    r->gesamtbetrag(24.36 + 80);
    const QString pdf = pdfOf(*r);
    EXPECT_EQ(info(pdf, "Pages"), "1");
    const std::string size = info(pdf, "Page size");   // "227 x 1234 pts"
    EXPECT_EQ(size.substr(0, size.find(' ')), "227");  // 80 mm, in whole points
    EXPECT_NE(run("pdftotext", {pdf, "-"}).find("Stop 79"), std::string::npos);
}

}  // namespace
