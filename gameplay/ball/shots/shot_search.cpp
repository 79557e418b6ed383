/*
 * Decides whether a shot goes in before it flies, then looks for a flight that agrees.
 * Ball_ReleaseShot drives it in a fixed order: set up the shared shot record, decide the outcome,
 * simulate launches on copies of the ball until one ends as decided, and launch the real ball at
 * the aim that was found. Simulated and real launches both go through Ball_LaunchShot, so the same
 * record settings shape both. As there is a single record, one shot must be finished before the
 * next is set up. Positions in the record are in centimetres, while the launch solvers work in
 * metres.
 */
#include "gameplay/ball/shots/shot_search.h"

#include <cmath>
#include <initializer_list>
#include <cstring>

#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/physics/ball_frame.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/physics/rim_geometry.h"
#include "gameplay/ball/shots/shot_flight.h"
#include "gameplay/ball/shots/shot_flight_start.h"
#include "gameplay/ball/shots/shot_outcome.h"
#include "gameplay/ball/shots/shot_record.h"
#include "gameplay/contests/three_point_flow.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/teamai/geometry/range_bags.h"
#include "league/game_mode/settings/game_settings.h"
#include "gameplay/rules/history/play_recorder.h"

namespace shot_search_local {

constexpr float kHoopY = 288.95673f;
constexpr float kHoopZ = 1274.445f;
// In metres, unlike the hoop values above; it is the same plane as the 1310.64 cm used in the bank
// launch.
constexpr float kBoardM = 13.1064f;
constexpr float kLowHeight = 248.539f;
constexpr float kDegrees = 0.017453292f;
constexpr int32_t kIdleSteps = 64;
constexpr int32_t kSettledBounces = 2;
// The bank bit is among the cleared ones, so a ball that banked on its last shot does not carry
// the mark into a new launch.
constexpr uint32_t kLaunchCleared = 0x2u | 0x8u | 0x20u | 0x40u | 0x100u | 0x800u | 0x100000u;
constexpr uint32_t kBanked = 0x100u;

BALL_SHOT_RECORD record;
float margin = 0.0f;
const GAME_ACTOR* margin_player = nullptr;
int32_t search_steps = 0;

void FrameSubStep(GAME_BALL* ball) { Ball_Step(ball, 1, BALL_SUB_STEP, 1); }
// Replaceable from outside; passing null to the setter brings this default back.
BALL_SHOT_STEPPER stepper = &FrameSubStep;

float Random() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }

void ToMetres(const float cm[4], float m[4]) {
  for (int32_t i = 0; i < 3; ++i) m[i] = cm[i] * 0.01f;
  m[3] = 1.0f;
}

bool Online() {
  const BALL_FRAME_SEAMS* sv = Ball_GetFrameSeams();
  return sv->Online_IsGameInProgress && sv->Online_IsGameInProgress();
}

// The player is kept with the value so that the getter answers only for the last shooter whose
// margin was stored.
void StoreMargin(const GAME_ACTOR* shooter, float value) {
  margin = value;
  margin_player = shooter;
}

// made and the chance recorded, then the aim kind.
int32_t Classify(int32_t made, float chance) {
  record.made = made;
  record.chance = chance;
  record.forced_make = made;
  // The kind depends on bank_request alone, so the record must have been set up before the outcome
  // is classified.
  const int32_t kind = Ball_ClassifyShotAim(&record);
  record.kind = kind;
  record.bank = kind == 3 ? 1 : 0;
  return kind;
}

