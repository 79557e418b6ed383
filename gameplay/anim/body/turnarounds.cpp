/*
 * Turns a player toward the basket with a timed clip, and works out where jumps, spot-ups and
 * event marks put him. A turnaround measures the angle from body to basket, picks a table row by
 * it, enters the timed-clip state and only then fills that state's words and plays the clip; a
 * moving turn also gets a landing correction. Headings are 16-bit angles, so their differences are
 * wrapped to a signed half turn before they are compared. The optional services share one table,
 * and each entry is tested for null before its call.
 */
#include "gameplay/anim/body/turnarounds.h"

#include <cfloat>
#include <cmath>

#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "engine/input/actor_controller.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_ref.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/anim_tables.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/choice/situation_tests.h"
#include "gameplay/anim/state/transitional_states.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/court/state_predicates.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"

// Rows must stay in ascending order of largest_turn, because the lookup takes the first that fits.
// Each row's mirrored reference is the plain one of the row opposite, so a negated turn with the
// mirrored column finds the matching clip. The start of -1 is not read for moving turns, which
// compute their own.
ANIM_TURNAROUND_ROW ANIM_MOVING_TURN_ROWS[ANIM_TURNAROUND_ROWS] = {
    {{0x52fd5551u, {}}, {0xa8f26832u, {}}, -24576, -1.0f, -1.0f, 1.0f, 1},
    {{0xffabcc03u, {}}, {0x05a4f160u, {}}, -10923, -1.0f, -1.0f, 1.0f, 1},
    {{0x135e11fbu, {}}, {0x135e11fbu, {}}, 10923, -1.0f, -1.0f, 1.0f, 1},
    {{0x05a4f160u, {}}, {0xffabcc03u, {}}, 24576, -1.0f, -1.0f, 1.0f, 1},
    {{0xa8f26832u, {}}, {0x52fd5551u, {}}, 32768, -1.0f, -1.0f, 1.0f, 1},
};
// Here the start column is used and foot_plant is not read. The order of largest_turn matters as
// above.
ANIM_TURNAROUND_ROW ANIM_STANDING_TURN_ROWS[ANIM_TURNAROUND_ROWS] = {
    {{0x80d1e64fu, {}}, {0x4d3f3cbfu, {}}, -20025, 0.0f, -1.0f, 1.0f, 0},
    {{0x135e11fbu, {}}, {0x135e11fbu, {}}, -14564, 0.0f, -1.0f, 1.0f, 0},
    {{0x135e11fbu, {}}, {0x135e11fbu, {}}, 14564, 0.0f, -1.0f, 1.0f, 0},
    {{0x135e11fbu, {}}, {0x135e11fbu, {}}, 20025, 0.0f, -1.0f, 1.0f, 0},
    {{0x7adedb2cu, {}}, {0xb73001dcu, {}}, 32768, 0.0f, -1.0f, 1.0f, 0},
};

namespace turnarounds_local {
constexpr int32_t kTurnBalanceRating = 12;
constexpr float kBasketZ = 1274.445f;
constexpr float kArcOffset = -121.92f;
constexpr float kReachToleranceA = 25.4f;
constexpr float kReachToleranceB = 17.78f;
constexpr float kWindowTail = 1.0f / 6.0f;
constexpr float kWindowGap = 0.05f;
constexpr float kTravelScale = 0.010936133f;  // per yard

ANIM_TURNAROUND_SERVICES services = {};

// Wraps an angle difference into -32768..32767, so 40000 becomes -25536, the shorter way round.
int32_t Short(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v)); }
int32_t Abs(int32_t v) { return v < 0 ? -v : v; }

int32_t OffenceDirection() {
  const RULES_STATE* rs = Rules_GetState();
  return Actor_GetAttackDirection(rs ? rs->offence : nullptr) < 0 ? -1 : 1;
}

