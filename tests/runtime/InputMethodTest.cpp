// The soft keyboard follows the focus of the stage's input fields.
#include <gtest/gtest.h>

#include <memory>

#include "runtime/Stage.hpp"
#include "runtime/Text.hpp"
#include "support/Fakes.hpp"
#include "support/VirtualTime.hpp"

namespace {

TEST(InputMethod, ShownWithTheFieldsKeyboardWhileAFieldHasTheFocus) {
    support::VirtualTime vt;
    support::FakeInputMethod keyboard;
    vt.stage.setInputMethod(&keyboard);
    auto price = std::make_shared<rt::InputField>();
    price->setInputHint(rt::InputHint::Decimal);
    auto seconds = std::make_shared<rt::InputField>();
    seconds->setInputHint(rt::InputHint::Digits);
    seconds->setY(100);
    vt.stage.addChild(price);
    vt.stage.addChild(seconds);

    vt.stage.pointerDown({10, 10});
    EXPECT_TRUE(keyboard.shown);
    EXPECT_EQ(keyboard.hint, rt::InputHint::Decimal);
    vt.stage.pointerDown({10, 110});
    EXPECT_EQ(keyboard.hint, rt::InputHint::Digits);
    EXPECT_EQ(keyboard.hides, 0);  // from field to field it stays up

    vt.stage.pointerDown({300, 500});  // a press beside the fields
    EXPECT_FALSE(keyboard.shown);

    // A press on the focused field shows it again (the driver may have put it away).
    vt.stage.pointerDown({10, 110});
    vt.stage.pointerDown({10, 110});
    EXPECT_EQ(keyboard.shows, 4);

    // The focused field leaves the shown tree (its screen is replaced): the keyboard goes.
    seconds->removeFromParent();
    EXPECT_FALSE(keyboard.shown);
    EXPECT_EQ(vt.stage.focus(), nullptr);
    const int hides = keyboard.hides;
    price->removeFromParent();  // not focused: nothing more to hide
    EXPECT_EQ(keyboard.hides, hides);
    vt.stage.setInputMethod(nullptr);
}

}  // namespace