void WriteResult(const GAME_BALL& b, const float aim[4], float time) {
  BALL_SHOT_RESULT& r = record.result;
  // The aim is stored in centimetres and without aim_offset, because the launch adds the offset
  // itself.
  std::memcpy(r.aim, aim, sizeof r.aim);
  r.flight_time = time;
  r.rim_contacts = b.rim_contacts;
  r.backboard_contacts = b.backboard_contacts;
  r.floor_bounces = b.floor_bounces;
  std::memcpy(r.rim_impact_position, b.rim_impact[2], sizeof r.rim_impact_position);
  std::memcpy(r.rim_velocity_after, b.rim_impact[1], sizeof r.rim_velocity_after);
  std::memcpy(r.rim_velocity_before, b.rim_impact[0], sizeof r.rim_velocity_before);
  r.first_rim_time = b.first_rim_time;
  r.last_rim_time = b.last_rim_time;
  r.first_backboard_time = b.first_backboard_time;
  r.last_backboard_time = b.last_backboard_time;
  // Horizontal speed only; the vertical part is left out.
  r.rim_speed_after = std::sqrt(b.rim_impact[1][0] * b.rim_impact[1][0] + b.rim_impact[1][2] * b.rim_impact[1][2]);
  r.record_time = time;
  r.bank = record.bank;
  // State 9 is the one the search takes as a ball gone in.
  r.made = b.state == 9 ? 1 : 0;
}

}  // namespace shot_search_local

namespace SSL = shot_search_local;

BALL_SHOT_RECORD* Ball_GetShotRecord() { return &SSL::record; }

// The installed stepper is not part of the record and survives the reset.
void Ball_ResetShotRecord() {
  std::memset(&SSL::record, 0, sizeof SSL::record);
  SSL::margin = 0.0f;
  SSL::margin_player = nullptr;
  SSL::search_steps = 0;
}

// A result of 0 is ambiguous: it is also what a null shooter, or one other than the last stored,
// gets.
float Ball_GetShotMargin(const GAME_ACTOR* shooter) {
  return shooter && shooter == SSL::margin_player ? SSL::margin : 0.0f;
}
int32_t Ball_GetSearchSteps() { return SSL::search_steps; }
void Ball_SetShotSearchStepper(BALL_SHOT_STEPPER stepper) { SSL::stepper = stepper ? stepper : &SSL::FrameSubStep; }

void Ball_AdjustReleasePoint(GAME_BALL* ball) {
  if (!ball || !ball->kinematic) return;
  BALL_KINEMATIC_STATE* k = ball->kinematic;
  // The metre position is the one corrected, and the centimetre copy is rebuilt from it so the two
  // cannot disagree.
  Ball_KeepOutOfHoopColumn(k->position_m);
  k->position_m[3] = 1.0f;
  for (int32_t i = 0; i < 3; ++i) k->position[i] = k->position_m[i] * 100.0f;
  k->position[3] = 1.0f;
}

int32_t Ball_ClassifyShotAim(const BALL_SHOT_RECORD* r) { return r && r->bank_request ? 3 : 0; }

