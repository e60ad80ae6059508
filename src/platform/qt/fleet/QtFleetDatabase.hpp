#pragma once
// The fleet database service: rows go to a FleetConnection on a thread of its own, so
// that the window's thread never waits on the network, not even on a name lookup, and
// each send's outcome comes back to the window's thread as a queued call.
#include <QObject>
#include <QThread>

#include <functional>
#include <map>
#include <string>

#include "platform/qt/fleet/FleetConnection.hpp"
#include "runtime/Services.hpp"

class QtFleetDatabase : public QObject, public rt::FleetDatabase {
    Q_OBJECT
public:
    explicit QtFleetDatabase(const std::string& conninfo, FleetLimits limits = {});
    ~QtFleetDatabase() override;

    void send(const rt::FleetRow& row, std::function<void(rt::FleetOutcome)> done) override;

    // The target as it may be shown (no password).
    const std::string& shown() const { return shown_; }

private:
    void finished(quint64 id, int outcome);

    std::string shown_;
    QThread thread_;
    FleetConnection* connection_;  // lives on thread_, deleted there when it ends
    quint64 next_ = 0;
    std::map<quint64, std::function<void(rt::FleetOutcome)>> waiting_;
};
