// The embedded pictures as QtSvg renders them: each one is drawn whole, has the size the
// layout relies on, and leaves the texts that the screens draw on it readable.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kPictures = std::string(QUENTARO_ASSET_DIR_FOR_TESTS) + "/pictures/";

// QtSvg needs a GUI application; another test of this program may have made one already.
void app() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "asset_pictures_test";
    static char* argv[] = {name, nullptr};
    static QGuiApplication instance(argc, argv);
}

// Warnings QtSvg prints while reading or drawing, e.g. for a paint server it cannot resolve.
std::vector<std::string>* g_warnings = nullptr;
void collect(QtMsgType type, const QMessageLogContext&, const QString& msg) {
    if (g_warnings && type != QtDebugMsg && type != QtInfoMsg) g_warnings->push_back(msg.toStdString());
}

struct Rendered {
    QImage image;
    std::vector<std::string> warnings;
    bool valid = false;
};

Rendered render(const std::string& file) {
    app();
    Rendered out;
    g_warnings = &out.warnings;
    QtMessageHandler previous = qInstallMessageHandler(collect);
    QSvgRenderer renderer(QString::fromStdString(kPictures + file));
    out.valid = renderer.isValid();
    if (out.valid) {
        out.image = QImage(renderer.defaultSize(), QImage::Format_ARGB32);
        out.image.fill(Qt::transparent);
        QPainter p(&out.image);
        p.setRenderHint(QPainter::Antialiasing);
        renderer.render(&p);
    }
    qInstallMessageHandler(previous);
    g_warnings = nullptr;
    return out;
}

// Elements that this QtSvg skips without a word (or that would draw with a device font).
std::vector<std::string> skippedElements(const std::string& file) {
    std::ifstream in(kPictures + file);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> found;
    for (const char* tag : {"<filter", "<mask", "<clipPath", "<pattern", "<style", "<text", "<foreignObject", "<image"})
        if (text.str().find(tag) != std::string::npos) found.push_back(tag);
    return found;
}

double linear(double c) {
    c /= 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double luminance(QColor c) { return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue()); }
double contrast(QColor a, QColor b) {
    double la = luminance(a), lb = luminance(b);
    if (la < lb) std::swap(la, lb);
    return (la + 0.05) / (lb + 0.05);
}

// Mean colour of a region, composited over black and dimmed by `darken` (a black layer of
// that opacity on top, as the dialogs lay over their background).
QColor meanColour(const QImage& img, QRect r, double darken) {
    double sr = 0, sg = 0, sb = 0;
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            QColor c = img.pixelColor(x, y);
            double a = c.alphaF() * (1 - darken);
            sr += c.red() * a, sg += c.green() * a, sb += c.blue() * a;
            ++n;
        }
    return QColor::fromRgb(int(sr / n), int(sg / n), int(sb / n));
}

}  // namespace

TEST(AssetPictures, EachIsDrawnWholeAtItsLayoutSize) {
    struct Case {
        const char* file;
        int w, h;
    };
    const Case cases[] = {
        {"BG.svg", 480, 800},      {"SplashBg.svg", 480, 800}, {"AlertBg.svg", 480, 800}, {"ButtonBg.svg", 300, 90},
        {"Taxipng.svg", 150, 150}, {"Notipng.svg", 100, 100},  {"Recpng.svg", 40, 40},    {"CounterBg.svg", 480, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Rendered r = render(c.file);
        ASSERT_TRUE(r.valid);
        EXPECT_TRUE(r.warnings.empty()) << r.warnings.front();
        EXPECT_TRUE(skippedElements(c.file).empty()) << skippedElements(c.file).front();
        EXPECT_EQ(r.image.size(), QSize(c.w, c.h));
    }
}

TEST(AssetPictures, TextsStayReadableOnTheirBackgrounds) {
    const QColor black(0, 0, 0), white(255, 255, 255), red(255, 0, 0), yellow(255, 255, 0);
    struct Case {
        const char* what;
        const char* file;
        QRect region;
        double darken;
        QColor text;
        double min;
    };
    const Case cases[] = {
        {"status title", "BG.svg", {0, 0, 480, 50}, 0, yellow, 4.5},
        {"footer name", "BG.svg", {0, 735, 480, 50}, 0, yellow, 4.5},
        {"black texts and lines on screens", "BG.svg", {0, 100, 480, 580}, 0, black, 4.5},
        {"white button labels on 30% panels", "BG.svg", {0, 100, 480, 580}, 0.3, white, 3},
        {"splash name", "SplashBg.svg", {0, 700, 480, 80}, 0, yellow, 4.5},
        {"dialog header", "AlertBg.svg", {20, 150, 440, 80}, 0.3, red, 3},
        {"dialog message", "AlertBg.svg", {10, 240, 460, 330}, 0.3, white, 7},
        {"dialog button label", "ButtonBg.svg", {20, 15, 260, 50}, 0, white, 7},
        {"fare", "CounterBg.svg", {12, 10, 456, 66}, 0, red, 3},
        {"address, upper lines", "CounterBg.svg", {12, 10, 456, 66}, 0, black, 7},
        {"distance and time", "CounterBg.svg", {12, 84, 456, 88}, 0, white, 4.5},
        {"address, lower line", "CounterBg.svg", {12, 84, 456, 88}, 0, black, 2.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rendered r = render(c.file);
        ASSERT_TRUE(r.valid);
        EXPECT_GE(contrast(meanColour(r.image, c.region, c.darken), c.text), c.min);
    }
}

TEST(AssetPictures, DefaultDriverPictureHasTheProportionsItIsShownAt) {
    app();
    QImage img(QString::fromStdString(std::string(QUENTARO_ASSET_DIR_FOR_TESTS) + "/bild/Driver.png"));
    ASSERT_FALSE(img.isNull());
    // Shown at 170 x 210: the stored picture keeps that shape, so it is not distorted.
    EXPECT_EQ(img.width() * 210, img.height() * 170);
}
