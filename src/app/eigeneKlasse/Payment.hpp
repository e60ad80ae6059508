#pragma once
// How the passenger paid a trip, as the driver chose it after the stop or on the route's
// details: stored in the route's `payment`, "cash" or "card"; unset or empty: not chosen.
#include <memory>
#include <optional>
#include <string>

class RouteVO;

class Payment {
public:
    Payment() = delete;

    static constexpr const char* kCash = "cash";
    static constexpr const char* kCard = "card";

    // The choice's text in the current language; empty for none or a stored value that
    // is no choice.
    static std::string text(const std::optional<std::string>& payment);
    // Sets the route's payment, queues it for the fleet's database where one is set, and
    // saves; a changed copy takes the route's place wherever the app keeps it. The copy, or the route itself when it held the choice already.
    static std::shared_ptr<RouteVO> choose(const std::shared_ptr<RouteVO>& route, const std::string& payment);
};
