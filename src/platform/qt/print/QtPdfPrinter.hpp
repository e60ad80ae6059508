#pragma once
// Documents as one-page PDFs through QPdfWriter: a page as wide as an 80 mm receipt roll
// and as long as the document's rows, in the interface font (the family the text engine
// registered), so that a receipt is never cut onto a second page.
#include <QString>

#include "runtime/Services.hpp"

class QtPdfPrinter : public rt::DocumentPrinter {
public:
    static constexpr double kPageWidthMm = 80;
    static constexpr double kMarginMm = 4;
    static constexpr double kMinPageHeightMm = 80;
    // Longer than a document of thousands of rows: the most a PDF page may be (200 in).
    static constexpr double kMaxPageHeightMm = 5080;

    explicit QtPdfPrinter(QString family);

    bool supported() const override { return true; }
    std::optional<std::string> pdf(const rt::PrintDocument& document) override;

private:
    QString family_;
};
