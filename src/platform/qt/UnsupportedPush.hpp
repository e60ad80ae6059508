#pragma once
// The push client of a build configured without a push service: it says so.
#include "runtime/Services.hpp"

class UnsupportedPush : public rt::PushClient {
public:
    bool supported() const override { return false; }
    void init(const std::string&, const std::string&, rt::PushHandlers) override {}
    void sendTags(const std::vector<std::pair<std::string, std::string>>&) override {}
};
