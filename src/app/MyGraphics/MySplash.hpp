#pragma once
// The start-up cover: the splash picture over the whole window with the application
// name. Its black backdrop covers the window even without the picture.
#include <memory>

#include "runtime/DisplayObject.hpp"

class MyTextfield;

class MySplash : public rt::Container {
public:
    MySplash();
    std::shared_ptr<MyTextfield> nameLabel() const { return name_; }

private:
    std::shared_ptr<MyTextfield> name_;
};
