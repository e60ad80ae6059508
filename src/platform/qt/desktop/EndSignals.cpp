/*
 * Carries a termination signal from the handler to the event loop through a pipe. The constructor
 * opens the pipe, publishes its write end and installs the handlers; each signal then sends one
 * byte, which wakes the notifier and runs received(). The destructor puts back the earlier
 * handlers before it closes the pipe.
 */
#include "platform/qt/desktop/EndSignals.hpp"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};
std::atomic<int> writeEnd{-1};  // of the owner's pipe; -1 while no instance owns the handlers
struct sigaction before[std::size(kSignals)];

// Only what is safe in a handler: one write, errno kept.
void onSignal(int number) {
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    [[maybe_unused]] const ssize_t n = ::write(writeEnd.load(), &byte, 1);
    errno = saved;
}

}  // namespace

EndSignals::EndSignals(std::function<void()> onEnd) : onEnd_(std::move(onEnd)) {
    if (writeEnd.load() != -1) return;
    // Non-blocking at both ends: received() reads until the pipe is empty without stalling the
    // event loop, and a full pipe cannot hang the handler.
    if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) {
        std::fprintf(stderr, "quentaro: %s; an end asked by signal saves nothing\n", std::strerror(errno));
        pipe_[0] = pipe_[1] = -1;
        return;
    }
    // Set before sigaction(), so that the first signal already finds a descriptor to write to.
    writeEnd.store(pipe_[1]);
    notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { received(); });
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &sa, &before[i]);
}

EndSignals::~EndSignals() {
    if (!notifier_) return;
    for (std::size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &before[i], nullptr);
    writeEnd.store(-1);
    notifier_.reset();
    ::close(pipe_[0]);
    ::close(pipe_[1]);
}

void EndSignals::received() {
    unsigned char number = 0;
    // Drains the pipe but keeps the first byte: SIGTERM followed by SIGINT reports SIGTERM.
    for (unsigned char byte; ::read(pipe_[0], &byte, 1) == 1;)
        if (!number) number = byte;
    if (!number || reported_) return;
    reported_ = true;
    std::fprintf(stderr, "quentaro: %s: saving and ending\n", strsignal(number));
    if (onEnd_) onEnd_();
}
