// Pictures from the assets, files and file: addresses; the fallback; SVG at a finer
// resolution than its size; answers that always come later.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QUrl>

#include <optional>

#include "QtTestApp.hpp"
#include "platform/qt/window/QtImage.hpp"
#include "platform/qt/window/QtImageLoader.hpp"

namespace {

// Each test gets its own temporary directory, which also serves as the loader's asset root. That
// is why "assets/bild/red.png" finds bild/red.png in it: the leading "assets/" is not a directory
// on disk.
class ImageLoaderTest : public ::testing::Test {
protected:
    // A fatal failure in here makes gtest skip the test body, so no test runs against missing
    // pictures.
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        QDir(dir_.path()).mkpath("bild");
        QImage red(4, 3, QImage::Format_ARGB32);
        red.fill(Qt::red);
        ASSERT_TRUE(red.save(dir_.filePath("bild/red.png")));
        QImage blue(5, 5, QImage::Format_RGB32);
        blue.fill(Qt::blue);
        ASSERT_TRUE(blue.save(dir_.filePath("photo.jpg"), "JPEG"));
        QFile svg(dir_.filePath("icon.svg"));
        ASSERT_TRUE(svg.open(QIODevice::WriteOnly));
        svg.write(
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20"><rect width="40" height="20" fill="#00ff00"/></svg>)");
        svg.close();
        QFile junk(dir_.filePath("broken.png"));
        ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
        // Needs no close(): the destructor of QFile flushes and closes the file when SetUp ends,
        // before a test reads it.
        junk.write("not a picture");
    }

    // What load() delivers, after the event loop has run.
    std::shared_ptr<const rt::Image> load(const std::string& url, const std::string& fallback) {
        // The optional tells "no answer yet" from "answered with no picture", which is a null
        // pointer inside a filled optional.
        std::optional<std::shared_ptr<const rt::Image>> got;
        loader_.load(url, fallback, [&](std::shared_ptr<const rt::Image> img) { got = std::move(img); });
        EXPECT_FALSE(got.has_value()) << "answered inside load()";
        EXPECT_TRUE(spinUntil([&] { return got.has_value(); }));
        // A missing answer also comes back as null, but by then the expectation above has already
        // failed the test.
        return got.value_or(nullptr);
    }
    std::string file(const char* name) const { return dir_.filePath(name).toStdString(); }

    QTemporaryDir dir_;
    // Must stay declared after dir_: members are initialised in declaration order, and this one
    // takes its path from dir_.
    QtImageLoader loader_{dir_.path()};
};

// The mask drops the alpha byte, so opaque red 0xFFFF0000 compares as 0xFF0000. The cast is
// unchecked and holds only for pictures that are QtImage objects, as the loader's are.
QRgb centre(const rt::Image& img) {
    const QImage& px = static_cast<const QtImage&>(img).pixels();
    return px.pixel(px.width() / 2, px.height() / 2) & 0xFFFFFF;
}

}  // namespace

TEST_F(ImageLoaderTest, AddressesAndFallback) {
    const std::string fileUrl = QUrl::fromLocalFile(dir_.filePath("photo.jpg")).toString().toStdString();
    struct Case {
        const char* what;
        std::string url, fallback;
        std::optional<QRgb> colour;  // nothing: no picture at all
    } cases[] = {
        {"asset", "assets/bild/red.png", "", 0xFF0000},
        {"plain file", file("photo.jpg"), "", 0x0000FF},
        {"file: address", fileUrl, "", 0x0000FF},
        {"missing file, asset fallback", file("gone.jpg"), "assets/bild/red.png", 0xFF0000},
        {"undecodable file, fallback", file("broken.png"), "assets/bild/red.png", 0xFF0000},
        {"web address is not a file", "http://example.org/a.png", "assets/bild/red.png", 0xFF0000},
        {"both missing", file("gone.jpg"), "assets/bild/gone.png", std::nullopt},
        {"empty address, no fallback", "", "", std::nullopt},
    };
    for (const Case& c : cases) {
        auto img = load(c.url, c.fallback);
        if (!c.colour) {
            EXPECT_EQ(img, nullptr) << c.what;
            continue;
        }
        // Fatal, because the next line dereferences the picture. It ends the whole test, so later
        // cases are not run after a failure here.
        ASSERT_NE(img, nullptr) << c.what;
        QRgb got = centre(*img);
        // JPEG is lossy: compare roughly.
        EXPECT_NEAR(qRed(got), qRed(*c.colour), 8) << c.what;
        EXPECT_NEAR(qGreen(got), qGreen(*c.colour), 8) << c.what;
        EXPECT_NEAR(qBlue(got), qBlue(*c.colour), 8) << c.what;
    }
}

TEST_F(ImageLoaderTest, SvgKeepsItsSizeButHasFinerPixels) {
    // asset() returns the picture directly, without a callback, and takes a full path as well as
    // an asset name.
    auto img = loader_.asset(file("icon.svg"));
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->width(), 40);
    EXPECT_EQ(img->height(), 20);
    const QImage& px = static_cast<const QtImage&>(*img).pixels();
    // Two pixels per unit in each direction: 40 x 20 becomes 80 x 40, while width() and height()
    // still report the SVG's own size.
    EXPECT_EQ(px.size(), QSize(80, 40));
    EXPECT_EQ(centre(*img), 0x00FF00u);
}

TEST_F(ImageLoaderTest, AssetsAreDecodedOnceAndBareNamesWork) {
    auto a = loader_.asset("assets/bild/red.png");
    ASSERT_NE(a, nullptr);
    // Compares the pointers, not the pixels: a second decode would give an equal picture at
    // another address and fail here.
    EXPECT_EQ(a, loader_.asset("assets/bild/red.png"));
    auto bare = loader_.asset("bild/red.png");
    ASSERT_NE(bare, nullptr);
    // The width of 4 identifies red.png, so the name without "assets/" led to the same file.
    EXPECT_EQ(bare->width(), 4);
    EXPECT_EQ(loader_.asset("assets/bild/none.png"), nullptr);
}
