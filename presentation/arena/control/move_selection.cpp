/*
 * Each call reads the sticks, held actions and world services afresh into a mask, and a separate
 * lookup scores that mask against a constant table, so nothing is kept between the two. Callers
 * build the mask with Controller_GetSituationBits and hand it to Controller_ChooseMove. Bits 21,
 * 22 and 23 come from the caller's extra bits alone, so rows that need them cannot match without
 * it. A null service or player is tolerated: the distance, for one, then reads 0, which counts as
 * near the basket.
 */
#include "presentation/arena/control/move_selection.h"

#include "engine/input/user_input.h"
#include "presentation/arena/control/control_machine.h"
#include "presentation/arena/control/control_world.h"

namespace move_selection_local {

constexpr uint32_t B(int32_t bit) { return 1u << bit; }
template <typename... T>
constexpr uint32_t Bits(T... bits) {
  return (0u | ... | B(bits));
}

// {move, required, forbidden, priority}
constexpr CONTROL_MOVE_ROW kRows[CONTROL_MOVE_ROWS] = {
    {19, Bits(22), 0, 0},
    {20, Bits(21), 0, 0},
    {36, Bits(21), Bits(18, 26, 29, 30), 1},
    {30, Bits(6, 25, 27), Bits(20), 8},
    {31, Bits(7, 25, 27), Bits(6, 20), 8},
    {32, Bits(8, 25, 27), Bits(6, 20), 8},
    {33, Bits(25, 27), Bits(5, 7, 8, 20), 8},
    {34, Bits(19, 23, 25, 27), 0, 9},
    {35, Bits(21, 25, 26), Bits(18), 8},
    {36, Bits(15, 21), Bits(18, 26, 29, 30), 3},
    {37, Bits(18, 21, 23, 28), 0, 2},
    {36, Bits(15, 18, 21, 28), 0, 5},
    {38, Bits(18, 21, 28), Bits(9, 10), 5},
    {39, Bits(18, 21, 28), Bits(7, 8), 5},
    {40, Bits(21, 23), Bits(18), 5},
    {41, Bits(10, 21, 25), Bits(18, 26, 30), 2},
    {41, Bits(9, 21, 25), Bits(18, 26, 29), 2},
    {41, Bits(21, 28), Bits(5, 7, 8, 18), 2},
    {23, Bits(10, 21, 30), Bits(5, 18, 26), 2},
    {22, Bits(9, 21, 29), Bits(5, 18, 26), 2},
    {22, Bits(7, 21, 27), Bits(5, 20), 4},
    {23, Bits(8, 21, 27), Bits(5, 20), 4},
    {25, Bits(8, 21, 24, 27), Bits(20), 6},
    {26, Bits(7, 21, 24, 27), Bits(20), 6},
    {27, Bits(10, 21, 24, 27), Bits(20), 6},
    {28, Bits(9, 21, 24, 27), Bits(20), 6},
    {29, Bits(23, 24, 27), Bits(20), 7},
    {24, Bits(18, 21, 23, 28), 0, 6},
    {22, Bits(18, 21), Bits(8, 10), 4},
    {23, Bits(18, 21), Bits(7, 9), 4},
    {25, Bits(8, 18, 21, 24), Bits(28), 6},
    {26, Bits(7, 18, 21, 24), Bits(28), 6},
    {27, Bits(10, 18, 21, 24), Bits(28), 6},
    {28, Bits(9, 18, 21, 24), Bits(28), 6},
    {22, Bits(11, 21), 0, 5},
    {23, Bits(12, 21), 0, 5},
    {26, Bits(11, 21, 24), 0, 7},
    {25, Bits(12, 21, 24), 0, 7},
};

// Brings a difference of 16-bit angles to the shortest turn, -32768 to 32767: 0x1000 - 0xF000
// wraps to 0x2000, or 45 degrees, though the plain difference is negative.
int32_t S16(int32_t angle) { return static_cast<int16_t>(static_cast<uint16_t>(angle)); }
int32_t Abs(int32_t v) { return v < 0 ? -v : v; }

}  // namespace move_selection_local

namespace MSL = move_selection_local;

const CONTROL_MOVE_ROW* Controller_GetMoveTable() { return MSL::kRows; }

int32_t Controller_ChooseMove(uint32_t mask) {
  // Starting below the lowest priority lets rows of priority 0 win, and the strict comparison
  // keeps the earlier row on a tie, so table order matters. Bits 21 and 26 alone give move 20.
  int32_t best = -1, move = 0;
  for (const CONTROL_MOVE_ROW& r : MSL::kRows) {
    if ((mask & r.required) != r.required || (mask & r.forbidden) != 0) continue;
    if (r.priority > best) {
      best = r.priority;
      move = r.move;
    }
  }
  return move;
}

