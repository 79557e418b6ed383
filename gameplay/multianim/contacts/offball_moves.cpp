/*
 * Chooses, steps and ends the single-actor moves that carry an attacker without the ball toward a
 * wanted point. The tables must be resolved first, because measured travel and mirrored zones are
 * written into the rows that placing and choosing read. Choosing filters one table by flags and
 * zones, has the placement work out turn and miss for each row left, and draws among those that
 * pass. The update works on the state's own block and releases the move lock, and the finish hands
 * over to the requested move.
 */
#include "gameplay/multianim/contacts/offball_moves.h"

#include <algorithm>
#include <cmath>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/anim_state_exit.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/choice/anim_choice.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/pairs/group_reach.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/ball_queries.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/multianim/core/multi_anim_strategy.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/fouls/rules_defence.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"

// The address of this record identifies the state: MultiAnim_IsInOffBallMove compares pointers, so
// a copy would not be recognised.
const ANIM_STATE_DESC MULTIANIM_STATE_OFFBALL_MOVE = {0x4c000000u, nullptr, MultiAnim_UpdateOffBallMove,
                                                      MultiAnim_FinishOffBallMove, Actor_ExitAnimState};

namespace offball_moves_local {
// The choice and the update both use this margin for the player's zone, while the ball's zone is
// taken with 0.
constexpr float kZoneMargin = -824.0f;
constexpr float kArrival = 243.84f;

// No default row names a clip: each is the none hash with its kind.
template <int N>
struct TABLE {
  MULTIANIM_OFFBALL_MOVE_ROW rows[N];
  explicit TABLE(int32_t kind) {
    for (MULTIANIM_OFFBALL_MOVE_ROW& r : rows) {
      r = MULTIANIM_OFFBALL_MOVE_ROW{};
      r.ref.name_hash = ANIM_NO_ANIMATION_HASH;
      r.kind = kind;
    }
  }
};
// Not const, because resolving writes travel and mirrored zones into these rows.
TABLE<24> kind3(3);
TABLE<45> kind6(6);
TABLE<45> kind7(7);
TABLE<10> special(OFFBALL_MOVE_SPECIAL_KIND);

MULTIANIM_OFFBALL_MOVE_TABLE Defaults(int32_t kind) {
  switch (kind) {
    case 3:
      return {kind3.rows, 24};
    case 6:
      return {kind6.rows, 45};
    case 7:
      return {kind7.rows, 45};
    default:
      return {nullptr, 0};
  }
}
// Installing copies only the row pointers, so the caller's rows must stay alive while installed,
// and resolving writes into them.
MULTIANIM_OFFBALL_MOVE_TABLE installed[OFFBALL_MOVE_KINDS] = {};
MULTIANIM_OFFBALL_MOVE_TABLE installed_special = {};
bool have_installed = false;
// Mirroring undoes itself when repeated (zone 4 becomes 5, then 4 again), so this flag keeps the
// full resolve from a second pass. Installing tables does not clear it: after the first full
// resolve, newly installed rows are measured only by calling MultiAnim_ResolveMoveTable directly.
bool measured = false;

const ANIM_CLIP* Clip(MULTIANIM_OFFBALL_MOVE_ROW* r) { return Anim_GetRefAnimation(&r->ref); }
const ANIM_CLIP* Clip(const MULTIANIM_OFFBALL_MOVE_ROW* r) { return Clip(const_cast<MULTIANIM_OFFBALL_MOVE_ROW*>(r)); }
float Length(const ANIM_CLIP* c) { return c ? c->duration : 0.0f; }
MULTIANIM_OFFBALL_MOVE_WORDS* Words(GAME_ACTOR* a) { return Anim_StateParams<MULTIANIM_OFFBALL_MOVE_WORDS>(a->anim_state); }
int32_t AngleTo(const float* from, const float* to) {
  return static_cast<int32_t>(Util_Atan2Angle16(to[0] - from[0], to[2] - from[2])) & 0xFFFF;
}
// Signed shortest difference of two 16-bit angles, where 0x10000 is a full turn: 0x0100 against
// 0xFF00 gives 0x0200, not a large negative number.
int32_t Diff16(int32_t a, int32_t b) { return static_cast<int16_t>(static_cast<uint16_t>(a - b)); }
void Unlock(GAME_ACTOR* a) { a->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK; }


GAME_ACTOR* OnCourtHolder() {
  const GAME_BALL* ball = Ball_GetCurrentBall();
  GAME_ACTOR* h = ball ? ball->holder : nullptr;
  return h && h->kind == ACTOR_KIND_PLAYER ? h : nullptr;
}
}  // namespace offball_moves_local
namespace OBM = offball_moves_local;