constexpr int32_t kTurnaroundMove = 19;
constexpr uint32_t kNoMovingTurn = 1u << 6;  // first flag word
constexpr uint32_t kClipTurns = 0x800u;      // the player's clip word
constexpr int32_t kAimedTurn = 8192;         // 45 degrees
constexpr int32_t kLargeTurn = 24576;
constexpr int32_t kClipTurnMin = 2731;  // 15 degrees
constexpr int32_t kFootPlantEvent = 13;

float Length(float x, float z) { return std::sqrt(x * x + z * z); }
float Duration(const ANIM_TURNAROUND_ROW& row, const ANIM_CLIP* clip) {
  return row.duration < 0.0f ? clip->duration : row.duration;
}
// The wrapped heading change that the clip's root still makes from the given time to its end.
int32_t RootTurn(const ANIM_CLIP* clip, float from) {
  ANIM_ROOT_DELTA d;
  Anim_SampleRootDelta(clip, from, clip->duration, &d);
  return Short(d.heading);
}
// The first row whose largest turn is not below the turn, else the last.
ANIM_TURNAROUND_ROW& RowFor(ANIM_TURNAROUND_ROW* rows, int32_t turn) {
  // With the moving rows, -30000 takes row 0, -20000 row 1, 0 row 2 and 30000 row 4. A negated
  // -32768 is 32768, which the last row still covers.
  for (int32_t i = 0; i < ANIM_TURNAROUND_ROWS; ++i)
    if (rows[i].largest_turn >= turn) return rows[i];
  return rows[ANIM_TURNAROUND_ROWS - 1];
}
// The words belong to the timed-clip state, so they are written after the switch into it.
void EnterTimedClip(GAME_ACTOR* a, float duration) {
  Anim_SwitchState(a, &ANIM_STATE_TIMED_CLIP);
  a->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  ANIM_TIMED_CLIP_WORDS* w = Anim_StateParams<ANIM_TIMED_CLIP_WORDS>(a->anim_state);
  w->end_time = duration;
  w->shot_seen = 0;
}
}  // namespace turnarounds_local
namespace TAL = turnarounds_local;

void Anim_SetTurnaroundServices(const ANIM_TURNAROUND_SERVICES* services) {
  // The table is copied, so the caller's need not outlive the call; null empties every entry.
  TAL::services = services ? *services : ANIM_TURNAROUND_SERVICES{};
}
const ANIM_TURNAROUND_SERVICES& Anim_GetTurnaroundServices() { return TAL::services; }

