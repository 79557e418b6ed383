/*
 * Chooses how steeply a shot leaves the hand, records its flight, and sets the ball's motion off
 * the board, off the rim and on the floor. Ball_BeginShotFlight fills the one shared flight record
 * and takes its launch angle from the tables. Launch and bank code works in metres; the rim
 * bounces and the pop-up write centimetres per second, then sync, then mirror into the record.
 * Random draws come from the game's generator, so adding or reordering them shifts later draws.
 */
#include "gameplay/ball/shots/shot_flight.h"

#include <cmath>
#include <cstring>

#include "engine/math/angle.h"
#include "engine/math/point_table.h"
#include "engine/math/random.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/ball/physics/ball_frame.h"
#include "gameplay/ball/physics/rim_geometry.h"

namespace shot_flight_local {

// Each row holds a distance, two heights relative to the rim and the elevation in degrees at each
// height. Distances must strictly rise, because the lookup stops at the first row not nearer than
// the shot and divides by the gap between neighbours.
const BALL_LAUNCH_ROW kBank[] = {{0.4f, -0.5f, 0.5f, 55.0f, 45.0f}, {2.0f, -0.5f, 0.5f, 55.0f, 45.0f}};
const BALL_LAUNCH_ROW kNear[] = {
    {0.3f, -0.3f, 0.5f, 55.5f, 45.0f}, {0.6f, -0.4f, 0.5f, 50.0f, 40.0f},  {1.2f, -0.6f, 0.5f, 45.0f, 37.5f},
    {2.0f, -0.6f, 0.5f, 42.5f, 35.0f}, {7.4f, -0.6f, 0.5f, 40.0f, 35.0f},  {12.0f, -0.6f, 0.5f, 37.5f, 35.0f},
    {23.0f, -0.6f, 0.5f, 35.0f, 30.0f},
};
const BALL_LAUNCH_ROW kJump[] = {
    {0.4f, -0.2f, 0.5f, 80.0f, 55.0f}, {1.0f, -0.6f, 0.5f, 60.0f, 55.0f},  {2.0f, -0.6f, 0.5f, 45.0f, 45.0f},
    {7.4f, -0.6f, 0.5f, 45.0f, 45.0f}, {12.0f, -0.6f, 0.5f, 40.0f, 40.0f}, {23.0f, -0.6f, 0.5f, 35.0f, 35.0f},
};

constexpr float kRimHeightM = 2.8956f;
constexpr float kBoardM = 13.1064f;
constexpr float kBoardOut = 1.5384616f;  // 1 / 0.65
constexpr float kBankHalfX = 0.8599932f, kBankLow = 2.7126946f, kBankHigh = 3.7058856f;

float Hold(float v, float a, float b) {
  const float lo = std::fmin(a, b), hi = std::fmax(a, b);
  return v < lo ? lo : v > hi ? hi : v;
}

// At h = 0.25 the first bank row gives 55 - 10 x 0.75 = 47.5; above 0.5 it stays at 45. Equal
// heights are caught first to avoid dividing by zero.
float RowValue(const BALL_LAUNCH_ROW& r, float h) {
  if (r.h1 == r.h0) return r.e0;
  return Hold(r.e0 + (r.e1 - r.e0) * (h - r.h0) / (r.h1 - r.h0), r.e0, r.e1);
}

float Random() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }

BALL_SHOT_FLIGHT flight;

}  // namespace shot_flight_local

namespace SFL = shot_flight_local;

const BALL_LAUNCH_TABLE BALL_BANK_LAUNCH_TABLE = {SFL::kBank, 2};
const BALL_LAUNCH_TABLE BALL_NEAR_BASKET_LAUNCH_TABLE = {SFL::kNear, 7};
const BALL_LAUNCH_TABLE BALL_JUMP_SHOT_LAUNCH_TABLE = {SFL::kJump, 6};
const float BALL_JUMP_SHOT_KIND_OFFSET[BALL_SHOT_KINDS] = {0.0f, -5.0f, 5.0f, 15.0f, 20.0f, -40.0f, 0.0f};

