#pragma once
// Opens web and mail addresses in the desktop's browser or mail program.
#include <QUrl>

#include <functional>

#include "runtime/Services.hpp"

class QtUrlOpener : public rt::UrlOpener {
public:
    using Open = std::function<bool(const QUrl&)>;
    // `open` hands the address to the desktop (QDesktopServices by default).
    explicit QtUrlOpener(Open open = {});

    // Only http:, https: and mailto: addresses are opened; anything else (a local file,
    // a program's own scheme) could start a program rather than show a page.
    bool open(const std::string& url) override;
    static bool allowed(const QUrl& url);

private:
    Open open_;
};
