#include "gameplay/behavior/modules/decision_rolls.h"
#include "gameplay/behavior/modules/placement_routines.h"
#include "gameplay/behavior/launchers/situation_launchers.h"

#include <cmath>

#include "engine/memory/window.h"
#include "engine/resource/resource_registry.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/offence/inbound_setup.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/choice/anim_placement.h"
#include "gameplay/anim/body/jump_flight.h"
#include "gameplay/ball/plays/screen_spots.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/court_queries.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/launchers/pending_module_routines.h"
#include "gameplay/behavior/launchers/launch_support.h"
#include "gameplay/behavior/launchers/spots_and_rolls.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/gametype/hooks/scene_services.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/court/stand_positions.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/core/substitutions.h"

const uint32_t BEHAVIOR_DEFAULT_PAIR_RECORD[BEHAVIOR_PAIR_RECORD_WORDS] = {ANIM_CLIP_PASS_BOUNCE, ANIM_CLIP_CATCH};

namespace situation_launchers_local {

GAME_ACTOR* inbound_roles[4] = {};  // roles 1, 2, 5, 6
GAME_ACTOR* ball_return_actor = nullptr;

int32_t RoleSlot(int32_t role) { return role == 1 ? 0 : role == 2 ? 1 : role == 5 ? 2 : role == 6 ? 3 : -1; }

float Now() { return Behavior_LaunchNow(); }
float Random() { return Behavior_LaunchRandom(); }
const float* Position(const GAME_ACTOR* a) { return player_geometry_inline::Position(a); }
float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
float SignOf(float v) { return v < 0.0f ? -1.0f : 1.0f; }

// The inbound pushes' common block: the first flag word's bits 10..12
// cleared first (before the presence rule), then w0-w3 the point, w4 the
// value, w5..w8 0 on a new entry.
BEHAVIOR_LAUNCH PushInboundMove(GAME_ACTOR* actor, const BEHAVIOR_DESC* row, const float point[4], int32_t value) {
  if (!actor || !point) return {nullptr, 0};
  if (actor->anim_state) actor->anim_state->flag_word1 &= ~(7u << 10);
  const BEHAVIOR_LAUNCH l = Behavior_Launch(actor, row, BEHAVIOR_PRESENCE_UNLESS_PRESENT);
  if (!l.entry || l.found) return l;
  Behavior_PutPoint(l.entry, 0, point);
  Behavior_PutWord(l.entry, 4, value);
  for (int32_t w = 5; w <= 8; ++w) Behavior_PutWord(l.entry, w, 0);
  return l;
}

BEHAVIOR_ENTRY* PushWhistle(GAME_ACTOR* actor, int32_t value) {
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &Behavior_WhistleReaction, BEHAVIOR_PRESENCE_NONE).entry;
  if (!e) return nullptr;
  float focus[4];
  Actor_GetBallFocusPoint(focus);
  Behavior_PutPoint(e, 0, focus);
  Behavior_PutWord(e, 4, value);
  Behavior_PutWord(e, 6, 0);
  Behavior_PutFloat(e, 7, Now());
  return e;
}

}  // namespace situation_launchers_local

namespace SIT = situation_launchers_local;

// ------------------------------------------------------------ table A

BEHAVIOR_ENTRY* Behavior_PushWhistleReaction(GAME_ACTOR* actor, int32_t value) { return SIT::PushWhistle(actor, value); }

