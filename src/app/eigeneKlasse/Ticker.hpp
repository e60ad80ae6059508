#pragma once
// The one per-frame tick source of the application: "tick" once per rendered frame.
#include <memory>

#include "runtime/Event.hpp"
#include "eigeneKlasse/EventNames.hpp"

class Ticker : public rt::EventDispatcher {
public:
    static constexpr const char* kSingletonError =
        "Achtung: Singletons können nur über getInstance() erstellt werden !";

    // Only getInstance() may construct: any other construction throws std::logic_error
    // with kSingletonError, so there is never a second ticker.
    Ticker();
    ~Ticker() override;

    static Ticker& getInstance();

    // From now on every frame of the window dispatches "tick". Once per run; a repeated
    // call changes nothing.
    void start();
    bool started() const { return frame_.connected(); }

    // Drops the instance so that a test can start the application anew.
    static void resetForTest();

private:
    static std::unique_ptr<Ticker> instance;
    static bool creating;
    rt::Connection frame_;
};
