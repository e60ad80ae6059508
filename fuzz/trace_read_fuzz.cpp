// A trip's trace file of any bytes: no crash, and every point it reads is written back as
// a line that reads as the same point.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "store/FileTraceStore.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const rt::TraceContent c = store::FileTraceStore::decode(bytes);
    if (c.state == rt::TraceContent::State::Missing) std::abort();
    std::string again(store::FileTraceStore::kHeader);
    again += '\n';
    for (const rt::TracePoint& p : c.points) again += store::FileTraceStore::encode(p);
    const rt::TraceContent back = store::FileTraceStore::decode(again);
    if (back.state != rt::TraceContent::State::Whole || !(back.points == c.points)) std::abort();
    return 0;
}
