/*
 * Turns a trace into canvas lines. show() wipes the last path, picks the note for a trace with
 * gaps or none at all, and hands the points to drawPath(), which runs over them twice: first for
 * their extent, from which scale and offset follow, then to draw.
 */
#include "MyGraphics/MyTraceView.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "Sprache/Lang.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "myFields/MyTextfield.hpp"
#include "runtime/Graphics.hpp"

namespace {
constexpr rt::Color kBackground = 0xF2F2EC, kFrame = 0xB0B0A8, kLine = 0x1F4E9A, kStart = 0x1E9E3A, kEnd = 0xD02020;
constexpr double kLineWidth = 3;
constexpr int kNoteSize = 18;

// The longitude nearest to `reference` on the same meridian: a path over the 180th
// meridian stays one piece.
double unwrap(double lon, double reference) {
    while (lon - reference > 180) lon -= 360;
    while (lon - reference < -180) lon += 360;
    // With 179.9 as reference, -179.9 comes back as 180.1, so the two points lie 0.2 degrees apart
    // instead of 359.8.
    return lon;
}
}  // namespace

MyTraceView::MyTraceView(double width, double height, double controls)
    : width_(width), height_(height), controls_(controls) {
    background_ = std::make_shared<rt::Shape>();
    background_->fillRect({0, 0, width, height}, kBackground);
    background_->strokeRect({0, 0, width, height}, 1, kFrame);
    addChild(background_);
    path_ = std::make_shared<rt::Shape>();
    addChild(path_);
    note_ = MyTextfield::styled("", 8, 6, width - 16, kNoteSize, AppVars::black, rt::Align::Center);
    addChild(note_);
}

const std::string& MyTraceView::note() const { return note_->text(); }

void MyTraceView::show(const std::optional<rt::TraceContent>& content) {
    path_->clear();
    drawn_ = 0;
    std::string why;
    if (!content)
        why = Lang::trace_none;
    else if (content->state == rt::TraceContent::State::Missing)
        why = Lang::trace_missing;
    else if (content->state == rt::TraceContent::State::Damaged)
        why = Lang::trace_damaged;
    else if (content->points.empty())
        why = Lang::trace_none;
    note_->setText(why);
    note_->set_fontsize(kNoteSize);  // the style follows the text
    // A damaged trace still shows the points it has, along with its note; with no points the box
    // stays blank and drawn_ stays 0.
    if (content) drawPath(content->points);
}

void MyTraceView::drawPath(const std::vector<rt::TracePoint>& points) {
    if (points.empty()) return;
    // Equirectangular about the path's middle latitude: true to shape over a city.
    const double ref = points.front().longitude;
    double minLat = 90, maxLat = -90, minLon = 1e9, maxLon = -1e9;
    for (const auto& p : points) {
        const double lon = unwrap(p.longitude, ref);
        minLat = std::min(minLat, p.latitude);
        maxLat = std::max(maxLat, p.latitude);
        minLon = std::min(minLon, lon);
        maxLon = std::max(maxLon, lon);
    }
    // A degree of longitude narrows towards the poles: at a middle latitude of 60 the cosine is
    // 0.5, so 0.2 degrees east count like 0.1 degrees north.
    const double shrink = std::cos((minLat + maxLat) / 2 * std::numbers::pi / 180);
    const double spanX = (maxLon - minLon) * shrink, spanY = maxLat - minLat;
    const double roomX = width_ - 2 * kPadding, roomY = height_ - controls_ - 2 * kPadding;
    // A side without extent must neither limit the scale nor be divided by: on a path due north
    // spanX is 0, infinity takes the place of its ratio, and min() picks roomY / spanY.
    constexpr double kAny = std::numeric_limits<double>::infinity();
    // One place only (the car stood): the marks in the middle.
    const double scale =
        spanX > 0 || spanY > 0 ? std::min(spanX > 0 ? roomX / spanX : kAny, spanY > 0 ? roomY / spanY : kAny) : 0;
    const double left = (width_ - spanX * scale) / 2, top = (height_ - controls_ - spanY * scale) / 2;
    const auto at = [&](const rt::TracePoint& p) {
        return rt::Point{left + (unwrap(p.longitude, ref) - minLon) * shrink * scale,
                         top + (maxLat - p.latitude) * scale};
    };

    rt::Point from = at(points.front());
    drawn_ = 1;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const rt::Point to = at(points[i]);
        // The last point is drawn however near it is, so that the line reaches the end mark. Since
        // from moves only with a drawn point, short steps add up: at 0.5 units each along a
        // straight road, the third is drawn.
        const bool last = i + 1 == points.size();
        if (!last && std::hypot(to.x - from.x, to.y - from.y) < kMinStep) continue;
        path_->line(from, to, kLineWidth, kLine);
        from = to;
        ++drawn_;
    }
    // The start goes on last and so stays visible on a round trip, where both marks share one
    // place.
    const rt::Point start = at(points.front()), end = at(points.back());
    path_->fillRect({end.x - kMark / 2, end.y - kMark / 2, kMark, kMark}, kEnd);
    path_->fillRect({start.x - kMark / 2, start.y - kMark / 2, kMark, kMark}, kStart);
}
