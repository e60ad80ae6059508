#pragma once
// One reverse lookup of the last accepted fix. Stand-in until the address service
// client lands: it asks the web client and tells its listeners, on the app's thread,
// "on_alles_geladen" (AppVars::adresse holds the address) or "on_no_answer".
#include <memory>

#include "runtime/Event.hpp"

class Adress_Request : public rt::EventDispatcher, public std::enable_shared_from_this<Adress_Request> {
public:

    void init();

    double letztlat = 0;
    double letztlon = 0;
};