BEHAVIOR_ENTRY* Behavior_PushWhistleReactionEx(GAME_ACTOR* actor, int32_t value, int32_t second) {
  BEHAVIOR_ENTRY* e = SIT::PushWhistle(actor, value);
  Behavior_PutWord(e, 5, second);
  Behavior_PutWord(e, 6, Rules_GetState()->restart_count_left > 0 ? 1 : 0);
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushStandStillUntil(GAME_ACTOR* actor, float duration) {
  if (!Behavior_IsComputerOrAssisted(actor)) return nullptr;
  const BEHAVIOR_LAUNCH l = Behavior_Launch(actor, &Behavior_StandStillUntil, BEHAVIOR_PRESENCE_UNLESS_TOP);
  if (!l.entry || l.found) return nullptr;
  Behavior_PutFloat(l.entry, 3, SIT::Now() + duration);
  return l.entry;
}

void Behavior_PushHolderRimAction(GAME_ACTOR* actor) {
  Behavior_Launch(actor, &Behavior_HolderRimAction, BEHAVIOR_PRESENCE_UNLESS_PRESENT);
}

BEHAVIOR_ENTRY* Behavior_PushWalkToInboundSpot(GAME_ACTOR* actor) {
  const BEHAVIOR_LAUNCH l = Behavior_Launch(actor, &Behavior_WalkToPoint4572, BEHAVIOR_PRESENCE_UNLESS_PRESENT);
  if (!l.entry || l.found) return l.entry;
  const GAME_ACTOR* inbounder = Actor_GetInbounder();
  const float d = inbounder && inbounder->team ? static_cast<float>(Actor_GetAttackDirection(inbounder->team)) : 1.0f;
  float hand[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  if (inbounder) Behavior_GetHandOffset(inbounder, hand);
  Behavior_PutVector(l.entry, 0, 0.0f, 0.0f, d * (853.44f - hand[2]), 1.0f);
  Behavior_PutWord(l.entry, 4, d < 0.0f ? 0x8000 : 0);
  Behavior_PutWord(l.entry, 5, 0);
  return l.entry;
}

BEHAVIOR_ENTRY* Behavior_PushDelayedSteer(GAME_ACTOR* actor, const float point[4], int32_t value) {
  return SIT::PushInboundMove(actor, &Behavior_DelayedSteer, point, value).entry;
}

BEHAVIOR_ENTRY* Behavior_PushAssignmentPositioning(GAME_ACTOR* actor, int32_t role, const float point[4],
                                                   int32_t value) {
  const BEHAVIOR_LAUNCH l = SIT::PushInboundMove(actor, &Behavior_AssignmentPositioning, point, value);
  if (!l.entry || l.found) return l.entry;
  if (role == 1 || role == 5) Behavior_PutWord(l.entry, 8, 1);
  if (role == 5 || role == 6) Behavior_PutWord(l.entry, 7, 1);
  if (const int32_t slot = SIT::RoleSlot(role); slot >= 0) SIT::inbound_roles[slot] = actor;
  return l.entry;
}

GAME_ACTOR* Behavior_GetInboundRoleActor(int32_t role) {
  const int32_t slot = SIT::RoleSlot(role);
  return slot < 0 ? nullptr : SIT::inbound_roles[slot];
}

void Behavior_ResetInboundRoles() {
  for (GAME_ACTOR*& a : SIT::inbound_roles) a = nullptr;
}

void Behavior_SetBallReturnActor(GAME_ACTOR* actor) { SIT::ball_return_actor = actor; }
GAME_ACTOR* Behavior_GetBallReturnActor() { return SIT::ball_return_actor; }

BEHAVIOR_ENTRY* Behavior_PushPassToNearestReferee(GAME_ACTOR* actor) {
  if (!actor || !actor->behavior_stack) return nullptr;
  if (Behavior_IsTopRow(actor, &Behavior_PassToReceiver)) return Behavior_GetTop(actor);
  GAME_ACTOR* nearest = nullptr;
  float best = 0.0f;
  for (GAME_ACTOR* r = Actor_GetKindHead(ACTOR_KIND_REFEREE); r; r = Actor_GetNextOfKind(r)) {
    const float d = Player_GetDistanceSqTo(actor, r);
    if (!nearest || d < best) nearest = r, best = d;
  }
  if (!nearest) return nullptr;
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &Behavior_PassToReceiver, BEHAVIOR_PRESENCE_NONE).entry;
  Behavior_PutActor(e, 0, nearest);
  Behavior_PutBall(e, 1, Ball_GetCurrentBall());
  for (int32_t w = 2; w <= 6; ++w) Behavior_PutWord(e, w, 0);
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushSupportTeamHolder(GAME_ACTOR* actor) {
  const BEHAVIOR_LAUNCH l = Behavior_Launch(actor, &Behavior_SupportTeamHolder, BEHAVIOR_PRESENCE_UNLESS_PRESENT);
  if (!l.entry || l.found) return l.entry;
  float spot[4];
  Behavior_ComputeOpenSpot(actor, spot);
  Behavior_PutPoint(l.entry, 0, spot);
  Behavior_PutFloat(l.entry, 4, 1.0f);
  for (int32_t w = 5; w <= 9; ++w) Behavior_PutWord(l.entry, w, 0);
  return l.entry;
}

void Behavior_PushStepToFrontcourt(GAME_ACTOR* actor) {
  Behavior_Launch(actor, &Behavior_StepToFrontcourt, BEHAVIOR_PRESENCE_UNLESS_PRESENT);
}

BEHAVIOR_ENTRY* Behavior_PushDeadBallPairAnim(GAME_ACTOR* actor, const uint32_t* record, int32_t a, int32_t b,
                                              int32_t c) {
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &Behavior_DeadBallPairAnim, BEHAVIOR_PRESENCE_CLEAR_FIRST).entry;
  uint32_t* w = Behavior_EntryWords(e);
  if (!w) return nullptr;
  const uint32_t* r = record ? record : BEHAVIOR_DEFAULT_PAIR_RECORD;
  for (int32_t i = 0; i < BEHAVIOR_PARAM_WORDS; ++i) w[i] = i < BEHAVIOR_PAIR_RECORD_WORDS ? r[i] : 0u;
  w[24] = static_cast<uint32_t>(a);
  w[25] = static_cast<uint32_t>(b);
  w[26] = static_cast<uint32_t>(c);
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushReleaseAndWalk(GAME_ACTOR* actor) {
  if (!actor) return nullptr;
  if (actor->controller) Behavior_SetAssistMark(actor, 5);
  const GAME_ACTOR* ref = Behavior_GetBallReturnActor();
  const BEHAVIOR_DESC* row =
      ref && actor->team && actor->team == ref->team ? &Behavior_ReleaseAndWalkA : &Behavior_ReleaseAndWalkB;
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, row, BEHAVIOR_PRESENCE_NONE).entry;
  Behavior_PutWord(e, 0, 0);
  Behavior_PutFloat(e, 1, -1.0f);
  return e;
}

void Behavior_GetContestSpot(const float t[4], const float p[4], float out[4], int32_t* heading) {
  float x, z;
  if (std::fabs(t[0]) >= 762.0f) {
    // At or beyond a sideline: along it, toward the referee's side.
    const float z0 = std::fabs(t[2]) >= 0.1f ? t[2] : 0.1f * SIT::SignOf(p[2]);
    z = p[2] - z0 >= 0.0f ? z0 + 365.76f : z0 - 365.76f;
    x = t[0] + 30.48f * SIT::SignOf(t[0]);
  } else {
    const float x0 = std::fabs(t[0]) >= 0.1f ? t[0] : 0.1f * SIT::SignOf(p[0]);
    x = x0 + 365.76f * SIT::SignOf(p[0] - x0);
    z = t[2] + 91.44f * SIT::SignOf(t[2]);
  }
  out[0] = SIT::Clamp(x, -822.96f, 822.96f);
  out[1] = 0.0f;
  out[2] = SIT::Clamp(z, -1524.0f, 1524.0f);
  out[3] = 1.0f;
  const float toward[4] = {std::fabs(out[2]) > 1432.56f ? out[0] : 0.0f, 0.0f,
                           std::fabs(out[2]) > 1432.56f ? 0.0f : out[2], 1.0f};
  if (heading) *heading = player_geometry_inline::AngleTo(out, toward);
}

BEHAVIOR_ENTRY* Behavior_PushContestPosition(GAME_ACTOR* actor) {
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &Behavior_ContestWithEvent, BEHAVIOR_PRESENCE_NONE).entry;
  if (!e) return nullptr;
  float t[4], spot[4];
  int32_t heading = 0;
  Rules_GetTipOrThrowInSpot(t);
  Behavior_GetContestSpot(t, SIT::Position(actor), spot, &heading);
  Behavior_PutPoint(e, 0, spot);
  Behavior_PutWord(e, 4, heading);
  Behavior_PutFloat(e, 5, BEHAVIOR_NO_TIME);
  Behavior_PutWord(e, 7, 0);
  Behavior_PutFloat(e, 6, SIT::Now() + 30.0f);
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushWaitOnlineInput(GAME_ACTOR* actor) {
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &Behavior_WaitOnlineInput, BEHAVIOR_PRESENCE_NONE).entry;
  if (!e) return nullptr;
  if (ANIM_STATE* s = actor->anim_state) s->scratch_words[0] = 4, s->scratch_words[1] = 0;
  Anim_ClearPendingMove(actor);
  Behavior_PutWord(e, 0, 0);
  Behavior_PutWord(e, 1, 2);
  Behavior_PutWord(e, 2, 0);
  constexpr uint32_t kDataKind = 0xbb05a9c1u, kSingleActor = 0x60900d71u, kGroup = 0xd78faef8u;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  const uint32_t name = ball && (ball->flags & (1u << 9)) ? 0x3378222du : 0xcebe68d7u;
  const void* clip = Util_FindResource(kDataKind, kGroup, name, kSingleActor, 0, nullptr, 0);
  if (!clip) clip = Util_FindResource(kDataKind, 0, name, kSingleActor, 0, nullptr, 0);
  if (!clip) clip = Util_FindResource(kDataKind, 0, 0, kSingleActor, 0, nullptr, 0);
  Behavior_PutWord(e, 3, clip ? static_cast<int32_t>(Window_ToOffset(clip)) : 0);
  float target[4];
  const ANIM_EVENT* event = clip ? Anim_FindEvent(static_cast<const ANIM_CLIP*>(clip), 162) : nullptr;
  if (!event || !Behavior_GetReferenceMarker(target)) {
    Behavior_PopOne(actor);
    return nullptr;
  }
  // The approach: where the clip must start so that it ends on the marker.
  float start[4];
  int32_t facing = 0;
  float rate = 1.0f;
  Anim_SolveStartPoint(static_cast<const ANIM_CLIP*>(clip), target, 0x4000, actor->scale, start, &facing, &rate);
  Behavior_PutPoint(e, 4, start);
  Behavior_PutWord(e, 8, facing);
  return e;
}

