#pragma once
// Random identifiers (UUID version 4) for records that must be told apart across devices,
// such as a trip.
#include <string>

namespace rt {

// 36 lower-case characters, e.g. "3f2b8c1e-9a4d-4f6e-b2c7-0d5e8a1f9b34", from the system's
// random source.
std::string newUuid();

}  // namespace rt
