// The address lookup on the real web client against the local server: each answer the
// service or the network can give ends in its status text, address and event.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "QtTestApp.hpp"
#include "Screens/MainScreen_handler.hpp"
#include "Screens/Overlays/Status_Screen.hpp"
#include "Sprache/Lang.hpp"
#include "eigeneKlasse/Adress_Request.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "myFields/MyTextfield.hpp"
#include "platform/qt/net/QtWebClient.hpp"
#include "support/AppHarness.hpp"
#include "support/LocalHttpServer.hpp"
#include "support/TestEnvironment.hpp"

namespace {

using support::LocalHttpServer;
using Behaviour = LocalHttpServer::Behaviour;

// The web client's time limit in the cases that wait for it; the others keep the real
// one, so that a busy machine cannot turn their answer into a timeout.
constexpr int kShortLimitMs = 300;

using support::EnvOverride;

std::string fixture(const std::string& name) { return support::testData("geocode/" + name); }

// The application on the fakes, but with the real web client, pointed at the local server.
struct AddressLookupOnTheNetwork : ::testing::Test {
    // Declared first because `base` below asks it for its address while the fixture is being
    // built.
    LocalHttpServer server;
    EnvOverride base{"GEOCODE_BASE", server.base()};
    // Takes a key set on the developer's machine out of play, so that a request carries one only
    // when a test sets it.
    EnvOverride noKey{"GEOCODE_KEY", std::nullopt};
    // Kept above `app` so that it is destroyed after it: the installed services hold only a bare
    // pointer to this client.
    std::unique_ptr<QtWebClient> web;
    support::AppHarness app;
    std::vector<std::string> events;

