#pragma once
// One meter's connection to the fleet database, on a thread of its own: libpq's
// asynchronous calls (PQconnectStartParams, PQconnectPoll, PQsendQueryParams) driven by
// socket notifiers, each step bounded by a timer. A send connects when there is no
// connection, checks once per connection that the fleet's tables exist and take inserts
// (without reading them: to_regclass, has_table_privilege), and inserts with bound
// parameters only. A row already there is left out (ON CONFLICT DO NOTHING), so a send
// repeated after a lost answer makes no second row.
//
// Each send ends in done(id, outcome) (an rt::FleetOutcome). A failed connection, check
// or answer fails every send waiting behind it; the next send starts afresh. The payments'
// table is not part of that check: a database set up before it was added still takes trips
// and deletions, and a payment's insert finds out on its own. Each change of how sends end
// is said once on stderr, with the target as FleetTarget shows it, for the payments apart
// from the trips and deletions.
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/qt/fleet/FleetTarget.hpp"
#include "runtime/Services.hpp"

struct pg_conn;
struct pg_result;

struct FleetLimits {
    int connectMs = 10000;  // connecting, logging in and the check of the tables
    int answerMs = 15000;   // from sending a row to the server's answer
};

class FleetConnection : public QObject {
    Q_OBJECT
public:
    FleetConnection(FleetTarget target, FleetLimits limits);
    ~FleetConnection() override;

    // On the connection's thread.
    void send(quint64 id, const rt::FleetRow& row);

    // The statement and its parameters for `row`; nullopt for a column name that is not
    // a plain lower-case identifier.
    struct Statement {
        std::string sql;
        std::vector<std::optional<std::string>> values;
    };
    static std::optional<Statement> statementFor(const rt::FleetRow& row);

signals:
    void done(quint64 id, int outcome);

private:
    enum class Phase { Closed, Connecting, Checking, Ready, Inserting };
    struct Job {
        quint64 id;
        bool payment;  // told apart on stderr
        std::optional<Statement> statement;
    };

    void pump();
    void connectNow();
    void pollConnect(int pollingStatus);
    void sendQuery(const char* sql, const std::vector<std::optional<std::string>>& values);
    void onSocket();
    void onResult(pg_result* r);
    void onQueryDone();
    void watch(bool forWrite);
    void fail(rt::FleetOutcome outcome, const std::string& why);
    void finishFront(rt::FleetOutcome outcome);
    void close();
    void tell(rt::FleetOutcome outcome, const std::string& why, bool payments);
    std::string lastError() const;

    FleetTarget target_;
    FleetLimits limits_;
    pg_conn* conn_ = nullptr;
    Phase phase_ = Phase::Closed;
    std::deque<Job> jobs_;
    std::unique_ptr<QSocketNotifier> read_, write_;
    int socket_ = -1;
    QTimer deadline_;
    // What the query in flight has given so far.
    std::optional<rt::FleetOutcome> answer_;
    std::string answerWhy_;
    bool checkFound_ = true, checkMayInsert_ = true;
    std::optional<rt::FleetOutcome> told_[2];  // how sends ended when stderr last heard of it; [1]: payments
};
