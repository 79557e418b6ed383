#include "tools/crowd/vendor_routes.h"

#include <array>
#include <string>

#include "engine/hash/name_hash.h"
#include "presentation/arena/crowd/vendors.h"

namespace vendor_routes_local {

// Each free letter of a prefix is one of a, c, e, g, i, k, m, o: bits 1 to
// 3 of its code are free, so the name hash is an affine function of them.
constexpr int32_t kFreeLetters = 14;
constexpr int32_t kBits = 3 * kFreeLetters;

uint32_t Hash(const std::u16string& text) { return Util_HashWideString(text.c_str(), KZHASH_NO_LIMIT); }

std::u16string Number(size_t n) {
  const std::string digits = std::to_string(n);
  return std::u16string(digits.begin(), digits.end());
}

const char16_t* Word(int32_t anim) {
  static const char16_t* const kWords[VENDOR_ANIMATIONS] = {
      u"serve_in",  u"serve_far",  u"serve_out", u"serve_up",  u"serve_near", u"serve_off", u"down_in",
      u"down_flight", u"down_out", u"up_in",     u"up_flight", u"up_out",     u"turn_back", u"turn_wide",
      u"turn_left", u"turn_right", u"walk_in",   u"walk_aisle", u"walk_out"};
  return anim >= 0 && anim < VENDOR_ANIMATIONS ? kWords[anim] : u"vendor_point";
}

}  // namespace vendor_routes_local
namespace VRL = vendor_routes_local;

std::u16string VendorRoutes_Prefix(int32_t anim) {
  if (anim < 0 || anim >= VENDOR_ANIMATIONS) return {};
  const std::u16string base = std::u16string(VRL::Word(anim)) + std::u16string(VRL::kFreeLetters, u'a');
  const size_t first = base.size() - VRL::kFreeLetters;
  const uint32_t h0 = VRL::Hash(base);
  // Row k: what flipping free bit k does to the hash, and which bits the
  // row stands for; eliminate over GF(2) for the bits that turn h0 into the
  // wanted hash.
  std::array<uint32_t, VRL::kBits> rows{};
  std::array<uint64_t, VRL::kBits> combo{};
  for (int32_t k = 0; k < VRL::kBits; ++k) {
    std::u16string t = base;
    t[first + static_cast<size_t>(k / 3)] = static_cast<char16_t>(u'a' ^ (2 << (k % 3)));
    rows[static_cast<size_t>(k)] = VRL::Hash(t) ^ h0;
    combo[static_cast<size_t>(k)] = uint64_t{1} << k;
  }
  uint32_t want = h0 ^ Arena_VendorAnimNames[anim];
  uint64_t chosen = 0;
  size_t used = 0;
  for (int32_t bit = 31; bit >= 0 && used < rows.size(); --bit) {
    size_t pivot = used;
    while (pivot < rows.size() && !(rows[pivot] >> bit & 1u)) ++pivot;
    if (pivot == rows.size()) continue;
    std::swap(rows[pivot], rows[used]);
    std::swap(combo[pivot], combo[used]);
    for (size_t r = 0; r < rows.size(); ++r)
      if (r != used && (rows[r] >> bit & 1u)) {
        rows[r] ^= rows[used];
        combo[r] ^= combo[used];
      }
    if (want >> bit & 1u) {
      want ^= rows[used];
      chosen ^= combo[used];
    }
    ++used;
  }
  if (want != 0) return {};
  std::u16string out = base;
  for (int32_t k = 0; k < VRL::kBits; ++k)
    if (chosen >> k & 1u) out[first + static_cast<size_t>(k / 3)] ^= static_cast<char16_t>(2 << (k % 3));
  return VRL::Hash(out) == Arena_VendorAnimNames[anim] ? out : std::u16string{};
}

std::vector<scene_writer::ITEM> VendorRoutes_Items(const std::vector<VENDOR_ROUTE>& routes) {
  std::vector<scene_writer::ITEM> out;
  for (size_t r = 0; r < routes.size(); ++r)
    for (size_t p = 0; p < routes[r].size(); ++p) {
      scene_writer::ITEM item;
      item.name = VendorRoutes_Prefix(routes[r][p].anim) + u"_" + VRL::Number(r + 1) + u"_" +
                  VRL::Number(p + 1) + u"_vendorShape";
      for (int32_t c = 0; c < 3; ++c) item.position[c] = routes[r][p].position[c];
      out.push_back(item);
    }
  return out;
}

std::vector<VENDOR_ROUTE> VendorRoutes_Stadium() {
  // The stands of the made-up stadium step back 90 cm and up 45 cm a row
  // from 1,050 cm (sides) and 1,700 cm (ends) off the court's centre; the
  // aisles run between rows 10 and 11 (450 cm up) and 15 and 16.
  constexpr float kWest = -1995.0f, kEast = 1995.0f, kUpper = 2445.0f, kNorth = 2645.0f;
  return {
      {{17, {kWest, 450.0f, -1200.0f}}, {4, {kWest, 450.0f, -300.0f}}, {17, {kWest, 450.0f, 1200.0f}},
       {1, {kWest, 450.0f, 300.0f}}},
      {{17, {kEast, 450.0f, -600.0f}}, {10, {kEast, 450.0f, 600.0f}}, {17, {kUpper, 675.0f, 600.0f}},
       {7, {kUpper, 675.0f, -600.0f}}},
      {{17, {-250.0f, 450.0f, kNorth}}, {17, {250.0f, 450.0f, kNorth}}},
  };
}
