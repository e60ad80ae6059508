#include "ScrollView.hpp"

#include <algorithm>
#include <cmath>

#include "Stage.hpp"
#include "Tween.hpp"

namespace rt {

// The content measures as tall as all its rows, made or not.
class ScrollView::Content : public Container {
public:
    explicit Content(double width) : width_(width) {}
    void setExtent(double h) {
        if (h == extent_) return;
        aboutToChange();
        extent_ = h;
    }
    Rect localBounds() const override {
        Rect made = Container::localBounds();
        return extent_ > 0 ? made.united({0, 0, width_, extent_}) : made;
    }

private:
    double width_;
    double extent_ = 0;
};

ScrollView::ScrollView(Rect window) : window_(window), holder_(std::make_shared<Container>()) {
    auto content = std::make_shared<Content>(window.w);
    extent_ = content.get();
    content_ = std::move(content);
    holder_->setPosition(window.x, window.y);
    holder_->setClip({0, 0, window.w, window.h});
    holder_->addChild(content_);
    addChild(holder_);
    // Presses reach the content only through its rows: an empty list cannot be dragged.
    contentSubs_ += content_->addEventListener(ev::PointerDown, [this](Event&) { press(); });
    contentSubs_ += content_->addEventListener(ev::PointerUp, [this](Event&) { releaseAtContent(); });
    contentSubs_ += content_->addEventListener(ev::Wheel, [this](Event& e) { wheel(e); });
}

ScrollView::~ScrollView() {
    if (glide_) glide_->kill();
}

void ScrollView::setSource(std::weak_ptr<RowSource> source) {
    source_ = std::move(source);
    rebuild();
}

void ScrollView::rebuild() {
    dropRows();
    tops_.assign(1, 0.0);
    if (auto src = source_.lock()) {
        const std::size_t n = src->rowCount();
        tops_.reserve(n + 1);
        for (std::size_t i = 0; i < n; ++i) {
            double h = src->rowHeight(i);
            tops_.push_back(tops_.back() + (std::isfinite(h) && h > 0 ? std::floor(h) : 0.0));
        }
    }
    extent_->setExtent(contentHeight());
    syncRows();
}

double ScrollView::rowTop(std::size_t index) const { return tops_[std::min(index, rowCount())]; }

double ScrollView::overflow() const { return std::max(0.0, contentHeight() - window_.h); }

double ScrollView::offset() const { return content_->y(); }

void ScrollView::setOffset(double y) {
    if (state_ == State::Gliding) stopGlide();
    content_->setY(y);
    syncRows();
}

std::shared_ptr<DisplayObject> ScrollView::rowAt(std::size_t index) const {
    auto it = made_.find(index);
    return it == made_.end() ? nullptr : it->second;
}

void ScrollView::attachedToStage() {
    // A glide that ran on while the view was off the display keeps its rows in step again.
    if (state_ == State::Gliding && glide_ && glide_->active())
        stageSubs_ += stage()->addEventListener(ev::EnterFrame, [this](Event&) { frameWhileGliding(); });
    syncRows();
}

void ScrollView::detachedFromStage() {
    // The drag ends with the display; a glide runs on and only moves the content.
    stageSubs_.clear();
    if (state_ == State::Dragging) state_ = State::Idle;
}

void ScrollView::press() {
    Stage* s = stage();
    if (!s || state_ == State::Dragging) return;
    if (state_ == State::Gliding) {
        // A tap on a list in quick motion only stops it, as on a phone.
        if (glideSpeed_ > kTapStopsSpeed) s->cancelClick();
        stopGlide();
    }
    const double h = contentHeight();
    if (h <= 0) return;
    latest_ = previous_ = {content_->y(), s->clock().now()};
    pressPointerY_ = s->pointer().y;
    travelled_ = false;
    content_->startDrag({0, -h, 0, h});
    state_ = State::Dragging;
    stageSubs_ += s->addEventListener(ev::EnterFrame, [this](Event&) { sample(); });
    // Released anywhere, or the press taken away: the drag ends and the glide starts.
    stageSubs_ += s->addEventListener(ev::PointerEnd, [this](Event&) { release(); });
}

bool ScrollView::pointerTravelled() const {
    return stage() && std::abs(stage()->pointer().y - pressPointerY_) > kClickSlop;
}

void ScrollView::sample() {
    previous_ = latest_;
    latest_ = {content_->y(), stage()->clock().now()};
    travelled_ = travelled_ || pointerTravelled();
    syncRows();
}

void ScrollView::releaseAtContent() {
    // A press that moved the list is a drag, not a press on the row's button.
    if (state_ == State::Dragging && (travelled_ || pointerTravelled())) stage()->cancelClick();
}

void ScrollView::release() {
    if (state_ != State::Dragging) return;
    Stage* s = stage();
    content_->stopDrag();
    stageSubs_.clear();
    state_ = State::Idle;
    // Over the last one or two frames; a release in the same millisecond as the
    // previous sample has no measurable speed and counts as none.
    const double elapsed = static_cast<double>(s->clock().now() - previous_.ms) / 1000.0;
    const double velocity = elapsed > 0 ? (content_->y() - previous_.y) / elapsed : 0.0;
    glide(velocity);
}

void ScrollView::glide(double velocity) {
    Stage* s = stage();
    if (!s) return;
    state_ = State::Gliding;
    glideFrame_ = {content_->y(), s->clock().now()};
    glideSpeed_ = std::abs(velocity);
    stageSubs_ += s->addEventListener(ev::EnterFrame, [this](Event&) { frameWhileGliding(); });
    GlideVars g;
    g.prop = Prop::Y;
    g.velocity = velocity;
    g.resistance = kResistance;
    g.min = -overflow();
    g.max = 0;
    g.minDuration = kMinGlide;
    g.maxDuration = kMaxGlide;
    g.overshoot = kOvershoot;
    g.onComplete = [weak = weakOf(this)] {
        auto self = weak.lock();
        if (!self) return;
        self->glide_.reset();
        self->stageSubs_.clear();
        self->state_ = State::Idle;
        self->syncRows();
    };
    glide_ = s->clock().tweens().glide(content_, std::move(g));
}

void ScrollView::frameWhileGliding() {
    const std::int64_t now = stage()->clock().now();
    if (now > glideFrame_.ms)
        glideSpeed_ = std::abs(content_->y() - glideFrame_.y) * 1000.0 / static_cast<double>(now - glideFrame_.ms);
    glideFrame_ = {content_->y(), now};
    syncRows();
}

void ScrollView::stopGlide() {
    if (glide_) glide_->kill();
    glide_.reset();
    stageSubs_.clear();
    state_ = State::Idle;
    glideSpeed_ = 0;
}

void ScrollView::wheel(Event& e) {
    if (state_ == State::Dragging) return;
    e.stopPropagation();  // one wheel turn scrolls one list
    stopGlide();
    content_->setY(std::clamp(content_->y() + e.delta, -overflow(), 0.0));
    syncRows();
}

void ScrollView::syncRows() {
    if (syncing_) return;  // a row's own notices may ask again while it is being made
    auto src = source_.lock();
    if (!src || !std::isfinite(content_->y())) {
        if (!src) dropRows();
        return;
    }
    syncing_ = true;
    const double top = -content_->y() - kReach, bottom = -content_->y() + window_.h + kReach;
    // Rows whose span reaches into [top, bottom).
    const auto first =
        static_cast<std::size_t>(std::upper_bound(tops_.begin() + 1, tops_.end(), top) - tops_.begin() - 1);
    const auto end = std::max(
        first, static_cast<std::size_t>(std::lower_bound(tops_.begin(), tops_.end() - 1, bottom) - tops_.begin()));
    for (auto it = made_.begin(); it != made_.end();) {
        if (it->first < first || it->first >= end) {
            content_->removeChild(it->second.get());
            it = made_.erase(it);
        } else {
            ++it;
        }
    }
    for (std::size_t i = first; i < end && i < rowCount(); ++i) {
        if (made_.contains(i)) continue;
        auto row = src->makeRow(i);
        if (!row) continue;
        row->setY(tops_[i]);
        auto at = static_cast<std::size_t>(std::distance(made_.begin(), made_.lower_bound(i)));
        made_.emplace(i, row);
        content_->addChildAt(row, at);
    }
    syncing_ = false;
}

void ScrollView::dropRows() {
    made_.clear();
    content_->removeChildren();
}

}  // namespace rt