// ------------------------------------------------------------ table B

BEHAVIOR_ENTRY* Behavior_PushWalkToStandAndSit(GAME_ACTOR* actor, int32_t seat_kind, const float* point) {
  static constexpr float kBenchSitDelays[7] = {0.5f, 2.0f, 0.0f, 1.0f, 3.0f, 0.0f, 2.0f};
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &Behavior_WalkToStandAndSit, BEHAVIOR_PRESENCE_NONE).entry;
  if (!e) return nullptr;
  Behavior_PutWord(e, 24, 0);
  float delay = 0.0f;
  const int32_t seat = actor->anim_state ? actor->anim_state->seat_state : 0;
  if (seat != 0 && seat != 7) {
    if (actor->kind == ACTOR_KIND_BENCH) delay = seat_kind >= 0 && seat_kind < 7 ? kBenchSitDelays[seat_kind] : 0.0f;
    else if (actor->kind == ACTOR_KIND_SECOND_COACH) delay = 3.0f;
  }
  Behavior_PutFloat(e, 28, delay);
  Behavior_PutWord(e, 27, 0);
  Behavior_PutWord(e, 40, point ? 1 : 0);
  if (point) Behavior_PutPoint(e, 36, point);
  if (actor->kind == ACTOR_KIND_BENCH || actor->kind == ACTOR_KIND_COACH || actor->kind == ACTOR_KIND_SECOND_COACH) {
    float spot[4];
    if (Player_GetKindStandPosition(actor, spot, nullptr) && Player_GetDistanceSqToPoint(actor, spot) < 8361.27f)
      Behavior_PutWord(e, 27, 1);
  }
  return e;
}

