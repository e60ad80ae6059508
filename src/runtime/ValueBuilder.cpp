#include "ValueBuilder.hpp"

#include <utility>

namespace rt {

// A value goes into the innermost open array, or under the key just given in the innermost
// open object (that member exists already, holding null), or becomes the root.
Value* ValueBuilder::put(Value v) {
    if (open_.empty()) {
        root_ = std::move(v);
        return &root_;
    }
    Value& into = *open_.back();
    if (into.isArray()) return &into.asArray().emplace_back(std::move(v));
    if (into.asObject().empty()) return nullptr;  // a value without its key is dropped
    return &(into.asObject().back().second = std::move(v));
}

void ValueBuilder::open(Value v) {
    Value* at = put(std::move(v));
    open_.push_back(at ? at : &dropped_);
}

void ValueBuilder::key(std::string_view k) {
    if (!open_.empty() && open_.back()->isObject()) open_.back()->asObject().emplace_back(std::string(k), Value());
}

void ValueBuilder::close() {
    if (!open_.empty()) open_.pop_back();
}

Value ValueBuilder::take() {
    open_.clear();
    dropped_ = Value();
    return std::exchange(root_, Value());
}

Value ValueBuilder::build(const ValueSource& source) {
    ValueBuilder b;
    source.writeTo(b);
    return b.take();
}

}  // namespace rt
