/*
 * Builds a throwaway PostgreSQL cluster and drives it by running PostgreSQL's own programs as
 * child processes. The constructor checks the tools, makes the folder, starts the guard, runs
 * initdb and then tries ports until pg_ctl reports a running server; ok_ stays false on each
 * earlier return. Every command goes through run(), which switches to the user nobody only for the
 * server's programs and only under root. SQL goes over the Unix socket as the superuser, while
 * meterUri() leads over TCP, where a password is asked for.
 */
#include "support/PgServer.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace support {

namespace {
// Binding to port 0 lets the kernel choose a port, which getsockname then reads back. The port is
// free again on return, so another process can take it before the server does; the constructor
// therefore retries. 0 means that no port was found.
int freePort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    int port = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    ::close(s);
    return port;
}

std::string bin(const char* name) { return std::string(PgServer::kBinDir) + "/" + name; }

// The user the server runs as when the test runs as root.
const passwd* serverUser() { return ::geteuid() == 0 ? ::getpwnam("nobody") : nullptr; }

// The "--" ends setpriv's own options, so that those in `argv` reach the program. Without root
// `argv` comes back unchanged.
std::vector<std::string> asUser(std::vector<std::string> argv) {
    const passwd* pw = serverUser();
    if (!pw) return argv;
    std::vector<std::string> v = {"/usr/bin/setpriv", "--reuid=" + std::to_string(pw->pw_uid),
                                  "--regid=" + std::to_string(pw->pw_gid), "--clear-groups", "--"};
    v.insert(v.end(), argv.begin(), argv.end());
    return v;
}
}  // namespace

PgServer::PgServer() {
    for (const char* b : {"initdb", "pg_ctl", "postgres", "psql"})
        if (::access(bin(b).c_str(), X_OK) != 0) {
            ADD_FAILURE() << bin(b) << " is missing: install PostgreSQL 15's server and client "
                          << "(apt-get install postgresql-15 libpq-dev, as scripts/deps.sh does)";
            return;
        }
    if (::geteuid() == 0 && (!serverUser() || ::access("/usr/bin/setpriv", X_OK) != 0)) {
        ADD_FAILURE() << "running as root, the server needs the user nobody and /usr/bin/setpriv (util-linux)";
        return;
    }
    char tmpl[] = "/tmp/quentaro-pg-XXXXXX";
    if (!::mkdtemp(tmpl)) {
        ADD_FAILURE() << "no temporary folder";
        return;
    }
    // From here on the destructor has a folder to remove, also after an early return below.
    dir_ = tmpl;
    ::mkdir((dir_ + "/sock").c_str(), 0755);
    if (const passwd* pw = serverUser()) {
        if (::chown(dir_.c_str(), pw->pw_uid, pw->pw_gid) != 0 ||
            ::chown((dir_ + "/sock").c_str(), pw->pw_uid, pw->pw_gid) != 0) {
            ADD_FAILURE() << "cannot hand " << dir_ << " to nobody";
            return;
        }
    }
    // The guard starts before initdb, so the folder goes even if the test process dies while the
    // cluster is being made.
    startGuard();
    std::string out;
    // Socket connections are trusted and TCP ones need a SCRAM password: psql() gets in without
    // one, the meter's login does not.
    if (run({bin("initdb"), "-D", dir_ + "/data", "-U", "postgres", "-N", "-A", "trust", "--auth-host=scram-sha-256",
             "-E", "UTF8", "--locale=C"},
            &out, true) != 0) {
        ADD_FAILURE() << "initdb failed: " << out;
        return;
    }
    // Each attempt takes a new port, since the last one may have been taken in the meantime.
    for (int attempt = 0; attempt < 5 && !ok_; ++attempt) {
        port_ = freePort();
        ok_ = start();
    }
    if (!ok_) ADD_FAILURE() << "the test's PostgreSQL server did not start (log: " << dir_ << "/log)";
}

// The server stops before its folder is removed, and the pipe closes last: closing it wakes the
// guard, which would otherwise run its own stop and removal at the same time. The wait leaves no
// zombie behind.
PgServer::~PgServer() {
    if (dir_.empty()) return;
    stop();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    if (guardPipe_ >= 0) ::close(guardPipe_);  // the guard ends with nothing left to do
    if (guard_ > 0) ::waitpid(guard_, nullptr, 0);
}

