#include "platform/qt/window/TreeDumper.hpp"

#include <QSaveFile>

#include <cstdio>

#include "runtime/TreeDump.hpp"

TreeDumper::TreeDumper(const rt::Stage& stage, QString file, QObject* parent)
    : QObject(parent), stage_(stage), file_(std::move(file)) {}

void TreeDumper::afterFrame() {
    if (file_.isEmpty() || stage_.revision() == revision_) return;
    revision_ = stage_.revision();
    std::string text = rt::dumpTree(stage_);
    if (text == last_) return;
    if (write(text)) last_ = std::move(text);
}

void TreeDumper::dumpNow() {
    std::string text = rt::dumpTree(stage_);
    if (file_.isEmpty()) {
        std::fputs(text.c_str(), stderr);
        std::fflush(stderr);
        return;
    }
    if (write(text)) last_ = std::move(text);
}

bool TreeDumper::write(const std::string& text) {
    // Whole or not at all: a reader never sees half a tree.
    QSaveFile f(file_);
    if (!f.open(QIODevice::WriteOnly) || f.write(text.data(), qint64(text.size())) != qint64(text.size()) ||
        !f.commit()) {
        if (!failed_) std::fprintf(stderr, "quentaro: cannot write the tree dump to %s\n", qPrintable(file_));
        failed_ = true;  // said once
        return false;
    }
    return true;
}