void Ball_SetUpShotRecord(GAME_ACTOR* shooter, GAME_BALL* ball, const float target[4], float chance,
                          uint32_t flags) {
  BALL_SHOT_RECORD& r = SSL::record;
  std::memset(&r, 0, sizeof r);
  r.shooter = shooter;
  const int32_t dir = shooter ? Player_GetAttackDirection(shooter) : 0;
  // The side is settled by precedence: a target wins, then the ball's half of the court when there
  // is no shooter, then the attack direction. Zero counts as the positive side in each case.
  float side = dir < 0 ? -1.0f : 1.0f;
  if (!shooter && ball) side = ball->position[2] < 0.0f ? -1.0f : 1.0f;
  if (target) side = target[2] < 0.0f ? -1.0f : 1.0f;
  r.side = side;
  // The kinematic position is preferred over the ball's own when both exist.
  if (ball && ball->kinematic) {
    std::memcpy(r.release, ball->kinematic->position, sizeof r.release);
  } else if (ball) {
    std::memcpy(r.release, ball->position, sizeof r.release);
  }
  r.release[3] = 1.0f;
  if (target) {
    std::memcpy(r.aim, target, sizeof r.aim);
  } else {
    r.aim[0] = 0.0f, r.aim[1] = SSL::kHoopY, r.aim[2] = side * SSL::kHoopZ;
  }
  r.aim[3] = 1.0f;
  // Until a search writes its result the launch goes at the nominal aim.
  std::memcpy(r.result.aim, r.aim, sizeof r.result.aim);
  const float dx = r.aim[0] - r.release[0], dz = r.aim[2] - r.release[2];
  r.distance = std::sqrt(dx * dx + dz * dz);
  r.direction = static_cast<int32_t>(Util_Atan2Angle16(dx, dz));
  // The outcome inputs the shot set-up has: the chance as the quality and
  // the distance as the release factor (their product against 24 feet).
  r.quality = chance < 0.0f ? 0.0f : chance > 1.0f ? 1.0f : chance;
  r.release_factor = r.distance;
  r.second_parameter = 0.0f;
  r.sign_value = side;
  r.bank_request = (flags & BALL_SHOT_FLAG_BANK) ? 1 : 0;
  r.spin_axis_kind = 0;
  float release_m[4], aim_m[4];
  SSL::ToMetres(r.release, release_m);
  SSL::ToMetres(r.aim, aim_m);
  r.launch_angle = Ball_GetLaunchAngle(release_m, aim_m, 0, (flags & BALL_SHOT_FLAG_NEAR_BASKET) ? 1 : 0,
                                       r.bank_request);
  r.bank_table = r.bank_request;
  // The shot code's flight record of this release (the flag bits are the
  // release's: bit 0 near the basket, bit 2 off the board).
  Ball_BeginShotFlight(shooter, ball, r.release, side, r.bank_request ? 3 : 0, flags, 0);
  if (ball) {
    // The searches fly copies of this template. Holder, next and attachment are cleared so that a
    // copy is tied to no one, and the kinematic pointer is aimed at the record's own state; left
    // as copied, the simulation would move the real ball.
    r.template_ball = *ball;
    r.template_ball.holder = nullptr;
    r.template_ball.next = nullptr;
    r.template_ball.attachment = ACTOR_ATTACHMENT{};
    if (ball->kinematic) r.template_state = *ball->kinematic;
    r.template_ball.kinematic = &r.template_state;
  }
  // Without a kinematic state there is nothing to simulate, and the search returns at once.
  r.armed = ball && ball->kinematic ? 1 : 0;
}

// The flags are tested in order, so a forced make wins over a forced miss, and both win over the
// threshold. Forced outcomes store no margin.
int32_t Ball_DecideShotOutcome(GAME_ACTOR* shooter, uint32_t flags, float chance) {
  int32_t made;
  if (flags & BALL_SHOT_FLAG_MAKE) {
    made = 1;
  } else if (flags & BALL_SHOT_FLAG_MISS) {
    made = 0;
  } else if (flags & BALL_SHOT_FLAG_THRESHOLD) {
    const TEAM_GAME_RECORD* team = shooter ? shooter->team : nullptr;
    const float threshold = TeamAI_DrawFromRangeBag(team ? team->side_index : 0);
    made = chance > threshold ? 1 : 0;
    SSL::StoreMargin(shooter, threshold - chance);
  } else {
    const float draw = SSL::Random();
    // Strictly greater, so a tie is a miss. A chance of 0.45 against a draw of 0.30 is made and
    // stores a margin of -0.15; negative margins mean makes.
    made = chance > draw ? 1 : 0;
    SSL::StoreMargin(shooter, draw - chance);
  }
  return SSL::Classify(made, chance);
}

void Ball_ChooseShotAim(float out[4], int32_t* attempt, BALL_SHOT_RECORD* r, int32_t last, float fraction) {
  if (!out || !r) return;
  if (attempt) ++*attempt;
  std::memcpy(out, r->aim, 4 * sizeof(float));
  // The last attempt uses the nominal aim untouched.
  if (last) return;
  float offset[4];
  Ball_PickShotTarget(offset, r, 0, r->quality, nullptr);
  // The picked offset shrinks as the attempts go on: fraction 0 keeps all of it, 0.5 keeps 0.75
  // and 1 keeps half. Only x and z are moved; the height stays nominal.
  const float keep = 1.0f - 0.5f * (fraction < 0.0f ? 0.0f : fraction > 1.0f ? 1.0f : fraction);
  out[0] += offset[0] * 100.0f * keep;
  out[2] += offset[2] * 100.0f * keep;
}

