#pragma once
// What a test takes from its surroundings: environment variables it sets for a while,
// and the fixture files of tests/data.
#include <optional>
#include <string>

namespace support {

// Sets (or, with no value, removes) one environment variable for the object's lifetime
// and puts the old state back.
class EnvOverride {
public:
    EnvOverride(const char* name, std::optional<std::string> value);
    ~EnvOverride();
    EnvOverride(const EnvOverride&) = delete;
    EnvOverride& operator=(const EnvOverride&) = delete;

private:
    void set(const std::optional<std::string>& v);
    const char* name_;
    std::optional<std::string> old_;
};

// The bytes of tests/data/<path>; a missing file fails the test that asked.
std::string testData(const std::string& path);

}  // namespace support
