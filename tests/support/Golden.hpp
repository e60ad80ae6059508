#pragma once
// The bytes of a golden file in tests/data; empty when it cannot be read.
#include <fstream>
#include <sstream>
#include <string>

namespace support {

inline std::string golden(const std::string& name) {
    std::ifstream in(std::string(QUENTARO_TEST_DATA) + "/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace support