int32_t Behavior_PushWalkInAndSit(GAME_ACTOR* actor, const float point[4]) {
  if (!actor || !point || !actor->team) return 0;
  GAME_ACTOR* leaving = nullptr;
  GAME_ACTOR* entering = nullptr;
  if (!TeamAI_GetSubstitutionPair(actor->team, &leaving, &entering) || leaving != actor || !entering) return 0;
  const float z = SIT::Position(actor)[2], ez = SIT::Position(entering)[2];
  if ((z < 0.0f) == (ez < 0.0f) || std::fabs(ez) < 143.256f) return 0;
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &Behavior_WalkInAndSit, BEHAVIOR_PRESENCE_NONE).entry;
  if (!e) return 0;
  Behavior_PutActor(e, 41, entering);
  Behavior_PutWord(e, 24, 0);
  Behavior_PutFloat(e, 28, 1.0f);
  Behavior_PutWord(e, 27, 0);
  Behavior_PutWord(e, 40, 1);
  Behavior_PutPoint(e, 36, point);
  if (ANIM_STATE* s = actor->anim_state) s->scratch_words[0] = 3, s->scratch_words[1] = 0;
  return 1;
}

BEHAVIOR_ENTRY* Behavior_PushStickRamp(GAME_ACTOR* actor, float shortest, float longest) {
  if (!actor || !actor->controller || actor->controller->user_slot != -1) return nullptr;
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &Behavior_StickRamp, BEHAVIOR_PRESENCE_NONE).entry;
  if (!e) return nullptr;
  const float now = SIT::Now();
  Behavior_PutFloat(e, 0, now);
  Behavior_PutFloat(e, 1, now + std::fmax(0.01f, shortest + SIT::Random() * (longest - shortest)));
  float magnitude;
  int32_t angle;
  if (actor->anim_player && (actor->anim_player->clip_word & (1u << 4))) {
    magnitude = 0.0f;
    angle = Anim_GetActorFacing(actor);
  } else {
    const BEHAVIOR_SAVED_CONTROL* saved = actor->behavior_stack ? actor->behavior_stack->saved_control : nullptr;
    magnitude = saved ? saved->stick_magnitude : 0.0f;
    angle = saved ? saved->stick_angle : 0;
  }
  float end = magnitude * 0.5f;
  // A ramp from a walk or faster never ends below the slowest walk.
  if (magnitude > 0.4f && end < 0.4f) end = 0.41f;
  Behavior_PutFloat(e, 2, magnitude);
  Behavior_PutFloat(e, 3, end);
  Behavior_PutWord(e, 4, angle);
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushHoldBallCountdown(GAME_ACTOR* actor, int32_t value) {
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &Behavior_HoldBallCountdown, BEHAVIOR_PRESENCE_NONE).entry;
  Behavior_PutFloat(e, 5, 0.5f);
  Behavior_PutWord(e, 11, 0);
  Behavior_PutWord(e, 14, value);
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushCarryAndRelease(GAME_ACTOR* actor, int32_t a, const float point[4], int32_t value, float v,
                                             int32_t value2, int32_t with_hold, int32_t c) {
  if (!actor || !point) return nullptr;
  if (GameType_TestRuleBit(2, 10)) a = 0;
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &Behavior_CarryAndRelease, BEHAVIOR_PRESENCE_NONE).entry;
  Behavior_PutWord(e, 11, 1);
  Behavior_PutPoint(e, 0, point);
  for (int32_t w = 6; w <= 8; ++w) Behavior_PutFloat(e, w, v);
  Behavior_PutFloat(e, 9, -1.0f);
  Behavior_PutWord(e, 4, value);
  Behavior_PutWord(e, 12, 0);
  Behavior_PutWord(e, 5, 0);
  Behavior_PutWord(e, 14, a);
  Behavior_PutWord(e, 15, value2);
  Behavior_PutWord(e, 16, c);
  Behavior_PutFloat(e, 10, SIT::Now());
  if (with_hold) Behavior_PushHoldBallCountdown(actor, a);
  return e;
}

