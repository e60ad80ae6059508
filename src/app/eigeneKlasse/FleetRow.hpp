#pragma once
// A stored route, its deletion or its payment, as the row the fleet's database keeps of it (the tables
// of sql/fleet.sql). Every value is text the server reads into its column's type: numbers
// in their shortest exact form, times with the meter's offset; what the route lacks, or
// holds as no finite number, is NULL. Texts go as valid UTF-8 without NUL bytes, so that
// the server never refuses a route for its bytes.
#include <string>

#include "runtime/Services.hpp"

class RouteVO;
class FleetDeletionVO;
class FleetPaymentVO;

namespace FleetRow {

rt::FleetRow trip(const RouteVO& route, const std::string& meterId);
rt::FleetRow deletion(const FleetDeletionVO& deleted, const std::string& meterId);
rt::FleetRow payment(const FleetPaymentVO& paid, const std::string& meterId);

}  // namespace FleetRow
