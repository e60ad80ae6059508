#pragma once
// Looking into the display tree the way a person looks at the screen, and pressing
// things where they are drawn (through the stage, so hit-testing takes part).
#include <memory>
#include <string>
#include <vector>

#include "runtime/DisplayObject.hpp"
#include "runtime/Stage.hpp"
#include "runtime/Text.hpp"

namespace support {

using ObjectPtr = std::shared_ptr<rt::DisplayObject>;

// Every object of the subtree (root included) in drawing order.
std::vector<ObjectPtr> allObjects(const rt::DisplayObject& root);

// Whether the object is shown: it and all its parents visible and not fully transparent.
bool isShown(const rt::DisplayObject& o);

ObjectPtr findByName(const rt::DisplayObject& root, const std::string& name);
std::vector<ObjectPtr> findAllByName(const rt::DisplayObject& root, const std::string& name);

template <class T>
std::vector<std::shared_ptr<T>> findAll(const rt::DisplayObject& root) {
    std::vector<std::shared_ptr<T>> out;
    for (auto& o : allObjects(root))
        if (auto t = std::dynamic_pointer_cast<T>(o)) out.push_back(std::move(t));
    return out;
}

// Labels by text; with `shownOnly` only those a person could see.
std::shared_ptr<rt::Label> findLabel(const rt::DisplayObject& root, const std::string& text, bool shownOnly = true);
std::shared_ptr<rt::Label> findLabelContaining(const rt::DisplayObject& root, const std::string& part,
                                               bool shownOnly = true);
std::vector<std::string> labelTexts(const rt::DisplayObject& root, bool shownOnly = true);

// The centre of the object's bounds on the stage.
rt::Point centreOf(const rt::DisplayObject& o);

// Presses (down, then up) at the object's centre. Returns false, without pressing, when
// what lies on top there is neither the object nor inside it (for a pointer-transparent
// object: nor inside its parent): the test then learns that a person could not press it.
bool click(rt::Stage& stage, const rt::DisplayObject& o);
bool pressDown(rt::Stage& stage, const rt::DisplayObject& o);
void release(rt::Stage& stage, const rt::DisplayObject& o);
// Whether a press at the object's centre would reach it (or something inside it).
bool reachable(const rt::Stage& stage, const rt::DisplayObject& o);

std::string dump(const rt::DisplayObject& root);

}  // namespace support
