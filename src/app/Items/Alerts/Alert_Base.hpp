#pragma once
// What every dialog shares: built from `header` and `message` when put on screen, it
// covers the whole window (presses outside its buttons do nothing), slides up from
// 800 in 0.5 s while its default button pulses towards yellow, answers the first
// button press only (dispatches the button's event, slides down, removes itself) and
// sends "on_Removed_Complete" whenever it leaves the display.
#include <memory>
#include <string>

#include "runtime/DisplayObject.hpp"
#include "eigeneKlasse/EventNames.hpp"

class Navibutton_Neu;
class MyTextfield;

class Alert_Base : public rt::Container {
public:
    static constexpr double kSlideSeconds = 0.5;
    static constexpr double kPulseSeconds = 0.8;

    std::string header = "INFO";
    std::string message;

    bool answered() const { return answered_; }
    std::shared_ptr<MyTextfield> headerLabel() const { return header_; }
    std::shared_ptr<MyTextfield> messageLabel() const { return message_; }

protected:
    Alert_Base() = default;

    // The dialog's own buttons and, where it differs, its message look.
    virtual void buildButtons() = 0;
    virtual int messageSize() const { return 40; }
    virtual bool upperCaseMessage() const { return true; }

    // A dialog button of the given scale centred at (cx, cy), labelled `text`.
    std::shared_ptr<Navibutton_Neu> addButton(const std::string& text, double scale, double cx, double cy);
    // A button whose press answers the dialog with `event`.
    std::shared_ptr<Navibutton_Neu> addAnswerButton(const std::string& text, double scale, double cx, double cy,
                                                    const std::string& event);
    void setDefaultButton(const std::shared_ptr<Navibutton_Neu>& button) { default_ = button; }
    // Listeners on the dialog's buttons; ended when the dialog leaves the display.
    rt::Subscriptions buttonSubs;

    // The first call dispatches `event` and slides the dialog out; later calls do nothing.
    void answer(const std::string& event);

    void attachedToStage() override;
    void detachedFromStage() override;

private:
    void build();
    std::shared_ptr<MyTextfield> header_, message_;
    std::shared_ptr<Navibutton_Neu> default_;
    bool built_ = false;
    bool answered_ = false;
};
