#pragma once
// SIGTERM, SIGHUP and SIGINT, the ways a desktop asks a process to end, turned into one
// call on the event loop: the handler only writes the signal's number into a pipe, and a
// socket notifier reads it there, so that the app saves as it does at its own exit. The
// first signal is reported; later ones are taken and dropped while the app ends.
// One instance at a time owns the handlers; a second one stays silent.
#include <functional>
#include <memory>

class QSocketNotifier;

class EndSignals {
public:
    explicit EndSignals(std::function<void()> onEnd);
    ~EndSignals();
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

private:
    void received();

    std::function<void()> onEnd_;
    int pipe_[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier_;
    bool reported_ = false;
};
