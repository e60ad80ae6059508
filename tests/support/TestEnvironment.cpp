/*
 * Swaps environment variables, remembering whether the old one was set at all, and reads fixture
 * files as raw bytes.
 */
#include "TestEnvironment.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace support {

EnvOverride::EnvOverride(const char* name, std::optional<std::string> value) : name_(name) {
    // Copied, because setting the variable can invalidate the pointer from getenv.
    if (const char* old = std::getenv(name)) old_ = old;
    set(value);
}

EnvOverride::~EnvOverride() { set(old_); }

void EnvOverride::set(const std::optional<std::string>& v) {
    if (v)
        setenv(name_, v->c_str(), 1);
    else
        unsetenv(name_);
}

std::string testData(const std::string& path) {
    std::ifstream in(std::string(QUENTARO_TEST_DATA) + "/" + path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    // Not fatal: the test goes on with an empty string. An empty file passes.
    EXPECT_TRUE(in) << "cannot read tests/data/" << path;
    return s.str();
}

}  // namespace support
