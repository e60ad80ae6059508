#pragma once
// Writes the text picture of the display tree: to a file each time the tree changed
// (checked after every frame), and on request to that file or to stderr.
#include <QObject>
#include <QString>

#include <cstdint>
#include <string>

#include "runtime/Stage.hpp"

class TreeDumper : public QObject {
    Q_OBJECT
public:
    // `file` empty: requests go to stderr and nothing is written on changes.
    TreeDumper(const rt::Stage& stage, QString file, QObject* parent = nullptr);

    // Writes the file with the tree as it is now, before the app starts: false (with the
    // reason on stderr) when it cannot be written. Without a file, true.
    bool writeFirst();
    void afterFrame();  // writes the file when the tree looks different now
    void dumpNow();     // F12

private:
    bool write(const std::string& text);
    const rt::Stage& stage_;
    QString file_;
    std::uint64_t revision_ = 0;
    std::string last_;
    bool failed_ = false;
};
