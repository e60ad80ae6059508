#pragma once
// The trip traces as files in the app's data folder, one per trip: <folder>/traces/<id>.
//
// A trace is text, one line per point, so that it grows by appends and a line torn by an
// end in mid-write spoils nothing before it:
//   quentaro-trace 1
//   <ms>,<latitude>,<longitude>,<speed>,<accuracy>*<crc>
// the numbers in the shortest text that reads back the same (speed and accuracy empty
// when unknown), <crc> the CRC-32 of the text before '*' in eight lower-case hex digits.
// A last line that fails its check is a torn append and is dropped; any other line that
// fails makes the trace Damaged, and the lines that pass are still read.
//
// Each append is one write(2) of its whole line, so a killed process keeps every point
// appended; sync() has a thread of the writer's put them on the device (fdatasync), and
// the writer's end syncs once more. A write that fails ends the writer's appends (a full
// device): what is in the file stays readable.
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/Services.hpp"

namespace store {

class FileTraceStore : public rt::TraceStore {
public:
    // 10 hours of a fix every second take about 3 MB.
    static constexpr std::int64_t kMaxFileBytes = std::int64_t(32) << 20;
    static constexpr std::string_view kHeader = "quentaro-trace 1";

    explicit FileTraceStore(std::string folder);

    std::unique_ptr<rt::TraceWriter> begin(const std::string& name) override;
    rt::TraceContent read(const std::string& name) const override;
    bool remove(const std::string& name) override;
    std::vector<std::string> names() const override;

    // One point's line, its line feed included.
    static std::string encode(const rt::TracePoint& p);
    // The points of a trace file's bytes.
    static rt::TraceContent decode(std::string_view bytes);

private:
    std::string folder_;
};

}  // namespace store