int32_t Ball_LaunchDirect(const float target[4], float* time, BALL_KINEMATIC_STATE* state, const float start[4],
                          int32_t angle, int32_t kind, float spin) {
  if (!target || !state || !start) return 0;
  float v[4], t = 0.0f;
  Ball_SolveLaunchVelocity(angle, start, target, v, &t);
  const float dx = target[0] - start[0], dz = target[2] - start[2];
  const float len = std::sqrt(dx * dx + dz * dz);
  float w[3] = {0.0f, 0.0f, 0.0f};
  // Kind 6 spins about the vertical axis. The others spin about the horizontal axis at right
  // angles to the flight: a shot straight along +z gets -spin about x. With no horizontal distance
  // there is no such axis and the spin stays zero.
  if (kind == 6) {
    w[1] = spin;
  } else if (len > 0.0f) {
    w[0] = spin * -dz / len;
    w[2] = spin * dx / len;
  }
  for (int32_t i = 0; i < 3; ++i) {
    state->momentum[i] = state->mass * v[i];
    state->angular_momentum[i] = state->inertia * w[i];
  }
  state->momentum[3] = state->angular_momentum[3] = 0.0f;
  Ball_Integrate(state, state, 0.0f, 0, 1);
  if (time) *time = t;
  return 1;
}

int32_t Ball_LaunchBank(float* total_time, float* board_time, BALL_KINEMATIC_STATE* state, const float start[4],
                        const float target[4], int32_t angle, float spin, float side) {
  if (!state || !start || !target) return 0;
  // A bank is solved as a direct shot at the target's mirror image behind the board. On the
  // positive side a target at z = 12.74445 m is mirrored to 26.2128 - 12.74445 = 13.46835 m.
  const float mirrored[4] = {target[0], target[1], 2.0f * side * SSL::kBoardM - target[2], 1.0f};
  float v[4], t = 0.0f;
  Ball_SolveLaunchVelocity(angle, start, mirrored, v, &t);
  // Without speed toward the board the ball cannot reach it, and the next lines would divide by
  // zero.
  if (v[2] == 0.0f) return 0;
  // The ball's centre stops one radius short of the board, so contact is at this plane; a radius
  // of 11.811 cm puts it at 12.98829 m.
  const float zb = side * (1310.64f - Ball_GetRadius()) * 0.01f;
  const float t1 = (zb - start[2]) / v[2];
  // The way back is timed at 65 percent of the incoming speed. At 5 m/s, covering 0.24384 m takes
  // 0.24384 / 3.25 = 0.075 s.
  const float t2 = (zb - target[2]) / (v[2] * 0.65f);
  if (t2 <= 0.0f || t1 < 0.0f) return 0;
  const BALL_FRAME_SEAMS* sv = Ball_GetFrameSeams();
  auto* const build = sv->Ball_BuildBankLaunch ? sv->Ball_BuildBankLaunch : &Ball_SolveBankShot;
  float board[4];
  // The solver works on a copy, so a failed bank leaves the caller's state as it was and the
  // direct launch can still use it. On success only the momenta are copied back, not the position.
  BALL_KINEMATIC_STATE trial = *state;
  for (int32_t i = 0; i < 4; ++i) trial.position_m[i] = start[i];
  if (!build(&trial, start, target, t1 + t2, spin, side, board)) return 0;
  for (int32_t i = 0; i < 4; ++i) {
    state->momentum[i] = trial.momentum[i];
    state->angular_momentum[i] = trial.angular_momentum[i];
  }
  Ball_Integrate(state, state, 0.0f, 0, 1);
  if (total_time) *total_time = t1 + t2;
  if (board_time) *board_time = t1;
  return 1;
}

