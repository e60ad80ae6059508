#pragma once
// A readable text picture of a display tree, one object a line, children indented.
#include <string>

#include "DisplayObject.hpp"

namespace rt {

// Kind, name, position, size, hidden / alpha and the texts of labels and fields.
std::string dumpTree(const DisplayObject& root);

}  // namespace rt
