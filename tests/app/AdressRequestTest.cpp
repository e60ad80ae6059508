// The address lookup: what is asked of the service, how its answers are read, and which
// status text, address and event each outcome ends in.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Screens/MainScreen_handler.hpp"
#include "Screens/Overlays/Status_Screen.hpp"
#include "Sprache/Lang.hpp"
#include "eigeneKlasse/Adress_Request.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/GeocodeAnswer.hpp"
#include "eigeneKlasse/Settings.hpp"
#include "myFields/MyTextfield.hpp"
#include "support/AppHarness.hpp"
#include "support/TestEnvironment.hpp"

namespace {

using Outcome = GeocodeAnswer::Outcome;

}  // namespace

// Readable outcomes in failure messages.
inline void PrintTo(GeocodeAnswer::Outcome o, std::ostream* os) {
    *os << (o == Outcome::Address ? "Address" : o == Outcome::NoPlace ? "NoPlace" : "NoResult");
}

namespace {

// Loads a recorded service answer by file name from the geocode folder of the test data.
std::string fixture(const std::string& name) { return support::testData("geocode/" + name); }

// Builds a small service answer with one result element per entry in `addresses`; an empty list
// leaves the status alone. Both arguments go in unescaped, so a case can pass entities, CDATA, a
// bad byte or even a NUL straight to the reader. Text that is meant literally must therefore be
// escaped by the caller.
std::string answer(const std::string& status, const std::vector<std::string>& addresses) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<GeocodeResponse><status>" + status + "</status>";
    for (const auto& a : addresses) xml += "<result><formatted_address>" + a + "</formatted_address></result>";
    return xml + "</GeocodeResponse>";
}

