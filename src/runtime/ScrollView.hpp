#pragma once
// A vertical drag-to-scroll view: a column of rows seen through a clipped window. The
// user drags the column; on release it glides on with the speed of the last frame or
// two, slows down and settles inside the scrollable range, coming back to the nearer end
// when it was dragged or thrown past one. The mouse wheel and the touchpad move it too.
//
// The rows come from a RowSource. Only those near the window exist as display objects:
// a row is made when it comes within reach of the window and let go when it leaves, so
// a column of a hundred thousand rows costs what a dozen cost. Everything else (the
// content height, each row's place, the offset) is counted over all rows.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "DisplayObject.hpp"

namespace rt {

class Tween;

// What the view asks of its owner about the rows.
class RowSource {
public:
    virtual ~RowSource() = default;
    virtual std::size_t rowCount() const = 0;
    // Height of a row in canvas units; rows are stacked in whole units.
    virtual double rowHeight(std::size_t index) const = 0;
    // A new display object for the row; the view places it and lets it go when it has
    // left the window's reach.
    virtual std::shared_ptr<DisplayObject> makeRow(std::size_t index) = 0;
};

class ScrollView : public Container {
public:
    static constexpr double kResistance = 200;  // deceleration of a glide, units/s²
    static constexpr double kMinGlide = 0.25;   // seconds
    static constexpr double kMaxGlide = 10;
    static constexpr double kOvershoot = 1;       // extra seconds for running past an end
    static constexpr double kReach = 300;         // rows are kept this far above and below
    static constexpr double kClickSlop = 10;      // pointer travel that makes a press a drag
    static constexpr double kTapStopsSpeed = 50;  // a glide faster than this eats the tap

    enum class State { Idle, Dragging, Gliding };

    // `window`: the clipped window in the view's coordinates; the content is seen
    // through it from its top-left corner.
    explicit ScrollView(Rect window);
    ~ScrollView() override;

    // The clipped holder at the window's place, and the content inside it, whose y is
    // the scroll offset (0: the first row at the top, negative: scrolled up).
    const std::shared_ptr<Container>& holder() const { return holder_; }
    const std::shared_ptr<Container>& content() const { return content_; }
    const Rect& window() const { return window_; }

    // Takes the rows from `source` (held weakly) and builds them.
    void setSource(std::weak_ptr<RowSource> source);
    // Counts the rows again and makes those in view anew; the offset stays as it is,
    // also when it now lies outside the scrollable range.
    void rebuild();

    std::size_t rowCount() const { return tops_.size() - 1; }
    double rowTop(std::size_t index) const;  // place of the row in the content
    double contentHeight() const { return tops_.back(); }
    double overflow() const;  // how far the content may be scrolled up
    double offset() const;
    // Moves the content (a running glide stops) and makes the rows that come into view.
    void setOffset(double y);
    // The row's display object while it is made, else nullptr.
    std::shared_ptr<DisplayObject> rowAt(std::size_t index) const;
    // Every made row by index.
    const std::map<std::size_t, std::shared_ptr<DisplayObject>>& madeRows() const { return made_; }

    State state() const { return state_; }
    // The latest and the previous sample of a drag: content position and clock time.
    struct Sample {
        double y = 0;
        std::int64_t ms = 0;
    };
    const Sample& latestSample() const { return latest_; }
    const Sample& previousSample() const { return previous_; }

protected:
    void attachedToStage() override;
    void detachedFromStage() override;

private:
    class Content;
    void press();
    void sample();
    void releaseAtContent();
    void release();
    void wheel(Event& e);
    void glide(double velocity);
    void stopGlide();
    void frameWhileGliding();
    void syncRows();
    void dropRows();
    bool pointerTravelled() const;

    Rect window_;
    std::shared_ptr<Container> holder_;
    std::shared_ptr<Container> content_;
    Content* extent_;  // content_ itself, which reports the height of all rows
    std::weak_ptr<RowSource> source_;
    std::vector<double> tops_{0.0};  // row i spans tops_[i] .. tops_[i + 1]
    std::map<std::size_t, std::shared_ptr<DisplayObject>> made_;
    bool syncing_ = false;

    State state_ = State::Idle;
    Sample latest_, previous_;
    double pressPointerY_ = 0;
    bool travelled_ = false;
    std::shared_ptr<Tween> glide_;
    Sample glideFrame_;      // the glide's position at its last frame
    double glideSpeed_ = 0;  // units per second over its last frame

    Subscriptions contentSubs_;  // press, release and wheel on the content
    Subscriptions stageSubs_;    // frames and the end of the press, while needed
};

}  // namespace rt
