#pragma once
// A stored route as a trip across Berlin leaves it. Route 0 has fixed values (the golden
// receipts are made of it); route i has its own house numbers, dates and coordinates.
#include <memory>

class RouteVO;

namespace support {

std::shared_ptr<RouteVO> sampleRoute(int i = 0);

}  // namespace support
