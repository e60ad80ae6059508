#pragma once
// Usage analytics through the analytics service's measurement protocol: every hit is one
// HTTPS POST of a JSON event to <base>/mp/collect with the account's measurement id and
// secret. Sending never waits: hits queue (a bounded number; beyond it they are dropped),
// a few are on their way at once, each within a time limit, and any failure is dropped
// silently. The secret travels only over HTTPS (plain http only to this machine, for
// tests) and is never logged. Advertising ids have no desktop counterpart.
#include <QNetworkAccessManager>
#include <QString>
#include <QUrl>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "runtime/Services.hpp"

class QtAnalytics : public rt::AnalyticsClient {
public:
    static constexpr int kTimeoutMs = 10000;
    static constexpr int kMaxInFlight = 2;
    static constexpr int kMaxQueued = 20;

    // `clientIdFile` keeps the anonymous id of this installation from run to run.
    explicit QtAnalytics(QString clientIdFile, int timeoutMs = kTimeoutMs);

    bool supported() const override { return true; }
    // Without a complete account, or with a base that is neither https nor this machine,
    // there is no tracker and hits are dropped.
    void createTracker(const rt::AnalyticsAccount& account) override;
    void enableAdvertisingIdCollection() override {}
    void screenView(const std::string& name) override;
    void event(const std::string& category, const std::string& action, const std::string& label) override;

    bool tracking() const { return collect_.isValid(); }
    // Hits queued or on their way.
    std::size_t waiting() const { return queue_.size() + std::size_t(inFlight_); }

private:
    void hit(const std::string& name, const std::vector<std::pair<std::string, std::string>>& params);
    void sendNext();

    QNetworkAccessManager net_;  // also the context of the replies' handlers
    QString clientIdFile_, clientId_;
    QUrl collect_;  // holds the secret: never logged
    int timeoutMs_;
    std::deque<std::string> queue_;
    int inFlight_ = 0;
};