MULTIANIM_OFFBALL_MOVE_TABLE MultiAnim_GetOffBallMoveTable(int32_t kind) {
  if (kind < 0 || kind >= OFFBALL_MOVE_KINDS) return {nullptr, 0};
  return OBM::have_installed ? OBM::installed[kind] : OBM::Defaults(kind);
}
MULTIANIM_OFFBALL_MOVE_TABLE MultiAnim_GetSpecialMoveTable() {
  return OBM::have_installed ? OBM::installed_special : MULTIANIM_OFFBALL_MOVE_TABLE{OBM::special.rows, 10};
}
// A non-null by_kind must point to OFFBALL_MOVE_KINDS entries and alone decides whether the
// installed set is used. With it, a null special means an empty special table, not the default
// one.
void MultiAnim_SetOffBallMoveTables(const MULTIANIM_OFFBALL_MOVE_TABLE* by_kind,
                                    const MULTIANIM_OFFBALL_MOVE_TABLE* special) {
  OBM::have_installed = by_kind != nullptr;
  for (int32_t k = 0; k < OFFBALL_MOVE_KINDS; ++k)
    OBM::installed[k] = by_kind ? by_kind[k] : MULTIANIM_OFFBALL_MOVE_TABLE{};
  OBM::installed_special = special ? *special : MULTIANIM_OFFBALL_MOVE_TABLE{};
}

int32_t MultiAnim_MirrorZone(int32_t zone) {
  // The range check keeps the shift below defined; zones without a pair, such as 12, come back
  // unchanged.
  if (zone < 0 || zone > 31) return zone;
  const uint32_t bit = 1u << zone;
  if (bit & OFFBALL_LEFT_ZONES) return zone + 1;
  if (bit & OFFBALL_RIGHT_ZONES) return zone - 1;
  return zone;
}
uint32_t MultiAnim_MirrorZoneMask(uint32_t mask) {
  // 0x1feff0 is the union of the left and right zone bits, so bits outside the pairs pass through
  // while paired ones swap: 0x10 (zone 4) becomes 0x20 (zone 5).
  return (mask & ~0x1feff0u) | ((mask & OFFBALL_LEFT_ZONES) << 1) | ((mask & OFFBALL_RIGHT_ZONES) >> 1);
}

void MultiAnim_ResolveMoveTable(int32_t count, MULTIANIM_OFFBALL_MOVE_ROW* rows) {
  for (int32_t i = 0; rows && i < count; ++i) {
    MULTIANIM_OFFBALL_MOVE_ROW& r = rows[i];
    // A row without a named clip drops its pointer, so the sampling below sees no clip and leaves
    // a travel of zero.
    if (!Anim_IsNamedHash(r.ref.name_hash)) r.ref.animation = nullptr;
    const ANIM_CLIP* clip = OBM::Clip(&r);
    ANIM_ROOT_DELTA d{};
    if (clip) Anim_SampleRootDelta(clip, 0.0f, clip->duration, &d);
    r.travel_angle = static_cast<int32_t>(Util_Atan2Angle16(d.dx, d.dz)) & 0xFFFF;
    r.travel[0] = d.dx;
    r.travel[1] = 0.0f;
    r.travel[2] = d.dz;
    r.travel[3] = 0.0f;
    if (r.flags & OFFBALL_MOVE_MIRRORED) {
      r.zone = MultiAnim_MirrorZone(r.zone);
      r.ball_zones = MultiAnim_MirrorZoneMask(r.ball_zones);
    }
  }
}

