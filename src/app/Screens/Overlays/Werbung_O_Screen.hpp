#pragma once
// The app-name footer: a white line at 730 and, from 745, the application name in
// yellow. It shows the name it read when it was built until setnewAppName().
#include <memory>
#include <string>

#include "runtime/DisplayObject.hpp"

class MyTextfield;

class Werbung_O_Screen : public rt::Container {
public:
    Werbung_O_Screen();

    std::string aw_string;
    void setnewAppName();

    std::shared_ptr<MyTextfield> nameLabel() const { return name_; }

protected:
    void attachedToStage() override;

private:
    void show();
    std::shared_ptr<MyTextfield> name_;
    bool built_ = false;
};
