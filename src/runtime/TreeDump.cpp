/*
 * Turns a display tree into indented text by walking it depth first, a parent before its children.
 * dump() appends one line per object to a single string passed down the recursion, using the
 * helpers for numbers, class names and quoted texts. The objects are read through const
 * references.
 */
#include "TreeDump.hpp"

#include <cxxabi.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "Graphics.hpp"
#include "Text.hpp"

namespace rt {

namespace {

// The shortest text that reads back as exactly `v` (a list scrolled far down sits at
// -1799412.5, not -1.79941e+06).
std::string num(double v) {
    char buf[32];
    // to_chars writes no terminating zero, so the returned end gives the length. The shortest form
    // of a double takes at most 24 characters, which fits the buffer.
    const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    return std::string(buf, end);
}

// The object's own class ("Taximeter_Screen", "MyTextfield"), without its namespace,
// followed by the runtime kind it is drawn as when that differs.
std::string className(const DisplayObject& o) {
    const char* raw = typeid(o).name();
    int status = 0;
    // The demangler allocates its result with malloc, hence free as the deleter. If it fails, the
    // raw name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(raw, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : raw;
    if (auto colons = name.rfind("::"); colons != std::string::npos) name.erase(0, colons + 2);
    return name == o.kind() ? name : name + "(" + o.kind() + ")";
}

// A newline is written as an escape so that it cannot split the object's line; backslashes are
// escaped too, which keeps a literal backslash and n distinct from it.
std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '\n')
            out += "\\n";
        else if (c == '"')
            out += "\\\"";
        else if (c == '\\')
            out += "\\\\";
        else
            out += c;
    }
    return out + "\"";
}

void dump(const DisplayObject& o, int depth, std::string& out) {
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += className(o);
    if (!o.name().empty()) out += " " + quoted(o.name());
    out += " @" + num(o.x()) + "," + num(o.y());
    // The corner of these bounds is not printed: the position above is the object's own x and y.
    Rect b = o.boundsInParent();
    out += " " + num(b.w) + "x" + num(b.h);
    if (!o.visible()) out += " hidden";
    if (o.alpha() != 1) out += " alpha=" + num(o.alpha());
    if (o.tint().amount > 0) {
        char buf[32];
        std::snprintf(buf, sizeof buf, " tint=%06X/%s", static_cast<unsigned>(o.tint().color),
                      num(o.tint().amount).c_str());
        out += buf;
    }
    if (auto l = dynamic_cast<const Label*>(&o)) out += " text=" + quoted(l->text());
    if (auto f = dynamic_cast<const InputField*>(&o)) out += " text=" + quoted(f->text());
    if (auto p = dynamic_cast<const Picture*>(&o); p && p->image()) {
        std::string src = p->image()->source();
        if (!src.empty()) out += " src=" + quoted(src);
    }
    out += "\n";
    if (auto kids = o.childList())
        for (const auto& k : *kids) dump(*k, depth + 1, out);
}

}  // namespace

std::string dumpTree(const DisplayObject& root) {
    std::string out;
    dump(root, 0, out);
    return out;
}

}  // namespace rt
