#pragma once
// One whole file written durably: a temporary in the same folder is written, synced and
// renamed over the old file, and the folder is synced, so that a crash at any moment
// leaves the old file or the new one. The file is readable by its owner only.
#include <string>
#include <string_view>

namespace store {

// Missing folders are made. False, with a stderr line naming the step, when any step fails;
// the old file then stays.
bool writeWholeFile(const std::string& path, std::string_view bytes);

}  // namespace store
