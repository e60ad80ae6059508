#pragma once
// A PostgreSQL 15 server of the test's own: a fresh cluster in a temporary folder (initdb),
// run by pg_ctl on a free port of 127.0.0.1 and a Unix socket in that folder, stopped and
// removed when the object goes. A guard process stops it too when the test process dies
// without that. As root the server runs as the user nobody, since PostgreSQL refuses root.
// Where the binaries are missing, ok() is false and the test has failed, saying what to
// install.
#include <sys/types.h>

#include <string>
#include <vector>

namespace support {

class PgServer {
public:
    static constexpr const char* kBinDir = "/usr/lib/postgresql/15/bin";
    static constexpr const char* kMeterPassword = "meter-secret";

    PgServer();
    ~PgServer();
    PgServer(const PgServer&) = delete;
    PgServer& operator=(const PgServer&) = delete;

    bool ok() const { return ok_; }
    int port() const { return port_; }

    // Database "fleet" with the project's schema, and the login "meter" (member of
    // quentaro_meter) with kMeterPassword.
    bool applySchema(const std::string& schemaFile);
    // Runs the SQL file as the superuser in database "fleet" (the schema once more, say);
    // false, with a failure of the test, when it stopped on an error.
    bool runFile(const std::string& sqlFile) const;
    // The meter's connection string; `password` empty: none given.
    std::string meterUri(const std::string& password = kMeterPassword) const;

    // Runs `sql` as the superuser in `database`; what it printed (rows unaligned, fields
    // split by '|'), or "ERROR" when psql failed.
    std::string psql(const std::string& sql, const std::string& database = "fleet") const;

    bool stop();
    bool start();

private:
    int run(const std::vector<std::string>& argv, std::string* out = nullptr, bool asServerUser = false) const;
    void startGuard();

    bool ok_ = false;
    std::string dir_;
    int port_ = 0;
    pid_t guard_ = -1;
    int guardPipe_ = -1;
};

}  // namespace support
