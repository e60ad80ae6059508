// The geocoder's answer reader on arbitrary bytes: beyond not crashing, every input ends
// in exactly one outcome (an address clean and of a receipt's length), and the address
// lookup turns that outcome into exactly one event with the address it promises.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "Sprache/Lang.hpp"
#include "eigeneKlasse/Adress_Request.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/GeocodeAnswer.hpp"
#include "runtime/Services.hpp"
#include "runtime/Utf8.hpp"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

// Holds the one request of a lookup until the input is handed to it as the answer.
class HeldWeb : public rt::WebClient {
public:
    Cancel send(const rt::WebRequest&, std::function<void(const std::string&)> onAnswer,
                std::function<void(const std::string&)>) override {
        answer_ = std::move(onAnswer);
        return [] {};
    }
    void answer(const std::string& body) { std::exchange(answer_, nullptr)(body); }

private:
    std::function<void(const std::string&)> answer_;
};

HeldWeb& web() {
    static HeldWeb w;
    static const bool installed = [] {
        rt::Platform p;
        p.web = &w;
        rt::setPlatform(p);
        Lang::setenglish();
        AppVars::mode = "web";  // no position sensor is asked for
        return true;
    }();
    (void)installed;
    return w;
}

// No control character but the line breaks that stand for commas, no bidi control, and
// no more characters than a receipt holds.
bool cleanAndShort(const std::string& adresse) {
    const std::u32string text = rt::utf8::decode(adresse);
    if (text.size() > GeocodeAnswer::kMaxAddressChars) return false;
    for (char32_t c : text) {
        if (c == '\n') continue;
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069))
            return false;
    }
    return true;
}

void checkOutcome(std::string_view input, const GeocodeAnswer& got) {
    switch (got.outcome) {
    case GeocodeAnswer::Outcome::Address:
        // Lines of a non-blank UTF-8 text read from a UTF-8 answer; no comma is left.
        check(rt::utf8::valid(input));
        check(!got.adresse.empty() && rt::utf8::valid(got.adresse));
        check(got.adresse.find(',') == std::string::npos);
        check(got.adresse.front() != ' ' && got.adresse.back() != ' ');
        check(got.adresse.find_first_not_of(" \t\r\n") != std::string::npos);
        check(input.find('\0') == std::string::npos);
        check(cleanAndShort(got.adresse));
        return;
    case GeocodeAnswer::Outcome::NoPlace:
    case GeocodeAnswer::Outcome::NoResult:
        check(got.adresse.empty());
        return;
    }
    check(false);  // no fourth outcome
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const GeocodeAnswer got = GeocodeAnswer::read(input);
    checkOutcome(input, got);

    // The same bytes as the service's answer to a lookup.
    HeldWeb& w = web();
    const std::string kept = "\x01kept";
    AppVars::adresse = kept;
    int geladen = 0, noAnswer = 0, other = 0;
    auto lookup = std::make_shared<Adress_Request>();
    lookup->addEventListener("on_alles_geladen", [&](rt::Event&) { ++geladen; });
    lookup->addEventListener("on_no_answer", [&](rt::Event&) { ++noAnswer; });
    lookup->addEventListener("on_no_geo_support", [&](rt::Event&) { ++other; });
    lookup->init();
    check(geladen + noAnswer + other == 0);
    w.answer(input);
    check(geladen + noAnswer + other == 1);
    switch (got.outcome) {
    case GeocodeAnswer::Outcome::Address:
        check(geladen == 1 && AppVars::adresse == got.adresse);
        break;
    case GeocodeAnswer::Outcome::NoResult:
        check(geladen == 1 && AppVars::adresse == Lang::no_local_query);
        break;
    case GeocodeAnswer::Outcome::NoPlace:
        check(noAnswer == 1 && AppVars::adresse == kept);
        break;
    }
    return 0;
}