void MultiAnim_ResolveOffBallMoves() {
  for (int32_t k = 0; k < OFFBALL_MOVE_KINDS; ++k) {
    const MULTIANIM_OFFBALL_MOVE_TABLE t = MultiAnim_GetOffBallMoveTable(k);
    // Called for its effect of resolving the reference; the result is not needed. Unlike the
    // measuring below, this runs on every call.
    for (int32_t i = 0; i < t.count; ++i) OBM::Clip(&t.rows[i]);
  }
  // The travel and the mirroring change the rows in place: once a process.
  if (OBM::measured) return;
  for (int32_t k = 0; k < OFFBALL_MOVE_KINDS; ++k) {
    const MULTIANIM_OFFBALL_MOVE_TABLE t = MultiAnim_GetOffBallMoveTable(k);
    MultiAnim_ResolveMoveTable(t.count, t.rows);
  }
  const MULTIANIM_OFFBALL_MOVE_TABLE s = MultiAnim_GetSpecialMoveTable();
  MultiAnim_ResolveMoveTable(s.count, s.rows);
  OBM::measured = true;
}

float MultiAnim_PlaceMoveStart(const MULTIANIM_OFFBALL_MOVE_ROW* row, const GAME_ACTOR* actor, const float point[4],
                               int32_t* out_turn, float out_error[4]) {
  // The outputs are cleared before the checks, so a caller can read them even after an early
  // return of 0.
  if (out_turn) *out_turn = 0;
  if (out_error) out_error[0] = out_error[1] = out_error[2] = out_error[3] = 0.0f;
  if (!row || !actor || !actor->physics || !point) return 0.0f;
  const float* p = actor->physics->position;
  // A fixed start angle is flipped by half a turn when the point has positive z: 0x4000 becomes
  // 0xC000. Otherwise the start is picked so that the clip's own travel heads for the point:
  // direction 0x6000 less travel angle 0x2000 gives 0x4000.
  const int32_t start = row->start_angle ? (row->start_angle + (point[2] > 0.0f ? 0x8000 : 0)) & 0xFFFF
                                         : (OBM::AngleTo(p, point) - row->travel_angle) & 0xFFFF;
  float tx = 0.0f, tz = 0.0f;
  MultiAnim_TurnPlanar(row->travel[0], row->travel[2], start, &tx, &tz);
  const float length = 0.8f * OBM::Length(OBM::Clip(row));
  if (out_turn) *out_turn = OBM::Diff16(start, Anim_GetActorFacing(actor));
  if (out_error) {
    // The turned travel is scaled by the actor's size, so the error is the gap between the point
    // and where this actor would end up.
    out_error[0] = point[0] - (p[0] + tx * actor->scale);
    out_error[1] = 0.0f;
    out_error[2] = point[2] - (p[2] + tz * actor->scale);
    out_error[3] = length;
  }
  return length;
}

