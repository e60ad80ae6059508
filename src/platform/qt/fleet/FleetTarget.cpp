/*
 * Has libpq parse the string once and builds shown_ from four of the parsed options, so a URI and
 * a key=value string with the same options give the same text.
 */
#include "platform/qt/fleet/FleetTarget.hpp"

#include <libpq-fe.h>

#include <map>

FleetTarget::FleetTarget(std::string conninfo) : conninfo_(std::move(conninfo)) {
    // libpq's parse error may quote a piece of the string, the password's too: it is not kept.
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(conninfo_.c_str(), &error);
    PQfreemem(error);
    if (!options) {
        shown_ = "an unreadable connection string";
        return;
    }
    readable_ = true;
    std::map<std::string, std::string> given;
    for (const PQconninfoOption* o = options; o->keyword; ++o)
        if (o->val && *o->val) given[o->keyword] = o->val;
    PQconninfoFree(options);
    // An absent option takes its separator with it: host db and port 5432 give "db:5432", dbname
    // fleet alone gives "/fleet".
    const auto part = [&](const char* key, const char* before) {
        auto it = given.find(key);
        return it == given.end() ? std::string() : before + it->second;
    };
    std::string user = part("user", "");
    shown_ = (user.empty() ? "" : user + "@") + part("host", "") + part("port", ":") + part("dbname", "/");
    if (shown_.empty()) shown_ = "libpq's defaults";
}