float Ball_EvalLaunchTable(const BALL_LAUNCH_TABLE* t, float d, float h) {
  if (!t || t->count < 1) return 0.0f;
  int32_t i = 0;
  while (i < t->count && t->rows[i].distance < d) ++i;
  // Past the last row the last pair still serves, and Hold stops the line from running on: 30 m in
  // the jump table gives 35. Between rows, 9.7 m at rim height lies halfway from 45 to 40 and
  // gives 42.5.
  if (i == t->count) i = t->count - 1;
  if (i == 0) return SFL::RowValue(t->rows[0], h);
  const BALL_LAUNCH_ROW& a = t->rows[i - 1];
  const BALL_LAUNCH_ROW& b = t->rows[i];
  const float va = SFL::RowValue(a, h), vb = SFL::RowValue(b, h);
  return SFL::Hold(va + (vb - va) * (d - a.distance) / (b.distance - a.distance), va, vb);
}

int32_t Ball_GetLaunchAngle(const float release[4], const float hoop[4], int32_t kind, int32_t near_basket,
                            int32_t bank) {
  if (!release || !hoop) return 0;
  const float h = release[1] - SFL::kRimHeightM;
  const float dx = hoop[0] - release[0], dz = hoop[2] - release[2];
  float d = std::sqrt(dx * dx + dz * dz);
  float elevation;
  if (bank) {
    elevation = Ball_EvalLaunchTable(&BALL_BANK_LAUNCH_TABLE, d, h);
  } else if (near_basket) {
    // Near the middle the distance to the board plane may replace a longer one to the hoop. From x
    // = 1, z = 12.5 with the hoop at z = 12.74, 1.03 m becomes 0.61 m, which gives a steeper
    // launch.
    if (std::fabs(release[0]) < 1.7373601f) {
      const float side = hoop[2] < 0.0f ? -1.0f : 1.0f;
      d = std::fmin(d, std::fabs(release[2] - side * 13.1064005f));
    }
    elevation = Ball_EvalLaunchTable(&BALL_NEAR_BASKET_LAUNCH_TABLE, d, h);
  } else {
    elevation = Ball_EvalLaunchTable(&BALL_JUMP_SHOT_LAUNCH_TABLE, d, h);
    // Kind 3 at 5 m gives 45 + 15 = 60 degrees of elevation. The result is measured from the
    // vertical, so that shot returns 30 degrees as a 16-bit angle.
    if (d > 1.82f && d < 9.14f && kind >= 0 && kind < BALL_SHOT_KINDS) elevation += BALL_JUMP_SHOT_KIND_OFFSET[kind];
  }
  return Util_DegreesToAngle16(90.0f - elevation);
}