int32_t Anim_MeetsLandingWindow(GAME_ACTOR* actor, int32_t heading, const ANIM_CLIP* clip, float from, float to,
                                float out[5]) {
  // Cleared before any test, so each failing return leaves zeros, which callers may use as "no
  // correction".
  for (int32_t i = 0; i < 5; ++i) out[i] = 0.0f;
  if (!actor || !actor->physics || !clip) return 0;
  // The landing is sampled no later than 1/6 s before the clip ends, and the window closes 0.05 s
  // earlier. A 1.2 s clip played to its end gives b = 1.033 and g = 0.983; a start at or after g
  // cannot fit.
  const float b = std::fmin(to, clip->duration - TAL::kWindowTail);
  const float g = b - TAL::kWindowGap;
  if (g <= from) return 0;
  const float* p = actor->physics->position;
  const float start[4] = {p[0], 0.0f, p[2], 1.0f};
  float e[4];
  Anim_ApplyRootMotion(clip, start, from, b, heading, actor->scale, e, nullptr, 1);
  const float dir = static_cast<float>(TAL::OffenceDirection());
  // Deep in the attacked half only the side distance counts: beyond 792.48 (670.56 + 121.92)
  // either way is refused. Elsewhere the landing must lie within 845.82 cm of the basket.
  if (e[2] * dir > ANIM_LANDING_DEEP_Z) {
    if (e[0] - ANIM_LANDING_SIDE_MARGIN > ANIM_LANDING_SIDE_LIMIT ||
        e[0] + ANIM_LANDING_SIDE_MARGIN < -ANIM_LANDING_SIDE_LIMIT)
      return 0;
  } else {
    const float dz = e[2] - dir * TAL::kBasketZ;
    if (e[0] * e[0] + dz * dz > ANIM_LANDING_BASKET_RANGE_SQ) return 0;
  }
  if (!Rules_IsPointBeyondArc(e, TAL::kArcOffset)) return 0;
  float first = 0.0f, second = 0.0f;
  if (!TAL::services.reach_correction ||
      !TAL::services.reach_correction(actor, clip, b, TAL::kReachToleranceA, TAL::kReachToleranceB, &first, &second))
    return 0;
  const float length = std::sqrt(first * first + second * second);
  const float ex = e[0] - p[0], ez = e[2] - p[2];
  // The correction may be no longer than the jump's own ground travel, nor than 45.72. For a 200
  // cm jump, a correction of (60, 80) has length 100 and shrinks to (27.4, 36.6), keeping its
  // direction.
  const float cap = std::fmin(std::sqrt(ex * ex + ez * ez), ANIM_LANDING_OFFSET_CAP);
  if (length > cap && length > 0.0f) {
    first *= cap / length;
    second *= cap / length;
  }
  // The components are stored swapped, second before first; the turnaround start passes its state
  // words as this array, so the order is part of the contract.
  out[0] = second;
  out[1] = first;
  out[2] = 0.0f;
  out[3] = from;
  out[4] = g;
  return 1;
}

uint32_t Anim_PlacementSpotBit(int32_t spot_index, int32_t side) {
  uint32_t m = 1u << (static_cast<uint32_t>(spot_index) % 32u);
  // For side -1 neighbouring bits trade places in the pairs 4-5, 6-7, 8-9, 10-11, 13-14, 15-16,
  // 17-18 and 19-20, while the others stay. Spot 4 thus gives bit 5, and spot 12 keeps bit 12.
  if (side == -1) m = (m & 0xffe0100fu) | ((m >> 1) & 0xaa550u) | ((m & 0xaa550u) << 1);
  return m;
}

int32_t Anim_FindNearestMarkPlacement(int32_t spot_index, const float target[4], int32_t heading, int32_t kind,
                                      int32_t side, float point[4], float out[4], const ANIM_EVENT_ROW** row) {
  if (row) *row = nullptr;
  float spot[4];
  if (!TAL::services.get_court_spot || !TAL::services.get_court_spot(spot_index, spot)) return 0;
  const float dir = static_cast<float>(TAL::OffenceDirection());
  // Negating both x and z turns the spot half round the court centre when the offence attacks the
  // negative end.
  spot[0] *= dir;
  spot[2] *= dir;
  const uint32_t m = Anim_PlacementSpotBit(spot_index, side);
  const float px = point[0] - spot[0], pz = point[2] - spot[2];
  const float d = std::sqrt(px * px + pz * pz);
  const int32_t q = static_cast<int32_t>(Util_Atan2Angle16(target[0] - spot[0], target[2] - spot[2]));
  const ANIM_REF_TABLES* tables = Anim_GetRefTables();
  const ANIM_EVENT_ROW* best = nullptr;
  float best_cost = FLT_MAX;
  for (int32_t i = 0; tables && i < tables->event_rows.count; ++i) {
    const ANIM_EVENT_ROW& r = tables->event_rows.rows[i];
    // A set flag bit excludes the row from that spot.
    if (r.kind != kind || (r.flags & m)) continue;
    const int32_t end = side == -1 ? -r.end_heading : r.end_heading;
    // The cost adds two squares: the travel error in yards and the facing error in units of 45
    // degrees. A row 91.44 cm off and 8192 units off costs 1 + 1 = 2. On equal cost the earlier
    // row stays.
    const float travel = (d - r.travel) * TAL::kTravelScale;
    const float turn = static_cast<float>(TAL::Short(end + heading - q)) / 8192.0f;
    const float cost = travel * travel + turn * turn;
    if (cost < best_cost) {
      best_cost = cost;
      best = &r;
    }
  }
  if (!best) return 0;
  float sa, ca;
  Util_AngleSinCos(heading, &sa, &ca);
  // The start lies the row's travel behind the spot along the heading, where heading 0 points
  // along +z. Until here point was only read, so a failed search leaves it and out unchanged.
  point[0] = spot[0] - best->travel * sa;
  point[1] = spot[1];
  point[2] = spot[2] - best->travel * ca;
  const float x = side == -1 ? -best->mark_x : best->mark_x;
  const float y = best->mark_z;
  // The mark's local offset is rotated by the heading and added to the new start; side -1 has
  // already flipped its x.
  out[0] = point[0] + ca * x + sa * y;
  out[1] = point[1];
  out[2] = point[2] + ca * y - sa * x;
  out[3] = 1.0f;
  if (row) *row = best;
  return 1;
}

