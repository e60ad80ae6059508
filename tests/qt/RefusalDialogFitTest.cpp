// The messages that refuse a typed tariff value, in the interface font: each fits the
// one-button dialog's message box in every language.
#include <gtest/gtest.h>

#include <memory>

#include "Items/Alerts/Alert_OK.hpp"
#include "Sprache/Lang.hpp"
#include "eigeneKlasse/PriceInput.hpp"
#include "myFields/MyTextfield.hpp"
#include "platform/qt/window/QtTextEngine.hpp"
#include "support/Fakes.hpp"
#include "support/VirtualTime.hpp"

TEST(RefusalDialog, EveryMessageFitsTheDialogInEveryLanguage) {
    QtTextEngine text(QUENTARO_FONT_DIR);
    // The global pointer refers to a local object, so it is reset at the end of the test, before
    // the engine is destroyed.
    rt::setTextEngine(&text);
    support::VirtualTime vt;
    support::FakePlatform fakes(&vt.stage);
    using Kind = PriceInput::Kind;
    const struct {
        const char* typed;
        Kind kind;
    } refusals[] = {{"1.2.3", Kind::Price}, {"999999", Kind::Price}, {"99999", Kind::Seconds}};
    for (const char* code : {"en", "de", "ru", "es", "it", "fr", "pt"}) {
        // Stops here if a code is refused, as the loop would otherwise measure the previous
        // language again under the wrong name.
        ASSERT_TRUE(Lang::setByCode(code));
        for (const auto& r : refusals) {
            SCOPED_TRACE(std::string(code) + " " + r.typed);
            auto dialog = std::make_shared<Alert_OK>();
            // The message is derived from the result of reading the typed text, as well as from
            // the kind of field.
            dialog->message = PriceInput::refusalMessage(PriceInput::read(r.typed, r.kind), r.kind);
            vt.stage.addChild(dialog);
            const auto& box = *dialog->messageLabel();
            EXPECT_LE(box.textWidth(), box.fieldWidth());
            EXPECT_LE(box.textHeight(), box.fieldHeight());
            // The total width alone doesn't show where a line begins: one with a negative x would
            // stick out at the left edge of the box.
            for (const auto& line : box.layout().lines) EXPECT_GE(line.x, 0) << line.text;
            // Each of the 21 combinations, seven languages by three refusals, gets a fresh dialog
            // on a stage without the previous one.
            vt.stage.removeChild(dialog.get());
        }
    }
    // The language is global too and would otherwise carry over into later tests.
    Lang::resetForTest();
    rt::setTextEngine(nullptr);
}