int32_t Ball_SolveBankShot(BALL_KINEMATIC_STATE* state, const float g[4], const float h[4], float T, float b,
                           float c, float out_board[4]) {
  if (!state || !g || !h) return 0;
  const float r = Ball_GetRadius() * 0.01f;
  const float zc = c * (SFL::kBoardM - r);
  const float dx = h[0] - g[0], dz = h[2] + g[2] - 2.0f * c * SFL::kBoardM;
  const float u = std::sqrt(dx * dx + dz * dz);
  const float delta = zc - g[2];
  // The ball comes back at 0.65 of its speed, so the way back counts 1 / 0.65 times. With 3 m to
  // the board, 0.26 m back and T = 1, vz is 3.4 m/s and contact comes at F = 0.882 s; the return
  // at 2.21 m/s covers 0.26 m in the remaining 0.118 s.
  const float vz = T > 0.0f ? (delta - (h[2] - zc) * SFL::kBoardOut) / T : 0.0f;
  const float F = vz != 0.0f ? delta / vz : -1.0f;
  bool valid = T > 0.0f && u > 0.0f && F > 0.0f && F < T;
  float vx = 0.0f, d = 0.0f, tangential = 0.0f;
  if (valid) {
    // The board stops the slip of the contact point (arm (0, 0, c r)): the
    // tangential impulse k of the effective mass, with the spin's share
    // of the vertical slip. Back off the board the ball flies T - F.
    const float m_eff = 1.0f / (state->inverse_mass + state->inverse_inertia * r * r);
    // k is the share of the slip taken from the ball's own speed; the rest goes into its spin. For
    // an inertia of 2/3 m r^2 it is 1 / 2.5 = 0.4.
    const float k = m_eff * state->inverse_mass;
    const float spin_slip = b * (dz / u) * c * r;  // the spin's vertical speed at the contact point
    const float t2 = T - F;
    // a11 vx + a12 d = r1, a21 vx + a22 d = r2; the board couples nothing
    // across, so the off-diagonal terms are 0 and the larger pivot is the
    // diagonal one.
    const float a11 = F + (1.0f - k) * t2, a22 = F + (1.0f - k) * t2;
    const float r1 = h[0] - g[0];
    const float r2 = h[1] - g[1] - BALL_HALF_GRAVITY_SI * F * F - k * spin_slip * t2 + BALL_HALF_GRAVITY_SI * t2 * t2;
    valid = std::fabs(a11) > 1e-6f && std::fabs(a22) > 1e-6f;
    if (valid) {
      // Sideways the ball keeps 1 - k of its speed after the board: with F 0.8, t2 0.2 and k 0.4,
      // 0.46 m across needs 0.46 / 0.92 = 0.5 m/s.
      vx = r1 / a11;
      d = r2 / a22;
      const float sx = vx, sy = d - spin_slip;
      tangential = m_eff * std::sqrt(sx * sx + sy * sy);
    }
  }
  const float xb = g[0] + vx * F, yb = g[1] + d * F + BALL_HALF_GRAVITY_SI * F * F;
  // The point is written on a failed solve too, so read it only after a result of 1.
  if (out_board) out_board[0] = xb, out_board[1] = yb, out_board[2] = zc, out_board[3] = 1.0f;
  // The hit must fall inside the bank window, and friction must be able to stop the slip: 1.65 is
  // 1 + 0.65, for the speed in plus the speed back, and 0.9 limits the grip. A refusal comes
  // before the first write to state, which stays unchanged.
  if (!valid || !(std::fabs(xb) < SFL::kBankHalfX && yb > SFL::kBankLow && yb < SFL::kBankHigh) ||
      tangential > 0.9f * 1.65f * state->mass * std::fabs(vz))
    return 0;
  const float axis[3] = {dz / u, 0.0f, dx / u};
  const float v[3] = {vx, BALL_GRAVITY_SI * F + d, delta / F};
  for (int32_t i = 0; i < 3; ++i) {
    state->velocity_m[i] = v[i];
    state->momentum[i] = state->mass * v[i];
    state->angular_velocity[i] = b * axis[i];
    state->angular_momentum[i] = state->inertia * state->angular_velocity[i];
  }
  state->velocity_m[3] = state->momentum[3] = state->angular_velocity[3] = state->angular_momentum[3] = 0.0f;
  Ball_Integrate(state, state, 0.0f, 0, 1);
  return 1;
}

BALL_SHOT_FLIGHT* Ball_GetShotFlight() { return &SFL::flight; }