float Anim_GetTurnBalanceRate(int32_t rating, int32_t a, int32_t b, int32_t c) {
  // Ratings up to 49 give f = 0 and 99 gives 1, so the tolerated angle m runs from 910 units
  // (about 5 degrees) to 5461 (about 30).
  float f = (static_cast<float>(rating) / 99.0f - 0.5f) * 2.0f;
  f = f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
  const int32_t m = static_cast<int32_t>(f * 4551.0f) + 910;
  const int32_t d1 = TAL::Abs(TAL::Short(a - b)), d2 = TAL::Abs(TAL::Short(a - c));
  const float d = static_cast<float>(d1 < d2 ? d1 : d2);
  const float mf = static_cast<float>(m);
  // Within m of the nearer heading the balance gains, from 35 a second at no difference down to 0
  // at m; past it, it loses up to 200 a second at half a turn. For rating 0, d = 455 gives 17.5
  // and d = 16839 gives -100.
  if (d < mf) return std::fmin(std::fmax(d * -35.0f / mf + 35.0f, 0.0f), 35.0f);
  return std::fmin(std::fmax((d - mf) * -200.0f / (32768.0f - mf), -200.0f), 0.0f);
}

void Anim_AccrueTurnBalance(GAME_ACTOR* player, int32_t a, int32_t b, int32_t c) {
  if (!player || !player->anim_state) return;
  PLAYER_GAME_STATE* ps = Player_GetActorGameState(player);
  // A player without a game state counts as rating 0, the narrowest tolerance.
  const int32_t rating = ps ? Player_GetRating(ps, TAL::kTurnBalanceRating) : 0;
  player->anim_state->turn_balance += Anim_GetTurnBalanceRate(rating, a, b, c) * GameTimer_GetLastStep();
}

