#pragma once
// A stored record with `routes` routes of two fields each and a start count of 3.
#include <string>

#include "runtime/Value.hpp"

inline rt::Value sampleRecord(int routes) {
    rt::Value::Array list;
    for (int i = 0; i < routes; ++i) {
        rt::Value r;
        r.set("startadresse", rt::Value("Straße " + std::to_string(i)));
        r.set("gesamtbetrag", rt::Value(10.5 + i));
        list.push_back(std::move(r));
    }
    rt::Value rec;
    rec.set("startcounter", rt::Value(3));
    rec.set("routeArray", rt::Value(std::move(list)));
    return rec;
}