// With a target, as in the search, the launch starts from the ball's own position. Without one it
// uses the found aim and the recorded release point, and any gap between that point and the ball
// is worked off in flight. The return value is the flight time, or 0 when the ball has no
// kinematic state.
float Ball_LaunchShot(GAME_BALL* ball, const float target[4]) {
  if (!ball || !ball->kinematic) return 0.0f;
  BALL_SHOT_RECORD& r = SSL::record;
  BALL_KINEMATIC_STATE* k = ball->kinematic;
  Ball_AdjustReleasePoint(ball);
  ball->flags = (ball->flags & ~SSL::kLaunchCleared) | BALL_FLAG_RISING;
  ball->decided_made = r.made;
  ball->launch_word = 0;
  float aim[4], start[4], correction[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  const float* base = target ? target : r.result.aim;
  // The offset is in centimetres, so it is added before the change to metres. Search and real
  // launch both add it here, which keeps their aims equal.
  for (int32_t i = 0; i < 3; ++i) aim[i] = (base[i] + r.aim_offset[i]) * 0.01f;
  aim[3] = 1.0f;
  if (target) {
    std::memcpy(start, k->position_m, sizeof start);
  } else {
    SSL::ToMetres(r.release, start);
    // The path is solved from the point the search used, not from where the ball is now, so the
    // difference is kept as a correction.
    for (int32_t i = 0; i < 3; ++i) correction[i] = start[i] - k->position_m[i];
  }
  start[3] = 1.0f;
  const float s = r.topspin ? -1.0f : 1.0f;
  float T = 0.0f;
  bool banked = false;
  if (r.bank) {
    const float spin = s * (r.high_arc ? 720.0f : 1080.0f) * SSL::kDegrees;
    float board_time = 0.0f;
    banked = Ball_LaunchBank(&T, &board_time, k, start, aim, r.launch_angle, spin, r.side) != 0;
    if (banked) {
      ball->flags |= SSL::kBanked;
    } else {
      // When the bank cannot be solved the shot goes direct and needs a fresh angle. It is written
      // into the record, so later attempts start from it as well.
      r.launch_angle = Ball_GetLaunchAngle(start, aim, r.spin_axis_kind, 0, r.bank_table);
    }
  }
  if (!banked) Ball_LaunchDirect(aim, &T, k, start, r.launch_angle, r.spin_axis_kind, s * 720.0f * SSL::kDegrees);
  Ball_Integrate(k, k, 0.0f, 0, 1);
  // The correction is spread over the first 90 percent of the flight. With T = 1 s, a gap of 0.09
  // m is closed at 0.1 m/s.
  const float span = 0.9f * T;
  for (int32_t i = 0; i < 4; ++i) {
    ball->shot_correction_pending[i] = correction[i];
    ball->shot_correction_rate[i] = span > 0.0f ? correction[i] / span : 0.0f;
  }
  ball->shot_correction_time = span;
  if (!ball->shot_correction_off) {
    const BALL_FRAME_SEAMS* sv = Ball_GetFrameSeams();
    if (sv->Rules_SetLastShotLaunchTime) sv->Rules_SetLastShotLaunchTime(GameTimer_GetRootSeconds());
    ball->rim_contacts = ball->backboard_contacts = ball->floor_bounces = ball->player_contacts = 0;
    for (int32_t i = 0; i < 3; ++i) ball->shot_values[i] = r.values[i];
  }
  Ball_MirrorIntoRecord(ball);
  return T;
}

// Returns 1 as soon as a simulated flight ends the way the record's made says. On 0 the caller
// launches anyway, at whatever aim the result holds.
int32_t Ball_SearchShotTrajectory(int32_t attempts, const float target[4]) {
  BALL_SHOT_RECORD& r = SSL::record;
  SSL::search_steps = 0;
  if (!r.armed) return 0;
  // A given target leaves nothing to vary, so one attempt is enough.
  if (target) attempts = 1;
  const bool online = SSL::Online();
  bool budget = false;
  r.success = 0;
  int32_t attempt = 0;
  for (int32_t i = 0; i < attempts && !r.success; ++i) {
    // Every attempt starts from fresh copies, since a flight changes both the ball and its state.
    BALL_KINEMATIC_STATE state = r.template_state;
    GAME_BALL sim = r.template_ball;
    sim.kinematic = &state;
    sim.holder = nullptr;
    sim.rim_contacts = sim.backboard_contacts = sim.floor_bounces = sim.player_contacts = 0;
    sim.first_rim_time = sim.last_rim_time = sim.first_backboard_time = sim.last_backboard_time = 0.0f;
    sim.flight_clock = 0.0f;
    sim.flags &= ~BALL_FLAG_OUT_OF_BOUNDS;
    sim.state = 3;
    sim.shot_correction_off = 1;  // a what-if launch tells the rules nothing
    float aim[4];
    if (target) {
      std::memcpy(aim, target, sizeof aim);
    } else {
      const bool last = budget || i == attempts - 1;
      // With 5 attempts the first four get 0, 0.25, 0.5 and 0.75. The test for a single attempt
      // also prevents a division by zero.
      const float fraction = attempts <= 1 || budget ? 1.0f : static_cast<float>(i) / static_cast<float>(attempts - 1);
      Ball_ChooseShotAim(aim, &attempt, &r, last ? 1 : 0, fraction);
    }
    Ball_LaunchShot(&sim, aim);
    float clock = 0.0f, low = 0.0f, last_y = state.position[1];
    int32_t idle = 0;
    bool decided = false, made = false, over = false;
    while (true) {
      const float before[3] = {state.position[0], state.position[1], state.position[2]};
      SSL::stepper(&sim);
      ++SSL::search_steps;
      clock += BALL_SUB_STEP;
      sim.flight_clock = clock;
      const bool moved = state.position[0] != before[0] || state.position[1] != before[1] ||
                         state.position[2] != before[2];
      // Counts consecutive steps without movement; any change of position starts the count again.
      idle = moved ? 0 : idle + 1;
      if (clock > BALL_SHOT_MAX_FLIGHT || idle >= SSL::kIdleSteps || Ball_IsStuckAtRim(&sim)) {
        // A flight already over that was still followed ends decided.
        decided = over;
        break;
      }
      if (sim.state == 9) {
        decided = made = true;
        break;
      }
      const bool falling = state.position[1] < last_y;
      last_y = state.position[1];
      // Time spent below the low height in one stretch; rising above it resets the clock to 0.
      low = state.position[1] < SSL::kLowHeight ? low + BALL_SUB_STEP : 0.0f;
      const bool touched = sim.rim_contacts > 0 || sim.backboard_contacts > 0 || sim.player_contacts > 0;
      const bool out = (sim.flags & BALL_FLAG_OUT_OF_BOUNDS) != 0;
      // Over: a player touched it, it left the court, it came off the
      // board's side (4) or came to the floor for good (2, 0), or it has
      // been low for more than a second and falls.
      over = over || sim.player_contacts > 0 || out || sim.state == 4 || sim.state == 2 || sim.state == 0 ||
             (low > 1.0f && falling);
      // A miss that nothing has touched is followed on through its first
      // bounce: an air ball that lands inside and bounces out is one to
      // refuse below. Once it rolls, rests or has bounced twice it stays
      // for the players.
      if (over && (touched || out || sim.state == 0 || sim.state == 2 || sim.floor_bounces >= SSL::kSettledBounces)) {
        decided = true;
        break;
      }
    }
    if (decided) {
      SSL::WriteResult(sim, aim, clock);
      // A banked miss from under 457.2 cm (15 feet) must at least touch the rim, or the attempt is
      // refused.
      const bool short_bank_miss = !made && r.bank && sim.rim_contacts == 0 && r.distance < 457.2f;
      // A miss that touches neither rim, board nor player and leaves the
      // court has flown on past the basket: no miss a shot is decided to be.
      const bool out_untouched = !made && (sim.flags & BALL_FLAG_OUT_OF_BOUNDS) && sim.rim_contacts == 0 &&
                                  sim.backboard_contacts == 0 && sim.player_contacts == 0;
      // The flight has to match the decision in either direction: a simulated make is as wrong for
      // a decided miss as the reverse.
      if (((made && r.made) || (!made && !r.made)) && !short_bank_miss && !out_untouched) r.success = 1;
      ++r.searches;
    } else if (i == attempts - 1 || budget) {
      // The final attempt's aim is the one the ball is launched at.
      SSL::WriteResult(sim, aim, clock);
    }
    // Past the step budget the following attempts use the nominal aim, and past the limit the
    // search gives up. Online neither applies, and the number of attempts is the only bound on the
    // loop.
    if (!online) {
      if (SSL::search_steps > BALL_SHOT_STEP_LIMIT && budget) return 0;
      if (SSL::search_steps > BALL_SHOT_STEP_BUDGET) budget = true;
    }
  }
  return r.success;
}

// The order is binding: the set-up clears the record, the decision writes made and bank, the
// search reads them, and the launch uses the aim the search left.
void Ball_ReleaseShot(GAME_ACTOR* shooter, GAME_BALL* ball, const float target[4], float chance, uint32_t flags) {
  if (!ball || !ball->kinematic) return;
  // The callers release the ball into state 3 first; a launch without that
  // release leaves the ball with its holder.
  ball->shooter = shooter;
  ball->basket_shooter = shooter;
  // The contests hear the release and the shot (each only in its contest).
  for (int32_t event : {1, 2}) {
    GameType_OnThreePointBallEvent(shooter, ball, event);
    GameType_OnDunkBallEvent(shooter, ball, event);
  }
  Ball_SetUpShotRecord(shooter, ball, target, chance, flags);
  const BALL_FRAME_SEAMS* sv = Ball_GetFrameSeams();
  const uint32_t override_flags = sv->GameMode_GetOverrideFlags ? sv->GameMode_GetOverrideFlags() : 0u;
  // Under this override every shot that is not a bank is a miss, even one flagged as a make, with
  // a margin fixed at 1.
  if (GameMode_IsOverrideEnabled() && (override_flags & 0x8u) && !(flags & BALL_SHOT_FLAG_BANK)) {
    SSL::StoreMargin(shooter, 1.0f);
    SSL::Classify(0, chance);
  } else if (GameMode_GetPlayType() == 4 && GameMode_GetPlayVariant() == 1) {
    const int32_t made = chance > SSL::Random() ? 1 : 0;
    SSL::StoreMargin(shooter, made ? -1.0f : 1.0f);
    // Only the recorded chance is reshaped; the make was already drawn against the raw one. A
    // chance of 0.05 is recorded as 0.75, and anything from 0.1 up as 0.9.
    const float shown = chance * 3.0f + 0.6f;
    SSL::Classify(made, shown < 0.6f ? 0.6f : shown > 0.9f ? 0.9f : shown);
  } else {
    Ball_DecideShotOutcome(shooter, flags, chance);
  }
  Ball_SearchShotTrajectory(SSL::Online() ? BALL_SHOT_ATTEMPTS_ONLINE : BALL_SHOT_ATTEMPTS, nullptr);
  // Disarmed once used, so a further search does nothing until another set-up.
  SSL::record.armed = 0;
  Ball_LaunchShot(ball, nullptr);
  Rules_RecordShotAttempt(shooter, 0, chance, 0, 0);
  // A shot released into its flight turns the players to the rebound
  // whichever release sent it (a free throw launches before its release and
  // is set up by its release event).
  Ball_StartShotFlight(ball);
}

// The three wrappers differ in the flags they add; on becomes bit 0 in each.
void Ball_ReleaseShotSimple(GAME_ACTOR* shooter, GAME_BALL* ball, const float target[4], float chance, int32_t on) {
  Ball_ReleaseShot(shooter, ball, target, chance, on ? 1u : 0u);
}
void Ball_ReleaseShotMarked(GAME_ACTOR* shooter, GAME_BALL* ball, const float target[4], float chance, int32_t on) {
  Ball_ReleaseShot(shooter, ball, target, chance, (on ? 1u : 0u) | BALL_SHOT_FLAG_MARKED);
}
void Ball_ReleaseShotUntargeted(GAME_ACTOR* shooter, GAME_BALL* ball, float chance, int32_t on) {
  // With a null target the set-up aims at the hoop on the shooter's attack side.
  Ball_ReleaseShot(shooter, ball, nullptr, chance, (on ? 1u : 0u) | BALL_SHOT_FLAG_UNTARGETED);
}
