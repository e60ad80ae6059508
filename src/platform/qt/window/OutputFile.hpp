#pragma once
// A file named on the command line for output (the screenshot, the tree dump). A regular
// file, or a new one, is written whole through a temporary file and a rename, so that a
// reader never sees half of it; anything else (a terminal, a pipe, a device such as
// /dev/full) is written straight into, since a rename would put a plain file in its place.
#include <QByteArrayView>
#include <QString>

namespace OutputFile {

// Empty when `bytes` are in `file`, else why not.
QString write(const QString& file, QByteArrayView bytes);
// Empty when `file` can be opened for writing; leaves nothing behind.
QString probe(const QString& file);

}  // namespace OutputFile
