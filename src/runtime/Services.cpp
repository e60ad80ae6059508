/*
 * Holds the process-wide set of service pointers, compares trace points and decides which trace
 * names are acceptable.
 */
#include "Services.hpp"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {
Platform g_platform;

// NaN stands for an unreported value and is unequal even to itself, so two NaNs are matched
// explicitly.
bool sameNumber(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }
}  // namespace

Platform& platform() { return g_platform; }
void setPlatform(const Platform& p) { g_platform = p; }

bool TracePoint::operator==(const TracePoint& o) const {
    return ms == o.ms && latitude == o.latitude && longitude == o.longitude && sameNumber(speed, o.speed) &&
           sameNumber(accuracy, o.accuracy);
}

bool TraceStore::validName(const std::string& name) {
    constexpr std::string_view kFolder = "traces/";
    constexpr std::size_t kLongestId = 64;
    // The id has 1 to 64 characters, so a full name has 8 to 71.
    if (name.size() <= kFolder.size() || name.size() > kFolder.size() + kLongestId) return false;
    if (name.compare(0, kFolder.size(), kFolder) != 0) return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(kFolder.size()), name.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
    });
}

}  // namespace rt