// The rows pin down one rule: status OK with a usable address is Address, an address under another
// or no status is NoPlace, and no usable address is NoResult whatever the status. Malformed input
// also ends in NoResult rather than in a partial address.
TEST(GeocodeAnswer, EachAnswerEndsInOneOutcome) {
    const std::string ok = fixture("ok.xml");
    const struct {
        const char* what;
        std::string xml;
        Outcome outcome;
        // The expected text has a line break in place of each comma, and a blank after the comma
        // stays. So "A, B" becomes "A\n B", while "A,B" becomes "A\nB". For NoPlace and NoResult
        // it must be empty.
        std::string adresse;
    } cases[] = {
        {"the service's answer: the first result's address", ok, Outcome::Address,
         "12 Harbour Row\n Lowtown\n NY 10004\n USA"},
        {"three parts", answer("OK", {"A, B, C"}), Outcome::Address, "A\n B\n C"},
        {"two parts are an address", answer("OK", {"Lowtown, USA"}), Outcome::Address, "Lowtown\n USA"},
        {"one part is an address", answer("OK", {"USA"}), Outcome::Address, "USA"},
        {"no blank after the comma", answer("OK", {"A,B"}), Outcome::Address, "A\nB"},
        {"blanks around the text go", answer("OK", {"\n  A, B \n"}), Outcome::Address, "A\n B"},
        {"predefined entities and character references", answer("OK", {"Rue d&apos;Ar &amp; Fils, &#x4D;&#252;nchen"}),
         Outcome::Address, "Rue d'Ar & Fils\n München"},
        {"text in CDATA", answer("OK", {"<![CDATA[A, B]]>"}), Outcome::Address, "A\n B"},
        {"the first result without an address is passed over",
         "<r><status>OK</status><result/><result><formatted_address>B</formatted_address></result></r>",
         Outcome::Address, "B"},
        {"zero results", fixture("zero_results.xml"), Outcome::NoResult, ""},
        {"request denied", fixture("request_denied.xml"), Outcome::NoResult, ""},
        {"over the query limit", fixture("over_query_limit.xml"), Outcome::NoResult, ""},
        {"status OK without a result", answer("OK", {}), Outcome::NoResult, ""},
        {"a blank address", answer("OK", {" "}), Outcome::NoResult, ""},
        {"only commas", answer("OK", {" , ,"}), Outcome::NoResult, ""},
        {"an address with another status", fixture("unknown_error_with_result.xml"), Outcome::NoPlace, ""},
        {"an address without a status", answer("", {"A, B"}), Outcome::NoPlace, ""},
        {"a status outside the root does not count",
         "<r><result><formatted_address>A</formatted_address></result></r><status>OK</status>", Outcome::NoPlace, ""},
        {"an HTML error page", fixture("error_page.html"), Outcome::NoResult, ""},
        {"not XML", "Service Unavailable", Outcome::NoResult, ""},
        {"empty", "", Outcome::NoResult, ""},
        {"a cut-off document", ok.substr(0, ok.find("</formatted_address>") + 5), Outcome::NoResult, ""},
        {"invalid UTF-8", answer("OK", {"M\xFCnchen, Germany"}), Outcome::NoResult, ""},
        {"an overlong UTF-8 form", answer("OK", {"A\xC0\xAC B"}), Outcome::NoResult, ""},
        {"a reference to a surrogate", answer("OK", {"A&#xD800;"}), Outcome::NoResult, ""},
        {"a Latin-1 document is not read as Latin-1",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r><status>OK</status><result><formatted_address>"
         "M\xFCnchen</formatted_address></result></r>",
         Outcome::NoResult, ""},
        // What would steer the screen or a receipt goes; a NUL would cut the text.
        {"escape sequences and the bell go", answer("OK", {"A\x1B[2J\x1B]0;x\x07, B\x7F"}), Outcome::Address,
         "A[2J]0;x\n B"},
        {"controls as character references go", answer("OK", {"A&#x1B;&#7;&#x10;B"}), Outcome::Address, "AB"},
        {"C1 controls go", answer("OK", {"A\u0085B\u009BC"}), Outcome::Address, "A BC"},
        {"bidi embeddings, overrides and isolates go",
         answer("OK", {"\u202Eexe.txt, \u202A\u202B\u202C\u202D\u2066\u2067\u2068\u2069B"}), Outcome::Address,
         "exe.txt\n B"},
        {"tabs and line breaks inside become blanks", answer("OK", {"A\tB\r\nC\u2028D"}), Outcome::Address, "A B C D"},
        {"only controls is no address", answer("OK", {"\x1B\u202E\x07"}), Outcome::NoResult, ""},
        {"a NUL reference", answer("OK", {"A&#x0;B"}), Outcome::NoResult, ""},
        {"a decimal NUL reference", answer("OK", {"A&#00;B"}), Outcome::NoResult, ""},
        {"a NUL byte", answer("OK", {std::string("A\0B", 3)}), Outcome::NoResult, ""},
        {"a NUL in the status", answer("OK&#X000;", {"A"}), Outcome::NoResult, ""},
        {"500 characters are kept whole", answer("OK", {std::string(500, 'a')}), Outcome::Address,
         std::string(500, 'a')},
        {"more are cut after 500 characters, not inside one", answer("OK", {std::string(499, 'a') + "\U0001F695b"}),
         Outcome::Address, std::string(499, 'a') + "\U0001F695"},
        {"blanks before the address do not count", answer("OK", {"   " + std::string(500, 'a')}), Outcome::Address,
         std::string(500, 'a')},
        {"a megabyte address is cut", answer("OK", {std::string(1 << 20, 'a')}), Outcome::Address,
         std::string(500, 'a')},
    };
    for (const auto& c : cases) {
        // Names the row in a failure message, since the rows share the same two checks.
        SCOPED_TRACE(c.what);
        const GeocodeAnswer got = GeocodeAnswer::read(c.xml);
        EXPECT_EQ(got.outcome, c.outcome);
        EXPECT_EQ(got.adresse, c.adresse);
    }
}

// With the entities replaced, &b; alone would give ten times ten letters, 100 in total.
TEST(GeocodeAnswer, NoEntityOfADocumentTypeIsExpanded) {
    // Neither an inner entity (nested ones grow without bound) nor an outer one (a file)
    // is replaced: their references stay as they were written.
    const std::string xml =
        "<?xml version=\"1.0\"?>\n"
        "<!DOCTYPE r [<!ENTITY a \"AAAAAAAAAA\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY f SYSTEM \"file:///etc/hostname\">]>\n"
        "<r><status>OK</status><result><formatted_address>&b;, &f;</formatted_address></result></r>";
    const GeocodeAnswer got = GeocodeAnswer::read(xml);
    // A document type does not make the answer unreadable: the address still counts, with its
    // references as plain text. The comma between them becomes a line break as in other addresses.
    EXPECT_EQ(got.outcome, Outcome::Address);
    EXPECT_EQ(got.adresse, "&b;\n &f;");
}

// A later start (no privacy dialog) on the fakes; records the lookup's events and the
// status text it reports.
struct AddressLookup : ::testing::Test {
    // Declared before the harness, so the variable is already unset when the harness is built and
    // stays so until the harness is gone.
    support::EnvOverride noKey{"GEOCODE_KEY", std::nullopt};  // whatever the caller's environment holds
    support::AppHarness app;
    std::vector<std::string> events;