int32_t Anim_StartTurnaround(GAME_ACTOR* actor) {
  ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  if (!s || !actor->physics) return 0;
  if (s->prev_desc == &ANIM_STATE_TIMED_CLIP) return 0;
  if (actor->controller && actor->controller->requested_move == TAL::kTurnaroundMove) return 0;
  const float* p = actor->physics->position;
  const float dir = static_cast<float>(Player_GetAttackDirection(actor) < 0 ? -1 : 1);
  const float bx = -p[0], bz = dir * TAL::kBasketZ - p[2];
  const int32_t c = static_cast<int32_t>(Util_Atan2Angle16(bx, bz));
  const int32_t root_facing = Anim_GetRootMotionFacing(actor);
  const int32_t delta = TAL::Short(root_facing - c);
  const float distance = TAL::Length(bx, bz);
  const float* v = actor->physics->velocity;  // cm/s
  const float speed = TAL::Length(v[0], v[2]);
  const int32_t facing = Anim_GetActorFacing(actor);
  const int32_t front = dir * p[2] > 0.0f;
  const int32_t w = TAL::services.ball_in_first_hand ? TAL::services.ball_in_first_hand(actor) : 0;
  const int32_t l = TAL::services.signature_turn ? TAL::services.signature_turn(actor) : 0;
  if (delta <= ANIM_TURNAROUND_TURNED && distance >= ANIM_TURNAROUND_FAR) return 0;

  // Moving turns need range, speed, the attacked half and a clear flag. If any test fails, or the
  // row's clip is not found, control falls through to the standing rows.
  if (distance >= ANIM_MOVING_TURN_RANGE && speed >= ANIM_MOVING_TURN_SPEED && front &&
      !(s->flag_word1 & TAL::kNoMovingTurn)) {
    const int32_t vh = static_cast<int32_t>(Util_Atan2Angle16(v[0], v[2]));
    if (TAL::Abs(TAL::Short(root_facing - vh)) < TAL::kAimedTurn) {
      int32_t turn = TAL::Short(c + l - vh);
      const ANIM_PLAYER* player = actor->anim_player;
      const ANIM_LAYER* layer = player ? player->layer_a : nullptr;
      // For a turn of 135 degrees or more either direction will do, so it follows the way the
      // current clip is still rotating. With turn 26000 and -3000 left in the clip, turn becomes
      // -26000 and row 0 is taken instead of row 4.
      if (TAL::Abs(turn) >= TAL::kLargeTurn && player && (player->clip_word & TAL::kClipTurns) && layer &&
          layer->clip && layer->clip->duration - layer->time > 0.1f) {
        const int32_t rest = TAL::RootTurn(layer->clip, layer->time);
        if (TAL::Abs(rest) > TAL::kClipTurnMin && (rest < 0) != (turn < 0)) turn = -turn;
      }
      if (w) turn = -turn;
      ANIM_TURNAROUND_ROW& row = TAL::RowFor(ANIM_MOVING_TURN_ROWS, turn);
      if (const ANIM_CLIP* clip = Anim_GetRefAnimation(w ? &row.mirrored : &row.plain)) {
        float start = 0.0f;
        if (row.foot_plant && TAL::services.foot_plant_start)
          start = TAL::services.foot_plant_start(actor, clip, TAL::kFootPlantEvent, 0.05f,
                                                 std::fmin(clip->duration - 0.5f, 1.0f));
        start = std::fmax(start, 0.0f);
        const float duration = TAL::Duration(row, clip);
        TAL::EnterTimedClip(actor, duration);
        ANIM_TIMED_CLIP_WORDS* words = Anim_StateParams<ANIM_TIMED_CLIP_WORDS>(s);
        // The result is ignored on purpose of the flow: when the landing does not fit, the words
        // hold zeros and the turn plays uncorrected. Five consecutive floats are written from dx
        // on, so the layout of those words must match.
        Anim_MeetsLandingWindow(actor, vh, clip, start, duration, &words->dx);
        Anim_ClearRootMotionAdjust(actor);
        Anim_PlayOnActorSimple(actor, clip, start, 0.0f, row.rate, vh - facing, 1, 1, nullptr);
        return 1;
      }
    }
  }

  const int32_t step_foot = Anim_GetStepFoot(actor);
  // This equals c + l - root_facing, the turn still needed; step foot 2 uses the mirrored column
  // and so the opposite sign.
  int32_t turn = TAL::Short(l - delta);
  if (step_foot == 2) turn = -turn;
  ANIM_TURNAROUND_ROW& row = TAL::RowFor(ANIM_STANDING_TURN_ROWS, turn);
  // The mirrored clip must resolve even when the plain one will play. Both checks come before the
  // state switch, so a refusal leaves the actor untouched.
  if (!Anim_GetRefAnimation(&row.mirrored)) return 0;
  const ANIM_CLIP* clip = Anim_GetRefAnimation(step_foot == 2 ? &row.mirrored : &row.plain);
  if (!clip) return 0;
  // The clip's own root turn is taken off the starting heading so that it ends facing c + l. With
  // c = 10000, l = 0 and rest = 14000 it starts at -4000 and turns on to 10000.
  const int32_t rest = TAL::RootTurn(clip, row.start);
  TAL::EnterTimedClip(actor, TAL::Duration(row, clip));
  Anim_ClearRootMotionAdjust(actor);
  ANIM_TIMED_CLIP_WORDS* words = Anim_StateParams<ANIM_TIMED_CLIP_WORDS>(s);
  // A standing turn carries no landing offset, so words left from earlier use are cleared.
  words->dx = words->dz = words->progress = words->path_start = words->path_end = 0.0f;
  Anim_PlayOnActorSimple(actor, clip, row.start, 0.0f, row.rate, c + l - rest - facing, 1, 1, nullptr);
  return 1;
}

