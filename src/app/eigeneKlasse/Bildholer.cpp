#include "eigeneKlasse/Bildholer.hpp"

#include <chrono>
#include <filesystem>
#include <system_error>

#include "Main.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/PictureLoader.hpp"
#include "runtime/Services.hpp"

void Bildholer::holeBild() {
    rt::MediaPicker* media = rt::platform().media;
    if (!media) return;
    try {
        if (media->gallerySupported()) {
            media->pickFromGallery([](std::optional<std::string> chosen) {
                if (chosen && !chosen->empty()) fromGallery(*chosen);
            });
        } else {
            media->browseForImage([](std::optional<std::string> chosen) {
                if (chosen && !chosen->empty()) fromFile(*chosen);
            });
        }
    } catch (...) {
        // a picker that cannot be opened changes nothing
    }
}

void Bildholer::removeBild(const std::optional<std::string>& url) {
    rt::AppStorage* storage = rt::platform().storage;
    if (!storage || !url || url->empty()) return;
    try {
        storage->deleteFile(*url);
    } catch (...) {
        // a copy that cannot be deleted stays; nothing else depends on it
    }
}

std::string Bildholer::copyName(rt::Date d) {
    const rt::LocalTime t = rt::toLocal(d);
    const std::chrono::year_month_day day{std::chrono::year(t.year), std::chrono::month(static_cast<unsigned>(t.month)),
                                          std::chrono::day(static_cast<unsigned>(t.day))};
    const unsigned weekday = std::chrono::weekday(std::chrono::sys_days(day)).c_encoding();  // Sunday is 0
    return "IMG" + std::to_string(t.year) + std::to_string(t.month - 1) + std::to_string(weekday) +
           std::to_string(t.hour) + std::to_string(t.minute) + std::to_string(t.second) + ".jpg";
}

// The copy is written and found to be a picture before the previous one is deleted, and
// the state moves to it only then: a failed copy, or a file that is no picture, leaves
// the picture in use as it was.
void Bildholer::fromGallery(const std::string& chosen) {
    rt::AppStorage* storage = rt::platform().storage;
    if (!storage) return;
    const std::string copy = storage->directory() + "/" + copyName(rt::dateSource().now());
    try {
        if (!storage->copyFile(chosen, copy)) return;
    } catch (...) {
        return;
    }
    whenPicture(copy, [copy](bool picture) {
        // The same name again (a second choice within the same second) is the new copy itself.
        const bool same = AppVars::backgoundurl_appstorage == copy;
        if (!picture) {
            if (!same) removeBild(copy);
            return;
        }
        if (!same) removeBild(AppVars::backgoundurl_appstorage);
        AppVars::backgoundurl_appstorage = copy;
        takeOver(copy);
    });
}

void Bildholer::fromFile(const std::string& chosen) {
    std::error_code ec;
    const std::filesystem::path canonical = std::filesystem::canonical(chosen, ec);
    const std::string url = ec ? chosen : canonical.string();
    whenPicture(url, [url](bool picture) {
        if (picture) takeOver(url);
    });
}

void Bildholer::whenPicture(const std::string& url, std::function<void(bool)> then) {
    rt::ImageLoader* images = rt::platform().images;
    if (!images) return;
    images->load(url, "", [then = std::move(then)](std::shared_ptr<const rt::Image> img) { then(img != nullptr); });
}

void Bildholer::takeOver(const std::string& url) {
    AppVars::backgroundurl = url;
    if (Main::ms) PictureLoader::loadIMG();  // no holder once the application has ended
    AppVars::speicherSO();
}
