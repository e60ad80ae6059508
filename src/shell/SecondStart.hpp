#pragma once
// What a second start on a data folder in use tells the driver, in the language the running
// meter shows: the one stored in the head of its state file, read from the head alone
// (reading the whole file may move a damaged one aside), else the system's first language.
#include <QString>
#include <QStringList>
#include <string>

namespace SecondStart {

// The language code stored in the state file `file`, or "" when there is none to read.
std::string storedLanguage(const std::string& file);

// The dialog's text for the state file `file` in the folder `folder`.
QString text(const QString& folder, const std::string& file, const QStringList& uiLanguages);

}  // namespace SecondStart
