#pragma once
// A random identifier kept in a file of the app's folder, so that every run uses the
// same one (the push registration's token, the analytics client id).
#include <QString>

class StoredId {
public:
    // The id the file holds (32 hex digits); otherwise a new one, written to the file
    // readable by the user only. When the file cannot be written the new id serves this
    // run alone.
    static QString load(const QString& path);
};
