/*
 * Works through a queue of inserts as a state machine over one libpq connection. send queues a job
 * and pump moves the queue on: it connects from Closed, sends the front job from Ready, and in the
 * other phases leaves the work to the socket's events, which carry the phase through Connecting
 * and Checking to Ready. One statement is in flight at a time, and its job stays at the front of
 * jobs_ until the answer is complete. A lost connection or a missed deadline goes through fail,
 * which empties the queue.
 */
#include "platform/qt/fleet/FleetConnection.hpp"

#include <libpq-fe.h>

#include <cstdio>
#include <cstring>

namespace {
using rt::FleetOutcome;

// Once per connection: both tables are there, and this login may insert into them.
const char* const kCheck =
    "SELECT to_regclass(t) IS NOT NULL, COALESCE(has_table_privilege(to_regclass(t), 'INSERT'), false) "
    "FROM unnest(ARRAY['trips', 'trip_deletions']) AS t";

// Column names go into the SQL text unquoted, so nothing but these characters may pass: "trip_id"
// does, "Trip" and "2nd" do not.
bool plainName(const std::string& s) {
    if (s.empty() || s.size() > 63) return false;
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || c == '_' || (c >= '0' && c <= '9'))) return false;
    return !(s[0] >= '0' && s[0] <= '9');
}

// The outcome an error of the server's names by its SQLSTATE.
FleetOutcome byState(const char* state) {
    // An error that libpq raises itself has no SQLSTATE and ends as Refused here; onQueryDone
    // tests the connection first and turns a lost one into Unreachable.
    const std::string s = state ? state : "";
    if (s == "42P01") return FleetOutcome::NoTable;
    if (s.rfind("28", 0) == 0) return FleetOutcome::LoginRefused;
    // The connection, the server's shutdown, its resources, a conflict with another
    // transaction: the same row may go through later.
    for (const char* again : {"08", "57", "53", "40"})
        if (s.rfind(again, 0) == 0) return FleetOutcome::Unreachable;
    return FleetOutcome::Refused;
}

const char* describe(FleetOutcome o, bool payments) {
    switch (o) {
    case FleetOutcome::Delivered:
        return "reached";
    case FleetOutcome::Unreachable:
        return "not reachable";
    case FleetOutcome::LoginRefused:
        return "the login was refused";
    case FleetOutcome::NoTable:
        return payments ? "the table trip_payments is missing (apply sql/fleet.sql; trips and deletions still go)"
                        : "the tables trips and trip_deletions are missing (apply sql/fleet.sql)";
    case FleetOutcome::Refused:
        return "refuses the meter's rows";
    }
    return "";
}

void ignoreNotice(void*, const char*) {}
}  // namespace

// The timer needs this object as its parent: moveToThread takes children along, but not plain
// members. The notifiers are made later, on the connection's own thread.
FleetConnection::FleetConnection(FleetTarget target, FleetLimits limits)
    : target_(std::move(target)), limits_(limits), deadline_(this) {
    deadline_.setSingleShot(true);
    connect(&deadline_, &QTimer::timeout, this, [this] { fail(FleetOutcome::Unreachable, "no answer in time"); });
}

FleetConnection::~FleetConnection() { close(); }

// Values never enter the SQL text: columns a and b of a trip give "INSERT INTO trips (a, b) VALUES
// ($1, $2) ON CONFLICT DO NOTHING", with the values in the same order. A row without columns gives
// nullopt.
std::optional<FleetConnection::Statement> FleetConnection::statementFor(const rt::FleetRow& row) {
    Statement st;
    std::string names, places;
    for (const auto& [name, value] : row.columns) {
        if (!plainName(name)) return std::nullopt;
        st.values.push_back(value);
        names += (names.empty() ? "" : ", ") + name;
        places += (places.empty() ? "$" : ", $") + std::to_string(st.values.size());
    }
    if (st.values.empty()) return std::nullopt;
    const char* table = row.table == rt::FleetRow::Table::Trips       ? "trips"
                        : row.table == rt::FleetRow::Table::Deletions ? "trip_deletions"
                                                                      : "trip_payments";
    // Without a conflict target: naming one would need SELECT on the key, and the key is
    // the table's one unique constraint.
    st.sql = std::string("INSERT INTO ") + table + " (" + names + ") VALUES (" + places + ") ON CONFLICT DO NOTHING";
    return st;
}

void FleetConnection::send(quint64 id, const rt::FleetRow& row) {
    // A row without a usable statement is queued too, so that it also ends in done, in its turn;
    // pump finishes it as Refused without needing a connection.
    jobs_.push_back({id, row.table == rt::FleetRow::Table::Payments, statementFor(row)});
    pump();
}

