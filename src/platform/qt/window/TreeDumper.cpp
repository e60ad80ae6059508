/*
 * Turns the stage into text and writes it out, remembering the last text written: after a frame,
 * an unchanged revision saves the dump and an unchanged text saves the write.
 */
#include "platform/qt/window/TreeDumper.hpp"

#include <cstdio>

#include "platform/qt/window/OutputFile.hpp"
#include "runtime/TreeDump.hpp"

TreeDumper::TreeDumper(const rt::Stage& stage, QString file, QObject* parent)
    : QObject(parent), stage_(stage), file_(std::move(file)) {}

bool TreeDumper::writeFirst() {
    if (file_.isEmpty()) return true;
    std::string text = rt::dumpTree(stage_);
    if (!write(text)) return false;
    last_ = std::move(text);
    return true;
}

void TreeDumper::afterFrame() {
    if (file_.isEmpty() || stage_.revision() == revision_) return;
    // Noted before the write, so after a failure the next frames don't try again until the
    // revision moves; dumpNow() tries regardless.
    revision_ = stage_.revision();
    std::string text = rt::dumpTree(stage_);
    if (text == last_) return;
    // Kept only on success: text that never reached the file still counts as different.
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
    const QString error = OutputFile::write(file_, QByteArrayView(text.data(), qsizetype(text.size())));
    if (error.isEmpty()) return true;
    if (!failed_)
        std::fprintf(stderr, "quentaro: cannot write the tree dump to %s: %s\n", qPrintable(file_), qPrintable(error));
    failed_ = true;  // said once
    return false;
}
