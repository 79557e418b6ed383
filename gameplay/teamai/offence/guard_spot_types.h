// A defender's guard spot and its flag bits, read by the team AI's
// offence actions; court evaluation computes it
// (gameplay/courteval/defence/defender_slots.h).
#pragma once
#include <cstdint>

// Where a defender should stand against the player he guards: a court
// point (y is ignored), the flag bits below and the tag word that the spot
// computations give and the slot keeps. The words 0..5 a behaviour's
// parameter block holds it in.
struct COURTEVAL_GUARD_SPOT {
  float point[4];
  uint32_t flags;
  uint32_t tag;
};
static_assert(sizeof(COURTEVAL_GUARD_SPOT) == 6 * 4, "words 0..5");
constexpr uint32_t GUARD_SPOT_BEATEN = 0x1u;          // sprint allowed
constexpr uint32_t GUARD_SPOT_TIGHT = 0x4u;
constexpr uint32_t GUARD_SPOT_EXTRA_CUSHION = 0x8u;  // with tight: D2..D5 + 10
constexpr uint32_t GUARD_SPOT_HURRY_MODE = 0x20u;    // the guard distances' mode factor 2.0
constexpr uint32_t GUARD_SPOT_CLOSE_MODE = 0x40u;    // mode factor 1.0
constexpr uint32_t GUARD_SPOT_DEAD_BALL = 0x80u;      // made at a throw-in by the deny or far-court path
constexpr uint32_t GUARD_SPOT_LOOSE = 0x100u;        // with tight, without cushion: D2..D5 + 91.44
constexpr uint32_t GUARD_SPOT_PRESSURE = 0x200u;
constexpr uint32_t GUARD_SPOT_NO_WRONG_SIDE = 0x400u;
constexpr uint32_t GUARD_SPOT_MIDPOINT = 0x1000u;    // no anticipation blend