void FleetConnection::pump() {
    while (!jobs_.empty() && !jobs_.front().statement) finishFront(FleetOutcome::Refused);
    if (jobs_.empty()) return;
    if (phase_ == Phase::Closed) return connectNow();
    if (phase_ != Phase::Ready) return;
    phase_ = Phase::Inserting;
    sendQuery(jobs_.front().statement->sql.c_str(), jobs_.front().statement->values);
}

void FleetConnection::connectNow() {
    if (!target_.readable()) return fail(FleetOutcome::Unreachable, "QUENTARO_FLEET_DB cannot be read");
    // The string is expanded as a whole, so that every option libpq knows (TLS, service
    // files, the password file) works as libpq documents it.
    const char* keys[] = {"dbname", "fallback_application_name", nullptr};
    const char* values[] = {target_.conninfo().c_str(), "quentaro", nullptr};
    conn_ = PQconnectStartParams(keys, values, 1);
    // A connection that failed at once is still an object to be freed, which fail does through
    // close. lastError() has copied the message by then.
    if (!conn_ || PQstatus(conn_) == CONNECTION_BAD) return fail(FleetOutcome::Unreachable, lastError());
    PQsetNoticeProcessor(conn_, ignoreNotice, nullptr);
    PQsetErrorVerbosity(conn_, PQERRORS_VERBOSE);  // errors carry their SQLSTATE
    phase_ = Phase::Connecting;
    deadline_.start(limits_.connectMs);
    // libpq wants the first wait to be for writing, before PQconnectPoll has been called at all.
    pollConnect(PGRES_POLLING_WRITING);
}

void FleetConnection::pollConnect(int status) {
    switch (status) {
    case PGRES_POLLING_READING:
        return watch(false);
    case PGRES_POLLING_WRITING:
        return watch(true);
    case PGRES_POLLING_OK:
        // From here on PQflush returns 1 instead of blocking when the socket takes no more.
        if (PQsetnonblocking(conn_, 1) != 0) return fail(FleetOutcome::Unreachable, lastError());
        phase_ = Phase::Checking;
        checkFound_ = checkMayInsert_ = true;
        return sendQuery(kCheck, {});
    default: {
        const std::string why = lastError();
        // A failed login leaves no PGresult to ask for its SQLSTATE, so the code is looked for in
        // the verbose message, between a space and a colon.
        const bool login = PQconnectionNeedsPassword(conn_) || why.find(" 28P01:") != std::string::npos ||
                           why.find(" 28000:") != std::string::npos;
        if (login) return fail(FleetOutcome::LoginRefused, why);
        if (why.find(" 3D000:") != std::string::npos) return fail(FleetOutcome::NoTable, why);  // no such database
        return fail(FleetOutcome::Unreachable, why);
    }
    }
}

void FleetConnection::sendQuery(const char* sql, const std::vector<std::optional<std::string>>& values) {
    std::vector<const char*> params;
    // A missing value becomes a null pointer, which libpq sends as SQL NULL; an empty string stays
    // an empty string. libpq copies the parameters during the call, so the pointers need not
    // outlive it.
    for (const auto& v : values) params.push_back(v ? v->c_str() : nullptr);
    answer_.reset();
    answerWhy_.clear();
    if (!PQsendQueryParams(conn_, sql, static_cast<int>(params.size()), nullptr, params.data(), nullptr, nullptr, 0))
        return fail(FleetOutcome::Unreachable, lastError());
    // The phase chooses the limit, so callers set it before they call. The check gets a connectMs
    // of its own: with the default 10000, connecting and checking may take up to 20 s together.
    deadline_.start(phase_ == Phase::Checking ? limits_.connectMs : limits_.answerMs);
    const int flushed = PQflush(conn_);
    if (flushed < 0) return fail(FleetOutcome::Unreachable, lastError());
    watch(flushed == 1);
}

// Listens on libpq's socket for what it waits for; the socket may change while
// connecting (a second address, a retry without TLS).
void FleetConnection::watch(bool forWrite) {
    const int s = PQsocket(conn_);
    if (s < 0) return fail(FleetOutcome::Unreachable, lastError());
    if (s != socket_) {
        read_.reset();
        write_.reset();
        socket_ = s;
        read_ = std::make_unique<QSocketNotifier>(s, QSocketNotifier::Read);
        write_ = std::make_unique<QSocketNotifier>(s, QSocketNotifier::Write);
        connect(read_.get(), &QSocketNotifier::activated, this, &FleetConnection::onSocket);
        connect(write_.get(), &QSocketNotifier::activated, this, &FleetConnection::onSocket);
    }
    // Just one of the two is enabled: an idle socket is nearly always writable, and its write
    // notifier would fire without end.
    read_->setEnabled(!forWrite);
    write_->setEnabled(forWrite);
}