void Ball_BeginShotFlight(GAME_ACTOR* shooter, const GAME_BALL* ball, const float release[4], float side,
                          int32_t kind, uint32_t flags, int32_t last_word) {
  BALL_SHOT_FLIGHT& f = SFL::flight;
  const float target[4] = {0.0f, 288.95673f, side * 1274.445f, 1.0f};
  std::memcpy(f.target, target, sizeof f.target);
  // Without a release point the origin stands in. Ball_KeepOutOfHoopColumn may move the point, so
  // the centimetre copy is rebuilt from the metres afterwards and both agree.
  float m[4] = {release ? release[0] * 0.01f : 0.0f, release ? release[1] * 0.01f : 0.0f,
                release ? release[2] * 0.01f : 0.0f, 1.0f};
  Ball_KeepOutOfHoopColumn(m);
  m[3] = 1.0f;
  std::memcpy(f.release_m, m, sizeof f.release_m);
  for (int32_t i = 0; i < 3; ++i) f.release[i] = m[i] * 100.0f, f.target_m[i] = target[i] * 0.01f;
  f.release[3] = f.target_m[3] = 1.0f;
  const float dx = f.target[0] - f.release[0], dz = f.target[2] - f.release[2];
  f.direction = static_cast<int32_t>(Util_Atan2Angle16(dx, dz));
  f.distance = std::sqrt(dx * dx + dz * dz);
  f.side = side;
  f.cleared = 0.0f;
  if (ball) {
    f.ball = *ball;
    if (ball->kinematic) f.kinematic = *ball->kinematic;
    // The copied ball still points at the live ball's kinematic state; turning it to the record's
    // own copy keeps the two apart.
    f.ball.kinematic = &f.kinematic;
  }
  f.kind = kind;
  // Bit 0 asks for the near-basket table and bit 2 for the bank table, which wins when both are
  // set. Flags 0x85 are then stored as 1, 0, 1, 0, 1.
  f.launch_angle = Ball_GetLaunchAngle(f.release_m, f.target_m, kind, flags & 1u, (flags >> 2) & 1u);
  static const int32_t kBits[5] = {0, 1, 2, 4, 7};
  for (int32_t i = 0; i < 5; ++i) f.flag_bits[i] = static_cast<int32_t>((flags >> kBits[i]) & 1u);
  f.steps[0] = f.steps[1] = f.steps[2] = 0;
  f.one = 1;
  f.active = 1;
  // The shot-speed slider of the controlling side: no side setting holds
  // one yet, so a shooter leaves it as it was.
  (void)shooter;
  f.last_word = last_word;
}

void Ball_BounceAwayFromRim(GAME_BALL* ball, const ANIM_CLIP* shot_clip, float side) {
  if (!ball || !ball->kinematic) return;
  struct ROW {
    float speed, height;
    int32_t minimum, maximum;
  };
  static const ROW kRows[6] = {{0.0f, 3.0f, 0, 5461},        {600.0f, 2.0f, 1820, 3641}, {1500.0f, 10.0f, 0, 5461},
                               {1000.0f, 5.0f, 32768, 32768}, {0.0f, 10.0f, 16384, 21845}, {1500.0f, 30.0f, 0, 3641}};
  BALL_KINEMATIC_STATE* s = ball->kinematic;
  Ball_HoldOnRim(s, side);
  // Each bounce takes three draws, for row, turn and sign, even when the row's range is empty. In
  // the second row a draw of 0.5 gives 1820 + 910 = 2730, about 15 degrees.
  const ROW& row = kRows[static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()) % 6u];
  const float hoop_z = side * 1274.445f;
  const float bearing = Util_Atan2Angle16(hoop_z - s->position[2], -s->position[0]);
  const int32_t turn = row.minimum + static_cast<int32_t>(SFL::Random() * static_cast<float>(row.maximum - row.minimum));
  const int32_t sign = (Util_GetGameRandomGenerator().Next() & 1u) ? 1 : -1;
  float sn = 0.0f, cs = 1.0f;
  Util_AngleSinCos(static_cast<int32_t>(bearing) + sign * turn, &sn, &cs);
  const float aim[3] = {21.717001f * sn, 289.56f + row.height, hoop_z + 21.717001f * cs};
  float speed = row.speed;
  // Rows without a speed of their own take it from the clip; event 116 is asked first and so wins
  // over 114, and a null clip gives 700.
  if (!(speed > 0.0f))
    speed = shot_clip && Anim_FindEvent(shot_clip, 116) ? 600.0f : shot_clip && Anim_FindEvent(shot_clip, 114) ? 800.0f : 700.0f;
  float d[3], len = 0.0f;
  for (int32_t i = 0; i < 3; ++i) d[i] = aim[i] - s->position[i], len += d[i] * d[i];
  len = std::sqrt(len);
  for (int32_t i = 0; i < 3; ++i) s->velocity[i] = len > 0.0f ? speed * d[i] / len : 0.0f;
  s->velocity[3] = 0.0f;
  Ball_SyncFromCentimetres(s);
  ball->flags = (ball->flags & BALL_BOUNCE_FLAG_MASK) | BALL_FLAG_RISING;
  Ball_MirrorIntoRecord(ball);
}

