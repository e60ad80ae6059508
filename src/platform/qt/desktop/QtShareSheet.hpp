#pragma once
// Sharing on a desktop: the text goes to the clipboard and a new mail with the subject
// and the text is opened in the mail program.
#include "platform/qt/desktop/QtUrlOpener.hpp"
#include "runtime/Services.hpp"

class QtShareSheet : public rt::ShareSheet {
public:
    explicit QtShareSheet(QtUrlOpener::Open open = {});

    bool supported() const override;
    // True once the text is on the clipboard; a missing mail program does not undo that.
    bool share(const std::string& subject, const std::string& body) override;

    static QUrl mailto(const std::string& subject, const std::string& body);

private:
    QtUrlOpener opener_;
};
