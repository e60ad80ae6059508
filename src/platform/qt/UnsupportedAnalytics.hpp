#pragma once
// The analytics client of a build configured without an analytics service: it says so
// and sends nothing.
#include "runtime/Services.hpp"

class UnsupportedAnalytics : public rt::AnalyticsClient {
public:
    bool supported() const override { return false; }
    void createTracker(const rt::AnalyticsAccount&) override {}
    void enableAdvertisingIdCollection() override {}
    void screenView(const std::string&) override {}
    void event(const std::string&, const std::string&, const std::string&) override {}
};