void Ball_BounceOffRim(GAME_BALL* ball, const ANIM_CLIP* shot_clip, float side) {
  (void)shot_clip;  // the speed is fixed
  if (!ball || !ball->kinematic) return;
  BALL_KINEMATIC_STATE* s = ball->kinematic;
  Ball_HoldOnRim(s, side);
  const float hoop_z = (side < 0.0f ? -1.0f : 1.0f) * 1274.445f;
  const float ox = s->position[0], oz = s->position[2] - hoop_z;
  const float f = std::sqrt(ox * ox + oz * oz);
  const float e = s->position[1] - 288.95673f;
  const float reach = Ball_GetRadius() + 0.60325f;
  // The angle (from the outward level, 0x4000 straight up) of the line from
  // a tube's centre at level offset u to the ball, and the half-angle over
  // which a sphere of the reach touches it from there.
  auto tube = [&](float u, int32_t* centre, int32_t* half) {
    // Beyond the reach the half-angle is asin(reach / d); at or inside it a quarter turn is used,
    // which keeps asin in its range. A ball straight above the near tube at just the reach has
    // centre and half both 0x4000, so the range starts at 0, level outward.
    const float d = std::sqrt(u * u + e * e);
    *centre = static_cast<int32_t>(Util_Atan2Angle16(e, u));
    *half = d > reach ? Util_RadiansToAngle16(std::asin(reach / d)) : 0x4000;
  };
  int32_t near_centre, near_half, far_centre, far_half;
  tube(f - RIM_RING_RADIUS, &near_centre, &near_half);
  tube(f + RIM_RING_RADIUS, &far_centre, &far_half);
  const int32_t first = near_centre - near_half, second = far_centre + far_half;
  // An empty range takes its first angle and draws nothing.
  const int32_t m = second > first ? first + static_cast<int32_t>(SFL::Random() * static_cast<float>(second - first))
                                   : first;
  float level = 0.0f, up = 0.0f;
  // Taking 0x4000 - m swaps sine and cosine: m = 0 goes level outward, m = 0x4000 straight up.
  Util_AngleSinCos(0x4000 - m, &level, &up);
  // Outward from the hoop's axis; a ball on the axis leaves along +x.
  const float ux = f > 0.0f ? ox / f : 1.0f, uz = f > 0.0f ? oz / f : 0.0f;
  constexpr float kSpeed = 800.0f;
  s->velocity[0] = kSpeed * level * ux;
  s->velocity[1] = kSpeed * up;
  s->velocity[2] = kSpeed * level * uz;
  s->velocity[3] = 0.0f;
  Ball_SyncFromCentimetres(s);
  ball->flags = (ball->flags & BALL_BOUNCE_FLAG_MASK) | BALL_FLAG_RISING;
  Ball_MirrorIntoRecord(ball);
}

void Ball_PopUpRandomly(GAME_BALL* ball) {
  if (!ball || !ball->kinematic) return;
  BALL_KINEMATIC_STATE* s = ball->kinematic;
  // Draws of 0.5 give no sideways speed and 350 cm/s up. Unlike the rim bounces, this leaves the
  // ball's flags alone.
  s->velocity[0] = SFL::Random() * 200.0f - 100.0f;
  s->velocity[1] = SFL::Random() * 100.0f + 300.0f;
  s->velocity[2] = SFL::Random() * 200.0f - 100.0f;
  s->velocity[3] = 0.0f;
  Ball_SyncFromCentimetres(s);
  Ball_MirrorIntoRecord(ball);
  Ball_ResetForecast();
}

