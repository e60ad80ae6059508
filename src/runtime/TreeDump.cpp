#include "TreeDump.hpp"

#include <cstdio>

#include "Graphics.hpp"
#include "Text.hpp"

namespace rt {

namespace {

std::string num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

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
    out += o.kind();
    if (!o.name().empty()) out += " " + quoted(o.name());
    out += " @" + num(o.x()) + "," + num(o.y());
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
