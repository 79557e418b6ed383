// Writer of the concourse vendors' routes: the route nodes of the venue's
// path scene, named "<word>_<word>_<route>_<point>_vendorShape". A node's
// two-word prefix is the name of the vendor animation that gives the
// point its kind, so each prefix is made up here as a text whose lower-case
// name hash is that animation's name.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/scene/scene_writer.h"

struct VENDOR_ROUTE_POINT {
  int32_t anim = 17;  // the animation index naming the point's kind
  float position[3] = {0.0f, 0.0f, 0.0f};
};
typedef std::vector<VENDOR_ROUTE_POINT> VENDOR_ROUTE;

// A two-word lower-case prefix whose name hash is the animation's name.
std::u16string VendorRoutes_Prefix(int32_t anim);
// The route nodes (third-kind scene items), routes numbered from 1 and
// points from 1 in order.
std::vector<scene_writer::ITEM> VendorRoutes_Items(const std::vector<VENDOR_ROUTE>& routes);
// The default stadium's three routes: a cross-aisle of the west stand with
// a stop facing each side, a loop of the east stand up and down a flight
// of stairs, and a short walk along the north end.
std::vector<VENDOR_ROUTE> VendorRoutes_Stadium();