    // The real client is installed before the boot, so the application starts with it in place.
    // The stored count of starts makes this a later run, without the privacy dialog of a first
    // one.
    AddressLookupOnTheNetwork() {
        useWebClient(QtWebClient::kTimeoutMs);
        app.store(rt::Value(rt::Value::Object{{"startcounter", 1}}));
        app.boot();
    }
    // Replaces only the web service and leaves the other fakes as they are. The previous client is
    // destroyed here, before the new pointer is installed, so call this only while no lookup is
    // running.
    void useWebClient(int timeLimitMs) {
        web = std::make_unique<QtWebClient>(timeLimitMs);
        auto services = app.fakes.services();
        services.web = web.get();
        app.fakes.install(services);
    }
    // Starts a lookup, lets go of it, and waits for its one event.
    void lookUp() {
        events.clear();
        auto r = std::make_shared<Adress_Request>();
        // These are the three ways a lookup can end. The listeners capture the fixture and not
        // `r`, since a captured `r` would keep the request alive by itself and make letting go of
        // it below meaningless.
        for (const char* e : {"on_alles_geladen", "on_no_geo_support", "on_no_answer"})
            r->addEventListener(e, [this](rt::Event& ev) { events.push_back(ev.type); });
        // Kept out of `events`, so that progress reports neither end the wait nor count as a
        // result.
        r->addEventListener("on_lookup_status", [this](rt::Event& ev) { status = ev.data; });
        r->init();
        // Drops the caller's only reference while the answer is still due; the event must arrive
        // all the same.
        r.reset();
        // A failed assertion leaves only this helper, not the test that called it; the test's own
        // check of `events` then reports the empty list.
        ASSERT_TRUE(spinUntil([&] { return !events.empty(); }, 20000));
        spinPosted();  // nothing more comes
    }
    std::string status;  // the status text the lookup reported last
    std::string statusText() const { return status; }
};

// The outcomes fall into two groups. An answer that arrives whole but yields no address still
// counts as loaded and puts the "no local query" text in place of the address. A transfer that
// fails, or an address under an unexpected status, ends in "on_no_answer" and leaves the old
// address alone. The HTTP status outweighs the body: the 500 row carries the good document and
// still fails.
TEST_F(AddressLookupOnTheNetwork, EveryAnswerEndsInOneRow) {
    const std::string ok = fixture("ok.xml");
    // Half the document with the transfer broken off. The table also sends the same half as a
    // complete reply, which separates a network failure from a document that merely cannot be
    // parsed.
    auto cutOff = LocalHttpServer::Reply::ok(ok);
    cutOff.behaviour = Behaviour::Truncate;
    cutOff.truncateAt = ok.size() / 2;
    const auto xml = [](std::string body) { return LocalHttpServer::Reply::ok(std::move(body)); };
    // A marker no reply contains, so finding it afterwards proves that the lookup did not write
    // the address.
    const std::string kept = "old";
    const struct {
        const char* what;
        LocalHttpServer::Reply reply;
        std::string status;
        std::string adresse;
        const char* event;
        // Last and with a default, so only the row that has to run into the limit names one.
        int timeLimitMs = QtWebClient::kTimeoutMs;
    } cases[] = {
        {"OK", xml(ok), Lang::position, "12 Harbour Row\n Lowtown\n NY 10004\n USA", "on_alles_geladen"},
        {"ZERO_RESULTS", xml(fixture("zero_results.xml")), Lang::position, Lang::no_local_query, "on_alles_geladen"},
        {"REQUEST_DENIED", xml(fixture("request_denied.xml")), Lang::position, Lang::no_local_query,
         "on_alles_geladen"},
        {"OVER_QUERY_LIMIT", xml(fixture("over_query_limit.xml")), Lang::position, Lang::no_local_query,
         "on_alles_geladen"},
        {"an address with another status", xml(fixture("unknown_error_with_result.xml")), "cant find the place", kept,
         "on_no_answer"},
        {"an HTML error page", LocalHttpServer::Reply::ok(fixture("error_page.html"), "text/html"), Lang::position,
         Lang::no_local_query, "on_alles_geladen"},
        {"invalid UTF-8",
         xml("<GeocodeResponse><status>OK</status><result><formatted_address>M\xFCnchen"
             "</formatted_address></result></GeocodeResponse>"),
         Lang::position, Lang::no_local_query, "on_alles_geladen"},
        {"a cut-off document, sent whole", xml(ok.substr(0, ok.size() / 2)), Lang::position, Lang::no_local_query,
         "on_alles_geladen"},
        {"a cut-off transfer", cutOff, Lang::please_check_internet, kept, "on_no_answer"},
        {"a 3 MB body", LocalHttpServer::Reply::sized(3 << 20, '<'), Lang::please_check_internet, kept, "on_no_answer"},
        {"a server error", LocalHttpServer::Reply::withStatus(500, ok), Lang::please_check_internet, kept,
         "on_no_answer"},
        {"no answer within the time limit", LocalHttpServer::Reply::misbehaving(Behaviour::Hang),
         Lang::please_check_internet, kept, "on_no_answer", kShortLimitMs},
        {"a closed connection", LocalHttpServer::Reply::misbehaving(Behaviour::Close), Lang::please_check_internet,
         kept, "on_no_answer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server.answer(Adress_Request::kPath, c.reply);
        useWebClient(c.timeLimitMs);
        // Set again for each row, as the row before may have replaced it.
        AppVars::adresse = kept;
        lookUp();
        // Comparing the whole list also catches a second event, or a success followed by a
        // failure.
        EXPECT_EQ(events, std::vector<std::string>{c.event});
        EXPECT_EQ(statusText(), c.status);
        EXPECT_EQ(AppVars::adresse, c.adresse);
    }
}

TEST_F(AddressLookupOnTheNetwork, TheRequestCarriesExactlyItsKeys) {
    server.answer(Adress_Request::kPath, LocalHttpServer::Reply::ok(fixture("zero_results.xml")));
    Lang::setgerman();  // the addresses are asked for in English all the same
    AppVars::letztlat = 52.52;
    // Small enough that default number formatting would give -1e-07; the query must hold plain
    // decimals.
    AppVars::letztlon = -0.0000001;
    const LocalHttpServer::Fields base = {{"latlng", "52.52,-0.0000001"}, {"language", "en"}, {"sensor", "false"}};
    struct {
        std::optional<std::string> key;
        LocalHttpServer::Fields query;
    } cases[] = {
        {std::nullopt, base},
        {"", base},  // set but empty: no key
        {"a+b/c=d&e", {base[0], base[1], base[2], {"key", "a+b/c=d&e"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key.value_or("(unset)"));
        // Lies over the fixture's own override for one pass of the loop, so each case starts
        // without the key of the last.
        EnvOverride key("GEOCODE_KEY", c.key);
        // The server keeps the requests of earlier cases, so the count is taken relative to this
        // point; exactly one more means no repeat.
        const std::size_t before = server.requests().size();
        lookUp();
        ASSERT_EQ(server.requests().size(), before + 1);
        const auto& req = server.requests().back();
        EXPECT_EQ(req.method, "GET");
        EXPECT_EQ(req.path, "/maps/api/geocode/xml");
        // The whole field list is compared, so an additional, missing or reordered field fails.
        // The last key holds "+", "=" and "&", which come back intact only if they were escaped: a
        // bare "&" would split it into two fields.
        EXPECT_EQ(req.query, c.query);
    }
}

}  // namespace
