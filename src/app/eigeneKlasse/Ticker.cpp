/*
 * Relays the stage's EnterFrame events as `tick` from one lazily built instance, whose constructor
 * throws unless getInstance() has raised `creating`.
 */
#include "eigeneKlasse/Ticker.hpp"

#include <stdexcept>

#include "runtime/Services.hpp"
#include "runtime/Stage.hpp"

std::unique_ptr<Ticker> Ticker::instance;
bool Ticker::creating = false;

Ticker::Ticker() {
    if (!creating) throw std::logic_error(kSingletonError);
}

Ticker::~Ticker() { frame_.disconnect(); }

Ticker& Ticker::getInstance() {
    if (!instance) {
        creating = true;
        instance.reset(new Ticker());
        creating = false;
    }
    return *instance;
}

void Ticker::start() {
    if (frame_.connected()) return;
    // Without a stage nothing is connected, so started() stays false and a later call tries again.
    if (auto* stage = rt::platform().stage)
        frame_ = stage->addEventListener(rt::ev::EnterFrame, [this](rt::Event&) { dispatchEvent(EventName::tick); });
}

void Ticker::resetForTest() { instance.reset(); }
