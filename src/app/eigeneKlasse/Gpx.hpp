#pragma once
// GPX 1.1 of stored trips, for other programs (a map, an accountant's tool): one track per
// trip, named by its start and destination, with the points of its trace in one segment.
// Each point has its time in UTC with milliseconds; its speed (m/s) and accuracy (m), where
// known, are extensions in the namespace kGpxExtensions. A trip without a trace, or whose
// trace is missing, has a track without a segment.
#include <memory>
#include <string>
#include <vector>

#include "eigeneKlasse/FileHandOut.hpp"
#include "runtime/Services.hpp"

class RouteVO;

inline constexpr const char* kGpxExtensions = "urn:quentaro:trace:1";

// The GPX document of `routes` in their order; their traces are read from the platform's
// trace store.
std::string gpxOf(const std::vector<std::shared_ptr<RouteVO>>& routes);

// The same as a file to hand out (FileHandOut::send), named by the trips' days:
// trip-2024-05-01-1230.gpx for one, trips-2024-05-01-to-2024-05-31.gpx for several.
FileHandOut::File gpxFileOf(const std::vector<std::shared_ptr<RouteVO>>& routes);

// One track of a GPX document: its name and points.
struct GpxTrack {
    std::string name;
    std::vector<rt::TracePoint> points;
    bool hasTrace = false;  // a segment is written, also for a trace without points
};
std::string gpxDocument(const std::vector<GpxTrack>& tracks);