// Uses port_ as it stands, so a start() after stop() comes back on the same port and earlier
// connection strings still fit. With -w, pg_ctl returns once the server accepts connections or 60
// seconds have passed.
bool PgServer::start() {
    const std::string opts = "-c listen_addresses=127.0.0.1 -p " + std::to_string(port_) + " -k " + dir_ +
                             "/sock -c fsync=off -c max_connections=200";
    return run({bin("pg_ctl"), "-D", dir_ + "/data", "-l", dir_ + "/log", "-w", "-t", "60", "-o", opts, "start"},
               nullptr, true) == 0;
}

bool PgServer::stop() {
    return run({bin("pg_ctl"), "-D", dir_ + "/data", "-m", "fast", "-w", "stop"}, nullptr, true) == 0;
}

// A child that waits for the end of the pipe, which comes however this process ends, and
// then stops the server and removes the folder.
void PgServer::startGuard() {
    int fds[2];
    // O_CLOEXEC keeps the write end out of the programs started later. A server that inherited it
    // would hold the pipe open after the test's death, and the guard would never wake.
    if (::pipe2(fds, O_CLOEXEC) != 0) return;
    const std::vector<std::string> stopCmd =
        asUser({bin("pg_ctl"), "-D", dir_ + "/data", "-m", "immediate", "-w", "stop"});
    // Nothing is ever written to the pipe, so `read` returns only at its end. The immediate stop
    // skips the orderly shutdown, as the data is deleted next.
    std::string script = "read _;";
    for (const auto& a : stopCmd) script += " '" + a + "'";
    script += " >/dev/null 2>&1; rm -rf '" + dir_ + "'";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[0], 0);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::setpgid(0, 0);  // a signal to the test's group leaves the guard to do its work
        ::execl("/bin/sh", "sh", "-c", script.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[0]);
    guard_ = pid;
    guardPipe_ = fds[1];
}

// Returns the program's exit code, 126 when the folder cannot be entered, 127 when the program
// cannot be executed, and -1 when there is no pipe or a signal ended the child. `out` receives
// stdout and stderr mixed.
int PgServer::run(const std::vector<std::string>& args, std::string* out, bool asServerUser) const {
    const std::vector<std::string> argv = asServerUser ? asUser(args) : args;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return -1;
    std::vector<char*> cargv;
    for (const auto& a : argv) cargv.push_back(const_cast<char*>(a.c_str()));
    cargv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Commands run in the server's folder, so a relative path in `args` is looked up there and
        // not in the test's current folder.
        if (::chdir(dir_.c_str()) != 0) ::_exit(126);
        ::dup2(fds[1], 1);
        ::dup2(fds[1], 2);
        ::execv(cargv[0], cargv.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    std::string text;
    char buf[4096];
    // Reading to the end comes before waitpid: a child with more output than the pipe holds would
    // otherwise block forever. For pg_ctl start, the -l log file keeps the server itself from
    // holding this pipe open.
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (out) *out = text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string PgServer::psql(const std::string& sql, const std::string& database) const {
    std::string out;
    const int rc = run({bin("psql"), "-X", "-q", "-A", "-t", "-v", "ON_ERROR_STOP=1", "-h", dir_ + "/sock", "-p",
                        std::to_string(port_), "-U", "postgres", "-d", database, "-c", sql},
                       &out);
    if (rc != 0) return "ERROR " + out;
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

// The order matters: "fleet" does not exist yet, so it is created from "postgres", and the schema
// has to bring the role quentaro_meter before a login can join it. A second call returns false,
// because the database is already there.
bool PgServer::applySchema(const std::string& schemaFile) {
    if (!ok_) return false;
    if (psql("CREATE DATABASE fleet", "postgres").rfind("ERROR", 0) == 0) return false;
    if (!runFile(schemaFile)) return false;
    return psql(std::string("CREATE ROLE meter LOGIN PASSWORD '") + kMeterPassword + "' IN ROLE quentaro_meter")
               .rfind("ERROR", 0) != 0;
}

bool PgServer::runFile(const std::string& sqlFile) const {
    std::string out;
    if (run({bin("psql"), "-X", "-q", "-v", "ON_ERROR_STOP=1", "-h", dir_ + "/sock", "-p", std::to_string(port_), "-U",
             "postgres", "-d", "fleet", "-f", sqlFile},
            &out) != 0) {
        ADD_FAILURE() << sqlFile << " did not apply: " << out;
        return false;
    }
    return true;
}

// The password goes in unescaped, so one with characters such as '@' or '/' has to arrive
// percent-encoded.
std::string PgServer::meterUri(const std::string& password) const {
    return "postgresql://meter" + (password.empty() ? std::string() : ":" + password) +
           "@127.0.0.1:" + std::to_string(port_) + "/fleet?sslmode=disable&connect_timeout=10";
}

}  // namespace support