    // The stored start counter has to be in place before boot(), which is where the start takes
    // place.
    AddressLookup() {
        app.store(rt::Value(rt::Value::Object{{"startcounter", 1}}));
        app.boot();
    }
    // Makes a lookup wired to this fixture but does not start it; the caller sets AppVars first
    // and then calls init(). The listeners hold a plain pointer to the fixture, so a lookup must
    // not send events after the test has ended.
    std::shared_ptr<Adress_Request> lookup() {
        auto r = std::make_shared<Adress_Request>();
        for (const char* e : {"on_alles_geladen", "on_no_geo_support", "on_no_answer"})
            r->addEventListener(e, [this](rt::Event& ev) { events.push_back(ev.type); });
        // Status texts are kept apart from `events`, so the tests can compare the list of events
        // exactly while the status changes in between.
        r->addEventListener("on_lookup_status", [this](rt::Event& ev) { status = ev.data; });
        return r;
    }
    // Holds just the latest text. It is not cleared between the rows of a table, so each row
    // checks the text again after init().
    std::string status;
    std::string statusText() const { return status; }
    support::FakeWeb& web() { return app.fakes.web; }
};

// One case per outcome of the answer and one for a failed transfer (whatever its reason).
TEST_F(AddressLookup, EveryOutcomeEndsInOneRow) {
    // Zero results is not treated as a failure: it ends in the same status and event as a found
    // address, with a fixed text in place of the address. The two failing rows share their event
    // and differ in the status text.
    const struct {
        const char* what;
        std::string body;     // the answer; empty with a failure
        const char* failure;  // of the transfer, or nullptr
        std::string status;
        std::string adresse;  // "old": unchanged
        const char* event;
    } cases[] = {
        {"an address", answer("OK", {"A, B, C"}), nullptr, Lang::position, "A\n B\n C", "on_alles_geladen"},
        {"zero results", fixture("zero_results.xml"), nullptr, Lang::position, Lang::no_local_query,
         "on_alles_geladen"},
        {"an address with another status", fixture("unknown_error_with_result.xml"), nullptr, "cant find the place",
         "old", "on_no_answer"},
        {"no connection", "", "connection refused", Lang::please_check_internet, "old", "on_no_answer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A marker value that shows whether the lookup wrote the address. The failing rows expect
        // it to be still there.
        AppVars::adresse = "old";
        events.clear();
        auto r = lookup();
        r->init();
        EXPECT_EQ(statusText(), Lang::requesting_position);
        EXPECT_TRUE(events.empty()) << "nothing is sent inside init()";
        // A row with a `failure` ends the transfer with that reason, the others deliver `body`.
        // The result must be true, which means that the lookup was still waiting for this request.
        ASSERT_TRUE(c.failure ? web().failLast(c.failure) : web().answerLast(c.body));
        EXPECT_EQ(statusText(), c.status);
        EXPECT_EQ(AppVars::adresse, c.adresse);
        // Comparing the whole list also catches a second event or one of the wrong kind.
        EXPECT_EQ(events, std::vector<std::string>{c.event});
    }
}

TEST_F(AddressLookup, MobileModeWithoutASensorSendsNoRequest) {
    // Two ways to be without a sensor: first the service exists but reports itself unavailable,
    // then there is no service at all. Both must end the same way.
    for (bool sensorMissing : {false, true}) {
        SCOPED_TRACE(sensorMissing ? "no sensor" : "sensor unavailable");
        events.clear();
        AppVars::mode = "mobile";
        app.fakes.position.isAvailable = false;
        auto services = app.fakes.services();
        // Changes just the local set of services, which takes effect with the install() below.
        if (sensorMissing) services.position = nullptr;
        app.fakes.install(services);
        AppVars::adresse = "old";

        lookup()->init();  // the caller keeps no pointer
        EXPECT_TRUE(events.empty());
        // The event comes with the next frame and not from inside init(). The temporary pointer is
        // gone by then, so the lookup has to stay alive by itself until it has reported.
        app.time.frame();
        EXPECT_EQ(events, std::vector<std::string>{"on_no_geo_support"});
        EXPECT_EQ(statusText(), "NO GPS SUPPORT !!!");
        EXPECT_EQ(AppVars::adresse, "old");
        // The count covers both rounds, since the list of requests is not cleared between them.
        EXPECT_EQ(web().requests.size(), 0u);
    }
    // In "web" mode the sensor is not asked for.
    AppVars::mode = "web";
    // The sensor is still missing from the last round, so the mode alone makes the difference: the
    // count goes from 0 to 1.
    lookup()->init();
    EXPECT_EQ(web().requests.size(), 1u);
}

TEST_F(AddressLookup, AsksForThePositionInEnglishWithExactlyTheseKeys) {
    // German is set to show that the language of the request does not follow the language of the
    // screen: the query still says "en", while the status text at the end is German.
    Lang::setgerman();
    // The position has to be set before init(), which takes it from AppVars.
    AppVars::letztlat = 52.52;
    AppVars::letztlon = 13.405;
    auto r = lookup();
    r->init();
    ASSERT_EQ(web().requests.size(), 1u);
    const rt::WebRequest& req = web().requests[0]->request;
    EXPECT_EQ(req.method, "GET");
    EXPECT_EQ(req.url, Settings::geocodeBase() + "/maps/api/geocode/xml");
    // A list of pairs rather than a map, so the order counts too, and an extra or repeated key
    // fails the test. No "key" pair appears because the fixture unsets the variable.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"latlng", "52.52,13.405"}, {"language", "en"}, {"sensor", "false"}};
    EXPECT_EQ(req.query, expected);
    // The lookup keeps the coordinates it asked for, so they can be read from it later.
    EXPECT_EQ(r->letztlat, 52.52);
    EXPECT_EQ(r->letztlon, 13.405);
    web().failLast("timeout");
    EXPECT_EQ(statusText(), "Bitte Internet prüfen");
}

// Checks the query without a lookup object or a request. An empty key leaves out the "key" pair. A
// key holding "&" and "=" stays one unchanged value, so escaping for the URL is not done at this
// stage.
TEST(AdressRequestQuery, CoordinatesAndTheKey) {
    const struct {
        double lat, lon;
        const char* key;
        std::vector<std::pair<std::string, std::string>> query;
    } cases[] = {
        {40.706751, -74.010101, "", {{"latlng", "40.706751,-74.010101"}, {"language", "en"}, {"sensor", "false"}}},
        // No exponent, however small or whole the number.
        {0.0000001, 180, "", {{"latlng", "0.0000001,180"}, {"language", "en"}, {"sensor", "false"}}},
        {1.2345678901234567e-20,
         13.405,
         "",
         {{"latlng", "0.000000000000000000012345678901234567,13.405"}, {"language", "en"}, {"sensor", "false"}}},
        // Every digit that the number needs to read back the same.
        {0.1 + 0.2,
         -1.0 / 3,
         "",
         {{"latlng", "0.30000000000000004,-0.3333333333333333"}, {"language", "en"}, {"sensor", "false"}}},
        {1.5, 2.5, "k-1&x=y", {{"latlng", "1.5,2.5"}, {"language", "en"}, {"sensor", "false"}, {"key", "k-1&x=y"}}},
    };
    // Coordinates are written in plain decimals with as many digits as are needed to read the same
    // number back: 0.1 + 0.2 gives 0.30000000000000004, while 180 gets no decimal point.
    for (const auto& c : cases) EXPECT_EQ(Adress_Request::query(c.lat, c.lon, c.key), c.query);
}

TEST_F(AddressLookup, SendsTheKeyOnlyWhenOneIsConfigured) {
    {
        // Lasts just for this block. The second lookup runs without a key again, which shows that
        // the variable is read for each request and not once at the start.
        support::EnvOverride key("GEOCODE_KEY", "test-key-123");
        lookup()->init();
    }
    lookup()->init();
    ASSERT_EQ(web().requests.size(), 2u);
    EXPECT_EQ(web().requests[0]->query("key"), "test-key-123");
    // Three fixed pairs plus the key; without a key it is the three alone.
    EXPECT_EQ(web().requests[0]->request.query.size(), 4u);
    EXPECT_EQ(web().requests[1]->request.query.size(), 3u);
}

// Covers two rules of ownership and order: an open request keeps its lookup alive without help
// from the caller, and a second init() on the same object makes the first request's answer void.
TEST_F(AddressLookup, LivesUntilItsAnswerAndAnswersOnlyTheNewestLookup) {
    std::weak_ptr<Adress_Request> weak;
    {
        auto r = lookup();
        weak = r;
        AppVars::letztlat = 1;
        r->init();
        AppVars::letztlat = 2;
        r->init();  // the first lookup is dropped
    }
    ASSERT_FALSE(weak.expired()) << "the outstanding request keeps the lookup";
    // The answers arrive in the order they were asked for, so the outdated one comes first. It is
    // refused, and neither the address nor the events may show a trace of it.
    EXPECT_FALSE(web().answer(0, answer("OK", {"First"})));
    EXPECT_TRUE(web().answer(1, answer("OK", {"Second"})));
    EXPECT_EQ(AppVars::adresse, "Second");
    EXPECT_EQ(events, std::vector<std::string>{"on_alles_geladen"});
    // The second init() took the new position, replacing the 1 of the first.
    EXPECT_EQ(weak.lock()->letztlat, 2);
}

}  // namespace