uint32_t Controller_GetSituationBits(int32_t row, GAME_ACTOR* player, int32_t use_second_stick, uint32_t extra,
                                     int32_t* out_move) {
  using MSL::Abs;
  using MSL::B;
  using MSL::S16;
  const CONTROL_WORLD_SERVICES& w = Controller_World();
  // A zero mask chooses no move, since every row requires at least one bit; out_move stays as the
  // caller set it.
  if (w.is_play_type4_variant1 && w.is_play_type4_variant1()) return 0;
  const float mA = Controller_GetStickMagnitude(row, 0);
  const int32_t hA = Controller_GetStickWorldAngle(row, 0);
  float mB = Controller_GetStickMagnitude(row, 5);
  int32_t hB = Controller_GetStickWorldAngle(row, 5);
  const int32_t K = w.angle_to_basket && player ? w.angle_to_basket(player) : 0;
  int32_t P = Presentation_GetSlotBaseWord(row) + Controller_GetSavedRotation(5);
  // With this option the second stick is measured from the basket heading, so the flick heading P
  // has to move to the same frame.
  if (w.user_option && w.user_option(row, CONTROL_OPTION_STICK) == 1) {
    hB = Controller_GetStickAngle(row, 5) + K;
    P = K + Controller_GetSavedRotation(5);
  }
  const int32_t M = w.velocity_heading && player ? w.velocity_heading(player) : 0;
  const bool E = w.is_moving && player && w.is_moving(player);
  const float H = w.distance_to_attack_basket && player ? w.distance_to_attack_basket(player) : 0.0f;
  const int32_t attack = w.offence_direction ? w.offence_direction() : 0;
  // Bit 22 must be the sole extra bit. The flick then stands in for the second stick as a full
  // push along P, which passes the 0.8 test below.
  const bool flick = extra == B(22);
  if (flick) {
    mB = 1.0f;
    hB = P;
  }
  uint32_t m = 0;
  if (mA < 0.8f) {
    m |= B(5);
  } else {
    const int32_t d = S16(hA - K);
    if (Abs(d) < 0x2000) m |= B(0);
    else if (Abs(d) >= 0x6000) m |= B(1);
    else m |= d < 1 ? B(3) : B(2);
    if (E && Abs(S16(hA - M)) < 0x2000) m |= B(4);
  }
  int32_t V = hA;
  bool direction = true;
  if (use_second_stick) {
    if (mB >= 0.8f) V = hB;
    else direction = false;
  }
  if (!direction) {
    m |= B(17);
  } else {
    int32_t out = 0;
    const int32_t d = S16(V - K);
    // Within 30 degrees (5461) is straight at the basket, 115 degrees (20935) and beyond is away.
    // d = 8192 gives bit 7 and move 22, d = -21000 gives bit 10 and move 41; the straight sector
    // leaves out_move untouched.
    if (Abs(d) < 5461) {
      m |= B(6);
    } else if (d >= 0) {
      if (Abs(d) >= 20935) m |= B(9), out = 41;
      else m |= B(7), out = 22;
    } else {
      if (Abs(d) >= 20935) m |= B(10), out = 41;
      else m |= B(8), out = 23;
    }
    if (flick && out_move && out) *out_move = out;
    if (E) {
      const int32_t dv = Abs(S16(V - M));
      if (dv < 0x2000) m |= B(15);
      else if (dv > 0x6000) m |= B(16);
    }
    const int32_t category = w.anim_category && player ? w.anim_category(player) : -1;
    GAME_ACTOR* target = w.target && player ? w.target(player) : nullptr;
    if ((category == 2 || category == 3 || category == 4) && target && w.heading_between) {
      const int32_t dt = Abs(S16(w.heading_between(player, target) - V));
      if (dt < 0x2000) m |= B(13);
      else if (dt > 0x6000) m |= B(14);
    }
    if (H <= 152.4f) m |= S16(V + (attack > 0 ? 0x8000 : 0)) <= 0 ? B(11) : B(12);
  }
  if (H <= 304.8f) m |= B(18);
  else if (H <= 579.12f) m |= B(19);
  else m |= B(20);
  m |= extra;
  if (Controller_IsActionHeld(row, 1)) {
    m |= B(24);
    // With action 1 held close to the basket, a centred first stick counts as pushed at the basket
    // and along the movement; bit 5 stays set.
    if ((m & B(5)) && H <= 152.4f) m |= B(0) | B(4);
  } else if (Controller_IsActionHeld(row, 0)) {
    m |= B(25);
  }
  // Bit 26 covers both standing still and moving 135 degrees or more away from the basket.
  if (!E) {
    m |= B(26);
  } else {
    const int32_t e = Abs(S16(M - K));
    m |= e < 0x2000 ? B(27) : (e < 0x6000 ? B(28) : B(26));
  }
  // The half turn makes both ends of the court read alike: K = 0x4000 with attack 1 and K = 0xC000
  // with attack -1 both give 0x4000, past 70 degrees (12743), so bit 30.
  const int32_t f = S16(K + (attack > 0 ? 0 : 0x8000));
  if (Abs(f) > 12743) m |= f > 0 ? B(30) : B(29);
  return m;
}
