#pragma once
// Counts the allocations of the program it is linked into (the global operator new is
// replaced), for tests and benchmarks that show what a step allocates.
#include <functional>

namespace support {

long allocationCount();
// Allocations made while `fn` runs.
long allocationsDuring(const std::function<void()>& fn);

}  // namespace support
