#pragma once
// The status bar: the yellow title, a white line at 50, the blinking recording
// indicator at (5, 5), hidden until switched on, and the GPS mark at the right end.
#include <memory>
#include <string>

#include "runtime/DisplayObject.hpp"

class MyTextfield;
class MyRecButton;
class MyGpsMark;

class Status_Screen : public rt::Container {
public:
    Status_Screen();

    void set_Status(const std::string& status);
    void set_record(bool on);

    std::shared_ptr<MyTextfield> title() const { return title_; }
    std::shared_ptr<MyRecButton> recButton() const { return rec_; }
    std::shared_ptr<MyGpsMark> gpsMark() const { return gps_; }

private:
    std::shared_ptr<MyTextfield> title_;
    std::shared_ptr<MyRecButton> rec_;
    std::shared_ptr<MyGpsMark> gps_;
};
