#pragma once
// The question when there are no stored routes yet: its yes leads straight to the
// taximeter screen, without the asking screen's slide-out.
class NoStoredRoutes {
public:
    NoStoredRoutes() = delete;
    static void ask();
};
