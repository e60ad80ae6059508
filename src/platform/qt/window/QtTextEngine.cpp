#include "platform/qt/window/QtTextEngine.hpp"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace {

constexpr qsizetype kMaxShaped = 4096;  // cached shaped lines before the cache starts over

int registerFace(const QString& path, QString& family) {
    int id = QFontDatabase::addApplicationFont(path);
    if (id < 0) return id;
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (!families.isEmpty() && family.isEmpty()) family = families.front();
    return id;
}

// Paragraphs of the text: explicit breaks split it when `multiline`, otherwise they
// show as blanks.
QStringList paragraphs(const QString& text, bool multiline) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QChar('\r'), QChar('\n'));
    if (!multiline) {
        t.replace(QChar('\n'), QChar(' '));
        return {t};
    }
    return t.split(QChar('\n'));
}

}  // namespace

QtTextEngine::QtTextEngine(const QString& fontDir) {
    int regular = registerFace(fontDir + QStringLiteral("/DejaVuSans.ttf"), family_);
    int bold = registerFace(fontDir + QStringLiteral("/DejaVuSans-Bold.ttf"), family_);
    ok_ = regular >= 0 && bold >= 0;
    // Without the files, layout and drawing still agree, in the device's general font.
    if (family_.isEmpty()) family_ = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

QFont QtTextEngine::font(const rt::TextFormat& fmt) const {
    // Whatever family is asked for ("Verdana" in every format of the app), the embedded
    // faces draw it; missing glyphs are not borrowed from other fonts.
    QFont f(family_);
    f.setFamilies({family_});
    f.setPixelSize(std::max(1, int(std::lround(fmt.size))));
    f.setBold(fmt.bold);
    f.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferOutline));
    // Unhinted advances keep the widths the same at every window scale.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

const QtTextEngine::Shaped& QtTextEngine::shapeLine(const QString& text, const rt::TextFormat& fmt) const {
    QString key = text;
    key += QChar(0x1F);
    key += QString::number(fmt.size);
    key += fmt.bold ? QChar('b') : QChar('r');
    auto it = shaped_.constFind(key);
    if (it != shaped_.constEnd()) return *it;
    if (shaped_.size() >= kMaxShaped) shaped_.clear();

    QTextLayout tl(text, font(fmt));
    QTextOption opt;
    opt.setWrapMode(QTextOption::NoWrap);
    tl.setTextOption(opt);
    tl.beginLayout();
    QTextLine line = tl.createLine();
    Shaped s;
    if (line.isValid()) {
        line.setLineWidth(1e7);  // one line, however long
        line.setPosition(QPointF(0, 0));
        s.width = line.naturalTextWidth();
    }
    tl.endLayout();
    s.runs = tl.glyphRuns();
    return *shaped_.insert(key, std::move(s));
}

rt::TextLayout QtTextEngine::layout(const std::string& utf8, const rt::TextFormat& fmt, double width, bool wordWrap,
                                    bool multiline) const {
    rt::TextLayout out;
    const QFont f = font(fmt);
    out.lineHeight = QFontMetricsF(f).lineSpacing();
    // Empty text still has one (empty) line, so that a field keeps its line height.
    const QString text = QString::fromStdString(utf8);
    const bool wrap = wordWrap && width > 0;
    for (const QString& para : paragraphs(text, multiline)) {
        QStringList pieces;
        if (wrap && !para.isEmpty()) {
            QTextLayout tl(para, f);
            QTextOption opt;
            opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            tl.setTextOption(opt);
            tl.beginLayout();
            for (QTextLine l = tl.createLine(); l.isValid(); l = tl.createLine()) {
                l.setLineWidth(width);
                pieces << para.mid(l.textStart(), l.textLength());
            }
            tl.endLayout();
            if (pieces.isEmpty()) pieces << QString();
        } else {
            pieces << para;
        }
        for (QString& piece : pieces) {
            // A blank where a line was broken belongs to neither line.
            while (wrap && piece.endsWith(QChar(' '))) piece.chop(1);
            rt::TextLine line;
            line.text = piece.toStdString();
            line.width = shapeLine(piece, fmt).width;
            line.y = double(out.lines.size()) * out.lineHeight;
            if (width > 0 && fmt.align == rt::Align::Center) line.x = (width - line.width) / 2;
            if (width > 0 && fmt.align == rt::Align::Right) line.x = width - line.width;
            out.textWidth = std::max(out.textWidth, line.width);
            out.lines.push_back(std::move(line));
        }
    }
    out.textHeight = double(out.lines.size()) * out.lineHeight;
    return out;
}

void QtTextEngine::draw(QPainter& p, const rt::TextLayout& layout, const rt::TextFormat& fmt, QColor color) const {
    p.setPen(color);
    for (const rt::TextLine& line : layout.lines) {
        if (line.text.empty()) continue;
        const Shaped& s = shapeLine(QString::fromStdString(line.text), fmt);
        for (const QGlyphRun& run : s.runs) p.drawGlyphRun(QPointF(line.x, line.y), run);
    }
}
