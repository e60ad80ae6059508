/*
 * Keeps the text engine in use and supplies a fallback that lays text out with fixed character
 * advances. The fallback decodes UTF-8 to code points, splits them into paragraphs, breaks those
 * into lines by character count, then stacks the lines from the top and places each with
 * alignOffset(). The engine pointer and its revision are shared by all callers and change together
 * in setTextEngine().
 */
#include <algorithm>

#include "Text.hpp"
#include "Utf8.hpp"

namespace rt {

namespace {
// Not owned: nothing here deletes it, so an engine has to live as long as it is the current one.
TextEngine* g_engine = nullptr;
std::uint64_t g_revision = 1;

}  // namespace

// A line wider than its box starts left of it unless left-aligned: 120 centred in 100 gives -10.
double alignOffset(Align a, double box, double line) {
    if (box <= 0) return 0;
    switch (a) {
    case Align::Left:
        return 0;
    case Align::Center:
        return (box - line) / 2;
    case Align::Right:
        return box - line;
    }
    return 0;
}

TextEngine& textEngine() {
    static DefaultTextEngine fallback;
    return g_engine ? *g_engine : fallback;
}

void setTextEngine(TextEngine* engine) {
    g_engine = engine;
    ++g_revision;
}

std::uint64_t textEngineRevision() { return g_revision; }

TextLayout DefaultTextEngine::layout(const std::string& utf8, const TextFormat& fmt, double width, bool wordWrap,
                                     bool multiline) const {
    const double advance = 0.6 * fmt.size;
    TextLayout out;
    out.lineHeight = 1.2 * fmt.size;

    // Paragraphs: explicit breaks (\n, \r\n, \r) only count in multi-line text.
    std::vector<std::u32string> paras(1);
    std::u32string text = utf8::decode(utf8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        bool brk = c == U'\n' || c == U'\r';
        if (brk && c == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') ++i;
        if (brk && multiline)
            paras.emplace_back();
        else
            paras.back().push_back(brk ? U' ' : c);
    }

    std::vector<std::u32string> lines;
    // Whole characters per line: width 100 at size 10 is 100 / 6, cut to 16. It is at least one,
    // or the loop that cuts long words would never shorten them.
    const auto fits = static_cast<std::size_t>(std::max(1.0, width / advance));
    for (auto& p : paras) {
        if (!wordWrap || width <= 0 || p.size() <= fits) {
            lines.push_back(p);
            continue;
        }
        // Greedy breaking at blanks; a word longer than the line is cut.
        std::u32string line;
        std::size_t i = 0;
        while (i < p.size()) {
            std::size_t j = p.find(U' ', i);
            if (j == std::u32string::npos) j = p.size();
            std::u32string word = p.substr(i, j - i);
            std::u32string candidate = line.empty() ? word : line + U' ' + word;
            if (candidate.size() <= fits) {
                line = candidate;
            } else {
                if (!line.empty()) lines.push_back(line);
                // With room for 4, the word cdefghi gives the line cdef and leaves ghi, which the
                // next word may still join.
                while (word.size() > fits) {
                    lines.push_back(word.substr(0, fits));
                    word.erase(0, fits);
                }
                line = word;
            }
            i = j + 1;
        }
        lines.push_back(line);
    }

    double y = 0;
    for (auto& l : lines) {
        TextLine tl;
        tl.text = utf8::encode(l);
        tl.width = static_cast<double>(l.size()) * advance;
        tl.x = alignOffset(fmt.align, width, tl.width);
        tl.y = y;
        y += out.lineHeight;
        out.textWidth = std::max(out.textWidth, tl.width);
        out.lines.push_back(std::move(tl));
    }
    out.textHeight = y;
    return out;
}

}  // namespace rt