namespace shot_flight_local {
const float kT1[8] = {0.0f, 0.0f, 0.118f, 0.5f, 0.2114f, 1.0f, 0.3048f, 0.5f};
const float kT2[4] = {2.0f, 5.0f, 2.5f, 15.0f};
}  // namespace shot_flight_local

void Ball_FloorRollTerms(float out[4], float height, float speed) {
  if (!out) return;
  out[0] = 0.0f;
  out[1] = 10.0f * Util_EvalPointTable(SFL::kT1, 4, std::fmax(height, 0.0f));
  out[2] = Util_EvalPointTable(SFL::kT2, 2, std::fabs(speed));
  out[3] = 6.2831853f;
}

void Ball_FloorRollForce(float out_force[4], float* out_angle_step, float dt, float ax, float az, float height,
                         const float v[4]) {
  if (out_angle_step) *out_angle_step = 6.2831853f * dt;
  if (!out_force) return;
  for (int32_t i = 0; i < 4; ++i) out_force[i] = 0.0f;
  if (!v) return;
  const float len = std::sqrt(ax * ax + az * az);
  if (len > 0.0f) {
    const float ux = ax / len, uz = az / len;
    // Only the speed along (ax, az) is damped, and dt is already in the result. At height 0.2114
    // with the axis on x, 2 m/s and dt 0.01 give -10 x 1 x 2 x 0.01 = -0.2.
    const float along = -10.0f * Util_EvalPointTable(SFL::kT1, 4, std::fmax(height, 0.0f)) * (ux * v[0] + uz * v[2]) * dt;
    out_force[0] = along * ux;
    out_force[2] = along * uz;
  }
  // The vertical part needs no axis: -2 m/s takes coefficient 5 and gives +0.1 at dt 0.01.
  out_force[1] = -Util_EvalPointTable(SFL::kT2, 2, std::fabs(v[1])) * v[1] * dt;
}

void Ball_LimitRollingState(BALL_KINEMATIC_STATE* s) {
  if (!s) return;
  const float height = s->position_m[1];
  static const float kSpeed[6] = {0.0f, 3.7f, 0.1f, 3.7f, 0.2f, 3.7f};
  const float cap = Util_EvalPointTable(kSpeed, 3, height);
  const float hs = std::sqrt(s->velocity_m[0] * s->velocity_m[0] + s->velocity_m[2] * s->velocity_m[2]);
  // Both parts are scaled alike to keep the direction: (3, 4) m/s has length 5 and becomes (2.22,
  // 2.96), length 3.7. Vertically only the fall is limited, not the rise.
  if (hs > cap && hs > 0.0f) s->velocity_m[0] *= cap / hs, s->velocity_m[2] *= cap / hs;
  if (s->velocity_m[1] < -5.0f) s->velocity_m[1] = -5.0f;
  static const float kSpin[4] = {0.0f, 1440.0f, 0.2f, 1080.0f};
  // The table is in degrees per second: 1440 at the floor becomes 25.1 rad/s.
  const float spin_cap = Util_EvalPointTable(kSpin, 2, height) * 0.017453292f;
  const float* w = s->angular_velocity;
  const float ws = std::sqrt(w[0] * w[0] + w[1] * w[1] + w[2] * w[2]);
  if (ws > spin_cap && ws > 0.0f)
    for (int32_t i = 0; i < 3; ++i) s->angular_velocity[i] *= spin_cap / ws;
  for (int32_t i = 0; i < 3; ++i) {
    // Momenta and the centimetre velocity are rebuilt even when nothing was capped, so they agree
    // with the metre values on return.
    s->momentum[i] = s->mass * s->velocity_m[i];
    s->angular_momentum[i] = s->inertia * s->angular_velocity[i];
    s->velocity[i] = s->velocity_m[i] * 100.0f;
  }
}