void FleetConnection::onSocket() {
    if (!conn_) return;
    if (phase_ == Phase::Connecting) return pollConnect(PQconnectPoll(conn_));
    if (phase_ == Phase::Ready) {
        // Idle: the server may have closed the connection; the next send makes a new one.
        if (!PQconsumeInput(conn_) || PQstatus(conn_) == CONNECTION_BAD) close();
        return;
    }
    const int flushed = PQflush(conn_);
    if (flushed < 0) return fail(FleetOutcome::Unreachable, lastError());
    if (flushed == 1) return watch(true);
    if (!PQconsumeInput(conn_)) return fail(FleetOutcome::Unreachable, lastError());
    // PQgetResult would block while libpq is busy. Its null marks the end of the query, and libpq
    // takes no new query before that. onQueryDone may send the next query or close the connection,
    // so the loop must not go on after it.
    while (!PQisBusy(conn_)) {
        PGresult* r = PQgetResult(conn_);
        if (!r) return onQueryDone();
        onResult(r);
        PQclear(r);
    }
    watch(false);
}

void FleetConnection::onResult(PGresult* r) {
    const ExecStatusType st = PQresultStatus(r);
    // An insert that skipped a row already there also answers PGRES_COMMAND_OK, and so counts as
    // Delivered.
    if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK) {
        if (phase_ == Phase::Checking) {
            for (int i = 0; i < PQntuples(r); ++i) {
                checkFound_ = checkFound_ && std::strcmp(PQgetvalue(r, i, 0), "t") == 0;
                checkMayInsert_ = checkMayInsert_ && std::strcmp(PQgetvalue(r, i, 1), "t") == 0;
            }
        }
        if (!answer_) answer_ = FleetOutcome::Delivered;
        return;
    }
    const char* msg = PQresultErrorMessage(r);
    answerWhy_ = msg ? msg : "";
    answer_ = byState(PQresultErrorField(r, PG_DIAG_SQLSTATE));
}

void FleetConnection::onQueryDone() {
    deadline_.stop();
    const FleetOutcome got = answer_.value_or(FleetOutcome::Unreachable);
    if (PQstatus(conn_) == CONNECTION_BAD) return fail(FleetOutcome::Unreachable, lastError());
    if (phase_ == Phase::Checking) {
        if (got != FleetOutcome::Delivered) return fail(got, answerWhy_);
        // Tested before the privilege: a missing table also yields false for INSERT, and would
        // otherwise be reported as Refused.
        if (!checkFound_) return fail(FleetOutcome::NoTable, "");
        if (!checkMayInsert_) return fail(FleetOutcome::Refused, "no INSERT privilege on trips or trip_deletions");
        phase_ = Phase::Ready;
        return pump();
    }
    // An error about one row costs only that row: the connection is kept and pump goes on with the
    // next. Watching for reads lets onSocket notice a server that hangs up while idle.
    phase_ = Phase::Ready;
    watch(false);
    // Reads the front job, so it must come before finishFront removes it.
    tell(got, answerWhy_, jobs_.front().payment);
    finishFront(got);
    pump();
}

// What went wrong ends every send waiting, and the connection, so that the next send
// starts with a fresh one.
void FleetConnection::fail(FleetOutcome outcome, const std::string& why) {
    close();
    while (!jobs_.empty()) finishFront(outcome);
    // Told once under trips and deletions, even if payments were among the jobs that failed.
    tell(outcome, why, false);
}

void FleetConnection::finishFront(FleetOutcome outcome) {
    const quint64 id = jobs_.front().id;
    jobs_.pop_front();
    emit done(id, static_cast<int>(outcome));
}

// Also fine with no connection open. The notifiers go before PQfinish, which closes the socket
// they watch.
void FleetConnection::close() {
    deadline_.stop();
    read_.reset();
    write_.reset();
    socket_ = -1;
    if (conn_) PQfinish(conn_);
    conn_ = nullptr;
    phase_ = Phase::Closed;
}

void FleetConnection::tell(FleetOutcome outcome, const std::string& why, bool payments) {
    std::optional<FleetOutcome>& told = told_[payments ? 1 : 0];
    // Unreachable, Unreachable, Delivered, Delivered prints two lines, the first and the third. A
    // Delivered with nothing told before stays silent.
    if (told == outcome || (!told && outcome == FleetOutcome::Delivered)) return;
    told = outcome;
    std::string line = "quentaro: fleet database " + target_.shown() + (payments ? " (payments)" : "") + ": " +
                       describe(outcome, payments);
    // Verbose messages run over several lines; the first is enough for the log.
    const std::string first = why.substr(0, why.find('\n'));
    if (!first.empty()) line += " (" + first + ")";
    std::fprintf(stderr, "%s\n", line.c_str());
}

std::string FleetConnection::lastError() const {
    const char* m = conn_ ? PQerrorMessage(conn_) : nullptr;
    return m && *m ? m : "no connection";
}
