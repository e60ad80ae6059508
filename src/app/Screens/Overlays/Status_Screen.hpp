#pragma once
// The status bar: the yellow title, a white line at 50 and the blinking recording
// indicator at (5, 5), hidden until switched on.
#include <memory>
#include <string>

#include "runtime/DisplayObject.hpp"

class MyTextfield;
class MyRecButton;

class Status_Screen : public rt::Container {
public:
    Status_Screen();

    void set_Status(const std::string& status);
    void set_record(bool on);

    std::shared_ptr<MyTextfield> title() const { return title_; }
    std::shared_ptr<MyRecButton> recButton() const { return rec_; }

private:
    std::shared_ptr<MyTextfield> title_;
    std::shared_ptr<MyRecButton> rec_;
};