const MULTIANIM_OFFBALL_MOVE_ROW* MultiAnim_ChooseOffBallMove(GAME_ACTOR* actor, const float point[4], int32_t special,
                                                              int32_t restricted) {
  if (!actor || !actor->physics || !point) return nullptr;
  const int32_t kind = special ? OFFBALL_MOVE_SPECIAL_KIND : MultiAnim_GetOffBallMoveKind(actor);
  const MULTIANIM_OFFBALL_MOVE_TABLE t = special ? MultiAnim_GetSpecialMoveTable() : MultiAnim_GetOffBallMoveTable(kind);
  if (!t.rows) return nullptr;
  const int32_t zone = Rules_GetZoneOfPoint(actor->physics->position, OBM::kZoneMargin);
  const GAME_BALL* ball = Ball_GetCurrentBall();
  const int32_t ball_zone = ball ? Rules_GetZoneOfPoint(ball->position, 0.0f) : -1;
  // Without a ball its zone is -1 and nothing is chosen; the upper bound keeps the ball-zone shift
  // in the loop within 32 bits.
  if (zone < 0 || ball_zone < 0 || ball_zone > 31) return nullptr;
  uint32_t excluded = restricted ? OFFBALL_MOVE_NOT_RESTRICTED : 0u;
  if (MultiAnim_GetBodyClass(actor) == 2) excluded |= OFFBALL_MOVE_NOT_TALL;
  const MULTIANIM_OFFBALL_MOVE_ROW* chosen = nullptr;
  uint32_t seen = 0;
  for (int32_t i = 0; i < t.count; ++i) {
    const MULTIANIM_OFFBALL_MOVE_ROW& r = t.rows[i];
    if ((r.flags & excluded) || r.kind != kind || r.zone != zone || !(r.ball_zones & (1u << ball_zone))) continue;
    if (!OBM::Clip(&r)) continue;
    int32_t turn = 0;
    float error[4];
    const float length = MultiAnim_PlaceMoveStart(&r, actor, point, &turn, error);
    // 0x471d is about 100 degrees. Refusing a length of 0 here also protects the division in the
    // next test.
    if (std::abs(turn) >= 0x471d || length <= 0.0f) continue;
    // The allowed miss grows with the clip: 2 s of clip give a length of 1.6 s and so up to about
    // 97.5 cm.
    if (std::sqrt(error[0] * error[0] + error[2] * error[2]) / length > 60.96f) continue;
    ++seen;
    // Draws evenly in one pass without storing candidates: the n-th fitting row replaces the
    // choice with chance 1/n. Of three, the first is kept with 1/2 and then 2/3, which is 1/3.
    // Each fitting row takes one number from the game's generator, even when it is the only one.
    if (static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()) % seen == 0) chosen = &r;
  }
  return chosen;
}

int32_t MultiAnim_IsInOffBallMove(const GAME_ACTOR* actor) {
  return actor && actor->anim_state && actor->anim_state->desc == &MULTIANIM_STATE_OFFBALL_MOVE ? 1 : 0;
}

