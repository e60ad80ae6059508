/*
 * Lays a document's rows out from top to bottom in device units, then makes the page as high as
 * they came to and paints them in a second pass. pdf() breaks each text into lines with a Block,
 * measured on the writer itself, and keeps the blocks and the position of each row in a Placed
 * until painting starts. The page size has to be set between the two passes: it follows from the
 * first and must stand when the painter begins. The PDF is collected in memory, and a step that
 * reports failure makes the result empty.
 */
#include "platform/qt/print/QtPdfPrinter.hpp"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {
using Style = rt::PrintRow::Style;

constexpr int kDpi = 720;  // device units per inch: a tenth of a point
constexpr double kMmPerInch = 25.4;

// The 4 mm margin comes to 4 / 25.4 * 720, about 113.4 units, and the 80 mm page width to about
// 2268.
double units(double mm) { return mm / kMmPerInch * kDpi; }

struct Look {
    double points;
    bool bold;
};
// Rule and Space take the default look although they show no text, because pdf() derives their
// height from its line spacing.
Look lookOf(Style s) {
    switch (s) {
    case Style::Title:
        return {11, true};
    case Style::Heading:
    case Style::Total:
        return {9, true};
    case Style::Small:
        return {7, false};
    default:
        return {8, false};
    }
}

// One text broken into lines within `width`, at a word's end where one is near, else
// anywhere; explicit line breaks stay.
class Block {
public:
    // Lines are stacked across all paragraphs, so height_ is both the place of the next line and,
    // at the end, the height of the block. A carriage return counts as a line break too.
    Block(const QString& text, const QFont& font, QPaintDevice* device, double width, Qt::Alignment align) {
        QTextOption option(align);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        for (const QString& paragraph : QString(text).replace(QChar('\r'), QChar('\n')).split(QChar('\n'))) {
            auto layout = std::make_unique<QTextLayout>(paragraph, font, device);
            layout->setTextOption(option);
            layout->beginLayout();
            // createLine() returns an invalid line once the paragraph's text is used up. The width
            // has to be set before the height is read, since it decides which text the line takes.
            for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
                line.setLineWidth(width);
                line.setPosition(QPointF(0, height_));
                height_ += line.height();
            }
            layout->endLayout();
            layouts_.push_back(std::move(layout));
        }
    }
    double height() const { return height_; }
    void draw(QPainter& p, QPointF at) const {
        for (const auto& l : layouts_) l->draw(&p, at);
    }

private:
    std::vector<std::unique_ptr<QTextLayout>> layouts_;
    double height_ = 0;
};

// A row laid out: its left text, its amount flush right, or a rule.
struct Placed {
    // Both stay null for a rule or a space, and `right` also for a row without an amount.
    std::unique_ptr<Block> left, right;
    double rightWidth = 0;
    double top = 0, height = 0;
    bool rule = false;
};
}  // namespace

QtPdfPrinter::QtPdfPrinter(QString family) : family_(std::move(family)) {}

std::optional<std::string> QtPdfPrinter::pdf(const rt::PrintDocument& document) {
    // The buffer writes into `bytes` and the writer into the buffer, so they are declared in this
    // order and destroyed in the reverse one.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly)) return std::nullopt;
    QPdfWriter writer(&buffer);
    // Must come before any text is measured: metrics and layouts made for the writer use its
    // resolution, and so match what units() returns.
    writer.setResolution(kDpi);
    writer.setTitle(QString::fromStdString(document.title));
    writer.setCreator(QStringLiteral("Quentaro"));
    // With no page margins the painter's origin is the corner of the page; the margin is added to
    // the coordinates below instead.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));

    const double margin = units(kMarginMm), width = units(kPageWidthMm) - 2 * margin;
    const auto fontOf = [&](Style s) {
        const Look look = lookOf(s);
        QFont f(family_);
        f.setFamilies({family_});
        f.setPointSizeF(look.points);
        f.setBold(look.bold);
        // NoFontMerging keeps Qt from taking glyphs that the family lacks from another font.
        f.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferOutline));
        return f;
    };

    // Laid out first, so that the page is as long as its rows.
    std::vector<Placed> rows;
    double y = margin;
    const double gap = units(2);
    for (const rt::PrintRow& row : document.rows) {
        Placed placed;
        placed.top = y;
        const QFont font = fontOf(row.style);
        const double lineHeight = QFontMetricsF(font, &writer).lineSpacing();
        switch (row.style) {
        case Style::Rule:
            placed.rule = true;
            placed.height = lineHeight / 2;
            break;
        case Style::Space:
            placed.height = lineHeight;
            break;
        default: {
            const QString right = QString::fromStdString(row.right);
            if (!right.isEmpty()) {
                // The amount gets its natural width up to half the line and wraps beyond that; the
                // left text gets the rest, less the gap. On the 72 mm line, a 20 mm amount leaves
                // 50 mm, while one of 50 mm is held to 36 mm and leaves 34 mm.
                placed.rightWidth = std::min(width / 2, QFontMetricsF(font, &writer).horizontalAdvance(right));
                placed.right = std::make_unique<Block>(right, font, &writer, placed.rightWidth, Qt::AlignRight);
            }
            const double leftWidth = width - (placed.right ? placed.rightWidth + gap : 0);
            const Qt::Alignment align = row.style == Style::Title ? Qt::AlignHCenter : Qt::AlignLeft;
            placed.left = std::make_unique<Block>(QString::fromStdString(row.left), font, &writer, leftWidth, align);
            placed.height =
                std::max(placed.left->height(), placed.right ? placed.right->height() : 0) + lineHeight * 0.15;
        }
        }
        y += placed.height;
        rows.push_back(std::move(placed));
    }
    // `y` already includes the top margin, so only the bottom one is added. A sum of 1440 units is
    // 2 inches or 50.8 mm, which is raised to the 80 mm minimum.
    const double heightMm = std::clamp((y + margin) / kDpi * kMmPerInch, kMinPageHeightMm, kMaxPageHeightMm);
    if (!writer.setPageSize(QPageSize(QSizeF(kPageWidthMm, heightMm), QPageSize::Millimeter))) return std::nullopt;

    QPainter painter;
    if (!painter.begin(&writer)) return std::nullopt;
    painter.setPen(QPen(Qt::black, units(0.2)));
    for (const Placed& row : rows) {
        if (row.rule) {
            const double at = row.top + row.height / 2;
            painter.drawLine(QPointF(margin, at), QPointF(margin + width, at));
            continue;
        }
        if (row.left) row.left->draw(painter, QPointF(margin, row.top));
        // Starts its own width before the right margin, so that the amounts of all rows end at the
        // same edge.
        if (row.right) row.right->draw(painter, QPointF(margin + width - row.rightWidth, row.top));
    }
    // end() writes what remains of the PDF, so `bytes` is complete only after it.
    if (!painter.end()) return std::nullopt;
    buffer.close();
    if (bytes.isEmpty()) return std::nullopt;
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}