int32_t Behavior_PushReleaseTowardPoint(GAME_ACTOR* actor) {
  const BEHAVIOR_LAUNCH l = Behavior_Launch(actor, &Behavior_ReleaseTowardPoint, BEHAVIOR_PRESENCE_UNLESS_TOP);
  if (!l.entry) return 0;
  if (l.found) return 1;
  const float* p = SIT::Position(actor);
  Behavior_PutWord(l.entry, 0, 0);
  int32_t outside = std::fmin(762.0f - std::fabs(p[0]), 1432.56f - std::fabs(p[2])) < 0.0f ? 1 : 0;
  float marker[4];
  const int32_t home = actor->team == Player_GetTeamGameRecord(0);
  if (outside && Behavior_GetTeamGroupMarker(home, 0, marker) &&
      (marker[2] < 0.0f) == (p[2] < 0.0f))
    outside = 0;
  Behavior_PutWord(l.entry, 2, outside);
  Behavior_PutWord(l.entry, 1, GameType_ObstacleQuery(actor) ? 0 : 1);
  if (outside) {
    const float toward[4] = {0.0f, p[1], p[2], 1.0f};
    Behavior_PutWord(l.entry, 4, player_geometry_inline::AngleTo(p, toward));
    const float rate = 8192.0f - 3641.0f * 0.0010936132f * (std::fabs(p[2]) - 762.0f);
    Behavior_PutFloat(l.entry, 3, SIT::Clamp(rate, 4551.0f, 8192.0f));
  }
  actor->behavior_stack->event_time = SIT::Now() - 100.0f;
  actor->behavior_stack->event_value = SIT::Now() - 100.0f;
  return 1;
}

