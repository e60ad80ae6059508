#pragma once
// A readable text picture of a display tree, one object a line, children indented.
#include <string>

#include "DisplayObject.hpp"

namespace rt {

// Class (and the runtime kind it is drawn as), name, position, size, hidden / alpha and
// the texts of labels and fields; every number as the shortest text that reads back
// exactly.
std::string dumpTree(const DisplayObject& root);

}  // namespace rt
