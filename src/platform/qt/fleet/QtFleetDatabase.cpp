/*
 * Pairs each send with its callback by a number. The callback stays in waiting_ on this object's
 * thread; only the id and a copy of the row cross over, and done brings the id back.
 */
#include "platform/qt/fleet/QtFleetDatabase.hpp"

QtFleetDatabase::QtFleetDatabase(const std::string& conninfo, FleetLimits limits) {
    FleetTarget target(conninfo);
    shown_ = target.shown();
    connection_ = new FleetConnection(std::move(target), limits);
    connection_->moveToThread(&thread_);
    connect(&thread_, &QThread::finished, connection_, &QObject::deleteLater);
    connect(connection_, &FleetConnection::done, this, &QtFleetDatabase::finished, Qt::QueuedConnection);
    thread_.setObjectName(QStringLiteral("fleet"));
    thread_.start();
}

// Waits until the thread has ended; callbacks still in waiting_ are dropped without being run.
QtFleetDatabase::~QtFleetDatabase() {
    thread_.quit();
    thread_.wait();
}

void QtFleetDatabase::send(const rt::FleetRow& row, std::function<void(rt::FleetOutcome)> done) {
    const quint64 id = ++next_;
    waiting_[id] = std::move(done);
    QMetaObject::invokeMethod(
        connection_, [c = connection_, id, row] { c->send(id, row); }, Qt::QueuedConnection);
}

void QtFleetDatabase::finished(quint64 id, int outcome) {
    auto it = waiting_.find(id);
    if (it == waiting_.end()) return;
    // Taken out of the map first, so that the callback may call send again.
    auto done = std::move(it->second);
    waiting_.erase(it);
    if (done) done(static_cast<rt::FleetOutcome>(outcome));
}