BEHAVIOR_ENTRY* Behavior_PushTimedMoveAway(GAME_ACTOR* actor, float delay) {
  if (delay == 0.0f) return nullptr;
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &Behavior_TimedMoveAway, BEHAVIOR_PRESENCE_NONE).entry;
  Behavior_PutFloat(e, 5, SIT::Now() + delay);
  Behavior_PutWord(e, 14, 1);
  Behavior_PutWord(e, 11, 0);
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushJogNearTeammate(GAME_ACTOR* actor) {
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &Behavior_JogNearTeammate, BEHAVIOR_PRESENCE_NONE).entry;
  if (!e) return nullptr;
  // One team-mate drawn uniformly: the k-th replaces the choice when a
  // draw is divisible by k.
  const GAME_ACTOR* chosen = nullptr;
  uint32_t k = 0;
  for (const GAME_ACTOR* m = actor->team ? actor->team->first_player : nullptr; m; m = Actor_GetNextTeammate(m)) {
    if (m == actor) continue;
    if (Behavior_LaunchDraw() % ++k == 0) chosen = m;
  }
  static constexpr float kOrigin[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  const float* p = chosen ? SIT::Position(chosen) : kOrigin;
  const float x = p[0] + 609.6f * SIT::Random() - 304.8f;
  const float z = p[2] + 609.6f * SIT::Random() - 304.8f;
  Behavior_PutVector(e, 0, x, p[1], z, p[3]);
  static constexpr float kMagnitudes[3][2] = {{0.41f, 0.215f}, {0.635f, 0.265f}, {0.91f, 0.09f}};
  int32_t level = Behavior_GetMatchClass();
  level = level < 0 ? 0 : (level > 2 ? 2 : level);
  Behavior_PutFloat(e, 7, kMagnitudes[level][0] + kMagnitudes[level][1] * SIT::Random());
  return e;
}

int32_t Behavior_TryUseScreen(GAME_ACTOR* actor) {
  if (!actor || !actor->team || !actor->behavior_stack) return 0;
  float basket[4];
  Actor_GetAttackBasketPoint(basket);
  const int32_t a = player_geometry_inline::AngleTo(SIT::Position(actor), basket);
  // The defender whose matchup entry is the actor.
  GAME_ACTOR* defender = nullptr;
  for (GAME_ACTOR* r = actor->team->opponent ? actor->team->opponent->first_player : nullptr; r && !defender;
       r = Actor_GetNextTeammate(r))
    if (Actor_GetOpponent(r) == actor) defender = r;
  if (!defender) return 0;
  GAME_ACTOR* screener = nullptr;
  int32_t f = 0;
  for (GAME_ACTOR* s = actor->team->first_player; s && !screener; s = Actor_GetNextTeammate(s)) {
    float spot[4];
    int32_t facing = 0;
    if (s == actor || !Ball_GetActorScreenSpot(s, spot, &facing)) continue;
    if (Player_GetDistanceSqToPoint(defender, spot) >= 59457.945f) continue;
    const int32_t to_defender = player_geometry_inline::AngleTo(spot, SIT::Position(defender));
    if (player_geometry_inline::AngleGap(facing, to_defender) >= 0x2AAB) continue;
    screener = s, f = facing;
  }
  if (!screener) return 0;
  BEHAVIOR_STACK* st = actor->behavior_stack;
  if (st->count > 0 && !(st->flags & BEHAVIOR_STACK_PINNED)) Behavior_PopToLevel(actor, st->count - 1);
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &Behavior_UseScreen, BEHAVIOR_PRESENCE_NONE).entry;
  Behavior_PutActor(e, 12, screener);
  Behavior_PutWord(e, 13, 0);
  Behavior_PutWord(e, 14, static_cast<int16_t>(static_cast<uint16_t>(f - a)) < 0 ? 1 : 0);
  return 1;
}