int32_t MultiAnim_UpdateOffBallMove(GAME_ACTOR* actor) {
  if (!MultiAnim_IsInOffBallMove(actor) || !actor->physics) return 0;
  ANIM_STATE* s = actor->anim_state;
  MULTIANIM_OFFBALL_MOVE_WORDS* w = OBM::Words(actor);
  ACTOR_PHYSICS* ph = actor->physics;
  float fraction = 0.0f;
  int32_t direction = 0;
  Ball_GetSpeedFraction(actor, &fraction, &direction);
  Anim_SetMoveSpring(s, fraction, direction);
  const float dt = GameTimer_GetLastStep();
  w->timing[0] += dt;
  // The frame's real movement is taken off the correction: 5 cm gained along x lowers
  // correction[0] by 5.
  w->correction[0] -= ph->position[0] - ph->previous_position[0];
  w->correction[2] -= ph->position[2] - ph->previous_position[2];

  const RULES_STATE* rules = Rules_GetState();
  const ACTOR_CONTROLLER* c = actor->controller;
  const bool computer = !c || c->user_slot < 0;
  GAME_ACTOR* holder = GameMode_IsLocalVariant2() ? nullptr : OBM::OnCourtHolder();
  // A human counts as watching only with his stick nearly at rest, and the holder must be inside
  // the arc. In the local variant the holder is null, so this branch is never taken there.
  const bool watching = actor->team && actor->team == rules->offence && (computer || c->stick_magnitude <= 0.1f) &&
                        holder && holder->physics && !Rules_IsPointBeyondArc(holder->physics->position, 0.0f);
  if (watching) {
    const int32_t to_holder = OBM::AngleTo(ph->position, holder->physics->position);
    const int32_t to_point = OBM::AngleTo(ph->position, w->wanted);
    // Released after 1.5 s if he is near his assignment and the holder and the wanted point lie
    // within about 60 degrees of each other as seen from him.
    if (w->timing[0] > 1.5f && Rules_GetDistanceToAssignment(actor) <= 304.8f &&
        std::abs(OBM::Diff16(to_holder, to_point)) <= 0x2aab)
      OBM::Unlock(actor);
    if (Rules_GetZoneOfPoint(ph->position, OBM::kZoneMargin) == w->start_zone) OBM::Unlock(actor);
    // Watching ends the update here, so the arrival test, the hold timer and the sideways drift
    // below do not run.
    return 0;
  }

  // Where the root motion still leads, turned by the start facing.
  const ANIM_LAYER* layer = actor->anim_player ? actor->anim_player->layer_a : nullptr;
  ANIM_ROOT_DELTA d{};
  // Samples only from the current clip time to its end; without a clip the remaining travel is
  // zero.
  if (layer && layer->clip) Anim_SampleRootDelta(layer->clip, layer->time, layer->clip->duration, &d);
  float rx = 0.0f, rz = 0.0f;
  MultiAnim_TurnPlanar(d.dx, d.dz, w->start_facing, &rx, &rz);
  const float ex = w->wanted[0] - (ph->position[0] + rx * actor->scale + w->correction[0]);
  const float ez = w->wanted[2] - (ph->position[2] + rz * actor->scale + w->correction[2]);
  // Squared distances avoid a root. Beyond the radius the hold is left as it was, neither started
  // nor reset.
  if (ex * ex + ez * ez > OBM::kArrival * OBM::kArrival) return 0;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  const int32_t bs = ball ? ball->state : 0;
  if (bs == 3 || bs == 4 || bs == 7) {
    const float now = GameTimer_GetRootSeconds();
    // The first update in these ball states draws a deadline and a later one unlocks once it has
    // passed: at 10.0 s with a draw of 0.4, the first update after 10.4 s. Leaving the states
    // clears the hold, so the next entry draws afresh.
    if (!w->hold) {
      w->hold = 1;
      w->hold_deadline = now + Util_RandomFloatInRange(0.2f, 0.6f);
    } else if (now > w->hold_deadline) {
      OBM::Unlock(actor);
    }
  } else {
    w->hold = 0;
  }
  // The lock is tested again because the hold above may just have released it, and an unlocked
  // move no longer drifts.
  if ((s->state_flags & ANIM_STATE_MOVE_LOCK) && MultiAnim_PassesDriftTest(actor)) {
    const int32_t heading = static_cast<int32_t>(Util_Atan2Angle16(ph->velocity[0], ph->velocity[2])) & 0xFFFF;
    const int32_t facing = Anim_GetActorFacing(actor);
    const int32_t diff = OBM::Diff16(heading, facing);
    if (std::abs(diff) < 0x4000) {
      // The step is 3.048 cm per 1/60 s when heading and facing agree and shrinks with the cosine,
      // so 60 degrees apart gives 1.524 cm. Scaling by dt keeps the speed independent of the frame
      // rate.
      const float step = std::cos(static_cast<float>(diff) * (6.2831853f / 65536.0f)) * 3.048f * dt * 60.0f;
      const float f = static_cast<float>(facing) * (6.2831853f / 65536.0f);
      const float side = diff >= 0 ? 1.0f : -1.0f;
      // Perpendicular to the facing (sin f, cos f), toward the side of d.
      ph->position[0] += side * std::cos(f) * step;
      ph->position[2] -= side * std::sin(f) * step;
    }
  }
  return 0;
}

void MultiAnim_FinishOffBallMove(GAME_ACTOR* actor, const ANIM_CLIP*) {
  if (!actor || !actor->anim_state) return;
  // Stick and pending move are cleared before the switch, so it starts with neither left over;
  // actors that are not on-court players keep their pending move.
  if (actor->controller) actor->controller->stick_magnitude = 0.0f;
  if (actor->kind == ACTOR_KIND_PLAYER) {
    actor->anim_state->pending_move = 0;
    actor->anim_state->pending_move_argument = 0;
  }
  Anim_SwitchToRequestedMove(actor);
}