int32_t Anim_AdjustSpotUpLanding(const ANIM_SPOT_UP_PLAN* plan, GAME_ACTOR* player, float speed_value,
                                 float out_point[4], int32_t* out_facing) {
  if (!plan || !plan->clip || !player || player->kind != ACTOR_KIND_PLAYER || speed_value < 0.1f) return 0;
  const RULES_STATE* rs = Rules_GetState();
  if (!rs || !player->team || player->team != rs->offence) return 0;
  const float end = plan->end_time - 0.2f;
  float point[4];
  int32_t facing = 0;
  Anim_ApplyRootMotion(plan->clip, plan->start, plan->start_time, end, plan->facing, player->scale, point, &facing,
                       1);
  point[0] += plan->offset[0];
  point[2] += plan->offset[1];
  // The planned turn is held to what 80 degrees a second allows by the end time. With end_time
  // 0.7, end is 0.5 and the limit 7282, so a planned 10000 is cut to 7282.
  const float limit = end * static_cast<float>(ANIM_SPOT_UP_TURN_RATE);
  const float turn = std::fmin(std::fmax(static_cast<float>(plan->turn), -limit), limit);
  facing = TAL::Short(facing + static_cast<int32_t>(turn));
  PLAYER_GAME_STATE* ps = Player_GetActorGameState(player);
  const int32_t rating = ps ? Player_GetRating(ps, ANIM_SPOT_UP_RATING) : 0;
  // Only a landing inside the band around the arc, from a player rated 61 or more, is shifted.
  if (!plan->keep_landing && !Rules_IsPointBeyondArc(point, ANIM_SPOT_UP_BAND) &&
      Rules_IsPointBeyondArc(point, -ANIM_SPOT_UP_BAND) && rating >= ANIM_SPOT_UP_MIN_RATING &&
      TAL::services.arc_correction) {
    float shift[4] = {};
    if (TAL::services.arc_correction(player, point, 25.4f, 20.32f, shift)) {
      const float* at = player->physics ? player->physics->position : point;
      // The shift is capped at the distance from the player to the landing, but never below 15.24;
      // without physics that distance is 0. A shift of (30, 40) with the landing 25 away is halved
      // to (15, 20).
      const float cap = std::fmax(TAL::Length(point[0] - at[0], point[2] - at[2]), 15.24f);
      const float length = TAL::Length(shift[0], shift[2]);
      const float k = length > cap ? cap / length : 1.0f;
      point[0] += shift[0] * k;
      point[2] += shift[2] * k;
    }
  }
  // The out values are read before they are overwritten, so the caller must have initialised them.
  // Early returns leave them alone, and a change in y alone does not count.
  const int32_t changed = point[0] != out_point[0] || point[2] != out_point[2] ||
                          TAL::Short(facing - *out_facing) != 0;
  for (int32_t i = 0; i < 4; ++i) out_point[i] = point[i];
  *out_facing = facing;
  return changed;
}
