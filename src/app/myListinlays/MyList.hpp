#pragma once
// The scrolling list of the two list screens: a 460 x 600 window at (10, 0) of the list
// (less high below a bar of choices),
// dragged with a finger and gliding on after the release. The owner supplies the rows
// (rt::RowSource) and listens to them itself; the list sends nothing of its own.
#include "runtime/ScrollView.hpp"

class MyList : public rt::ScrollView {
public:
    static constexpr rt::Rect kWindow{10, 0, 460, 600};

    explicit MyList(double height = kWindow.h);

    // The clipped holder and the content inside it, whose y is the scroll offset.
    const std::shared_ptr<rt::Container>& listholder() const { return holder(); }
    const std::shared_ptr<rt::Container>& mc() const { return content(); }
};
