#pragma once
// The taxi sign: the word TAXI between the same two lines as the speed sign's, so that
// the two signs can take turns in the same place.
#include <memory>

#include "runtime/DisplayObject.hpp"

class MyTextfield;

class MyTaxischild : public rt::Container {
public:
    MyTaxischild();
    const std::shared_ptr<MyTextfield> taxi;
};
