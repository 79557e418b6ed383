/*
 * Chooses where actors look and turns their heads there at a limited speed.
 * TeamAI_AttachGazeRecords gives actors of certain kinds a record from a fixed pool and a starting
 * mode. TeamAI_StepGaze then runs each record's mode update, which either requests a look point,
 * releases the head or switches mode, and after that turns the head and writes its matrix and look
 * point. Mode changes go through TeamAI_SetGazeMode, which runs the old mode's exit before the new
 * mode's enter. A new mode's update first runs on a later step, so the update that switched
 * returns without asking for a look of its own. Timers hold absolute times of the game clock,
 * except the free throw timers, which count down.
 */
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/teamai/gaze/gaze_controller.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/offence/set_play.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_pose.h"
#include "gameplay/anim/clip/standard_skeleton.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/restarts/throw_in_rows.h"
#include "gameplay/gametype/hooks/actor_idle.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/multi_anim_contact.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/court/state_predicates.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/stoppage/game_mode_predicates.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_ball.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/gaze/expression_layer.h"
#include "gameplay/teamai/offence/slot_records.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "gameplay/teamai/core/team_ai_records.h"
#include "league/game_mode/settings/game_settings.h"

namespace gaze_controller_local {

// Record i belongs to g_owner[i]. The step compares an actor's gaze pointer with the address of
// its slot here, so records must not be moved or compacted while actors hold them.
GAZE_RECORD g_pool[GAZE_POOL_RECORDS];
// The actor of each record handed out, in all-actor order: the pass walks
// these rather than the whole actor list, most of which has no gaze.
GAME_ACTOR* g_owner[GAZE_POOL_RECORDS];
// Slots are handed out in order and never given back one by one; attaching again resets the count.
int32_t g_used = 0;
// The throw-in marker pairs the look exchange; the other rows come with
// the behaviours that own them.
const GAZE_ROWS kDefaultRows = {{nullptr, nullptr}, &BEHAVIOR_THROW_IN_MARKER, nullptr, nullptr, nullptr};
GAZE_ROWS g_rows = kDefaultRows;
// Drawn by TeamAI_ArmFreeThrowGlances and cleared by the first update that manages to start an
// exchange. A failed start leaves it set, so a later update tries again.
int32_t g_exchange_flag = 0;
// FLT_MAX means not armed. Taking a frame time off so large a float leaves it unchanged, so an
// unarmed timer never reaches zero.
float g_free_throw_timer = FLT_MAX;
int32_t g_second_flag = 0;  // armed beside the exchange flag; nothing reads it
float g_second_timer = FLT_MAX;

constexpr float kHalfLine = 60.96f;
constexpr float kRimHeight = 289.56f;
constexpr float kRimZ = 1274.445f;
constexpr float kAttackRimHeight = 288.957f;
constexpr float kScanDistance = 609.6f;
// Weight gained or lost per second: a full fade between 0 and 1 takes 0.4 s.
constexpr float kWeightRate = 2.5f;
constexpr int32_t kSlowTurn = 14564;   // 80 degrees a second
constexpr int32_t kFastTurn = 49152;   // 270 degrees a second
// Angles run 65536 to the turn, so 0x38e4 is 14564 units or 80 degrees. Each limit has its sine
// and cosine written out in kLimitTrig, and the two must change together.
constexpr int32_t kLimitExchange = 0x38e4;
constexpr int32_t kLimitBlock = 0x1555;
constexpr int32_t kLimitPlayer = 0x4aab;
constexpr int32_t kLimitOther = 0x2aab;

// The per-kind initial mode (kinds 0..15): null has no record.
const GAZE_MODE* const kInitialMode[16] = {
    nullptr,    &GAZE_IDLE, &GAZE_IDLE, &GAZE_IDLE, &GAZE_IDLE, &GAZE_IDLE, nullptr, nullptr,
    nullptr,    nullptr,    nullptr,    nullptr,    &GAZE_IDLE, &GAZE_IDLE, nullptr, &GAZE_IDLE,
};

float Now() { return GameTimer_GetRootSeconds(); }
float FrameTime() { return GameTimer_GetLastStep(); }
// Draws from the game's shared generator, so adding, dropping or reordering a call shifts the
// values that later draws receive.
float Random() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }
uint32_t RandomWord() { return static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()); }

// Null for a null actor and for one without a record. The public entry points use it to turn into
// no-ops for such actors.
GAZE_RECORD* Record(const GAME_ACTOR* a) { return a ? a->gaze : nullptr; }
// Wraps an angle difference into -32768..32767, the shorter way round. A heading of 0x1000 less a
// facing of 0xF000 is -0xE000, which wraps to 0x2000, an eighth of a turn.
int32_t Signed16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(a))); }
// A 16-bit angle's sine and cosine in float: the pass takes several an actor
// each frame. The angle is whole, so it folds exactly onto the first eighth
// of a turn, where two short series are within a float's rounding (the
// library's range reduction was a good part of the pass).
void SinCos(int32_t angle, float* s, float* c) {
  // The mask accepts negative angles and those past a turn: -0x4000 becomes 0xC000, quadrant 3
  // with nothing left over, giving sine -1 and cosine 0.
  const uint32_t u = static_cast<uint32_t>(angle) & 0xffffu;
  const uint32_t quadrant = u >> 14;
  const uint32_t t = u & 0x3fffu;
  // Past 45 degrees the complement is used and the two series swap roles, since the sine of an
  // angle is the cosine of its complement. A rest of 0x3000 (67.5 degrees) is computed from 0x1000
  // (22.5 degrees).
  const int32_t folded = t >= 0x2000u;
  const float x = static_cast<float>(folded ? 0x4000u - t : t) * KZANGLE_TO_RADIANS;
  const float x2 = x * x;
  const float sx =
      x * (1.0f + x2 * (-1.0f / 6.0f + x2 * (1.0f / 120.0f + x2 * (-1.0f / 5040.0f + x2 * (1.0f / 362880.0f)))));
  const float cx = 1.0f + x2 * (-0.5f + x2 * (1.0f / 24.0f + x2 * (-1.0f / 720.0f + x2 * (1.0f / 40320.0f))));
  const float s0 = folded ? cx : sx, c0 = folded ? sx : cx;
  // Each quadrant adds a quarter turn, which swaps sine and cosine and flips a sign: sin(90 + x)
  // is cos x and cos(90 + x) is -sin x.
  switch (quadrant) {
    case 0: *s = s0, *c = c0; break;
    case 1: *s = c0, *c = -s0; break;
    case 2: *s = -s0, *c = -c0; break;
    default: *s = -c0, *c = s0; break;
  }
}
const float* Pos(const GAME_ACTOR* a) { return player_geometry_inline::Position(a); }
// The lock reaches far into the gaze: TeamAI_IsPointBehindActor counts every point as behind a
// locked actor, and a locked player normally gets the 60 degree head limit instead of 105.
int32_t Locked(const GAME_ACTOR* a) {
  return a && a->anim_state && (a->anim_state->state_flags & ANIM_STATE_MOVE_LOCK) ? 1 : 0;
}
// The state's category as Anim_GetStateCategory gives it, inline: the pass
// asks several times an actor each frame.
int32_t Category(const GAME_ACTOR* a) {
  // The category is the top byte of the state id, so id 0x30000000 gives 0x30. The -1 for a
  // missing state matches none of the categories tested below.
  return a && a->anim_state && a->anim_state->desc ? static_cast<int32_t>(a->anim_state->desc->id >> 24) : -1;
}
// 0 without an anim player, so every clip bit test fails for such an actor.
uint32_t ClipWord(const GAME_ACTOR* a) { return a && a->anim_player ? a->anim_player->clip_word : 0; }
int32_t Facing(const GAME_ACTOR* a) { return a && a->physics ? a->physics->facing : 0; }
int32_t Gap(int32_t a, int32_t b) { return player_geometry_inline::AngleGap(a, b); }
int32_t GameState() { return GameType_GetCurrentStateId(); }
int32_t BallState() {
  // 8 is none of the ball states compared in the mode updates, so in this variant their ball
  // branches stay off. The same goes for 0 when there is no ball.
  if (GameMode_IsLocalVariant2()) return 8;
  const GAME_BALL* b = Ball_GetCurrentBall();
  return b ? b->state : 0;
}
int32_t OnOffence(const GAME_ACTOR* a) { return a->team && Rules_GetState()->offence == a->team; }
int32_t OnDefence(const GAME_ACTOR* a) { return a->team && Rules_GetState()->defence == a->team; }
int32_t TeamDirection(const GAME_ACTOR* a) { return Actor_GetAttackDirection(a->team); }
int32_t OffenceDirection() { return Actor_GetAttackDirection(Rules_GetState()->offence); }
int32_t Behind(const GAME_ACTOR* a) { return static_cast<float>(TeamDirection(a)) * Pos(a)[2] < kHalfLine; }
// Can be null, and can also be the actor itself. The self-assigned case is treated apart in most
// updates, usually by releasing the look.
GAME_ACTOR* Target(const GAME_ACTOR* a) { return a->assignment; }
// The match-up held by the behaviour stack. The code counts an actor as guarding when this and the
// assignment name the same actor.
GAME_ACTOR* StackTarget(const GAME_ACTOR* a) { return a->behavior_stack ? a->behavior_stack->matchup_actor : nullptr; }
float MovingTime(const GAME_ACTOR* a) { return a->anim_state ? a->anim_state->moving_time : 0.0f; }
float StickMagnitude(const GAME_ACTOR* a) { return a->controller ? a->controller->stick_magnitude : 0.0f; }
int32_t StickAngle(const GAME_ACTOR* a) { return a->controller ? a->controller->stick_angle : 0; }
GAME_ACTOR* Shooter() { return Rules_GetState()->restart_actor; }
int32_t FreeThrowCount() { return Rules_GetState()->restart_count_left; }
// 0 when the team, its record or the plan entry is missing, which fails the tests for 2 and 3 made
// by the callers.
int32_t PhaseWord(const GAME_ACTOR* a) {
  if (!a->team) return 0;
  const TeamCoachRecord* r = Player_GetTeamCoachRecord(a->team->side_index);
  return r && r->late_game_plan_entry ? r->late_game_plan_entry->code : 0;
}
// A null row answers 0, so an unset entry in g_rows switches off the looks that depend on it.
int32_t StackHolds(GAME_ACTOR* a, const BEHAVIOR_DESC* row) { return row && Behavior_FindEntry(a, row) ? 1 : 0; }

void HeadPoint(const GAME_ACTOR* a, float out[4]) {
  if (a && a->pose) {
    // The translation row of the head joint's matrix. An actor without a pose is represented by
    // its court position instead.
    const float* m = a->pose[ANIM_JOINT_HEAD].m[3];
    out[0] = m[0], out[1] = m[1], out[2] = m[2];
  } else {
    const float* p = Pos(a);
    out[0] = p[0], out[1] = p[1], out[2] = p[2];
  }
  out[3] = 1.0f;
}
// Picks the rim from the offence's direction, not from the looker's team, so defenders and
// spectators get the same basket as the attackers.
void RimPoint(float out[4], float height) {
  out[0] = 0.0f, out[1] = height, out[2] = static_cast<float>(OffenceDirection()) * kRimZ, out[3] = 1.0f;
}
// The assignment's court point; 0 without one.
int32_t AssignmentPoint(const GAME_ACTOR* a, float out[4]) { return TeamAI_GetAssignmentPoint(a, out); }
void Origin(float out[4]) { out[0] = out[1] = out[2] = 0.0f, out[3] = 1.0f; }
// The point at distance and heading from the actor's head point.
void PointAtHeading(const GAME_ACTOR* a, int32_t heading, float distance, float out[4]) {
  float s, c;
  SinCos(heading, &s, &c);
  HeadPoint(a, out);
  // Heading 0 runs along +z and 0x4000 along +x. The height stays that of the head, so the
  // resulting look is level.
  out[0] += s * distance;
  out[2] += c * distance;
}

// Only stores a request in the record; the head itself moves later in the step, in StepHead.
void Look(GAME_ACTOR* a, const float p[4]) { TeamAI_RequestLook(a, p, 1); }
// Lets a current look go. TurnHead then eases the head back to the animation rather than snapping
// it.
void Release(GAME_ACTOR* a) { TeamAI_RequestLook(a, nullptr, 0); }
void LookAtHead(GAME_ACTOR* a, const GAME_ACTOR* other) {
  float p[4];
  HeadPoint(other, p);
  Look(a, p);
}
void LookAtAssignment(GAME_ACTOR* a) {
  float p[4];
  if (AssignmentPoint(a, p)) Look(a, p);
  else Release(a);
}
// T's head point, or the assignment point without T.
void LookAtTarget(GAME_ACTOR* a) {
  if (GAME_ACTOR* t = Target(a)) LookAtHead(a, t);
  else LookAtAssignment(a);
}
// The rules' named actor of the stoppage state (the restart actor).
void LookAtNamedActor(GAME_ACTOR* a) {
  GAME_ACTOR* n = Rules_GetState()->restart_actor;
  // The named actor is released because its own head would give it no direction to look in.
  if (n && n != a) LookAtHead(a, n);
  else Release(a);
}
// Still in the mode (the update may go on).
int32_t Still(const GAME_ACTOR* a, const GAZE_MODE* m) { return a->gaze && a->gaze->mode == m; }
// A team that is not on defence gets the offence mode by default. A wrong pick corrects itself, as
// UpdateOffence and UpdateDefence each hand over to the other when the side does not fit.
const GAZE_MODE* TeamMode(const GAME_ACTOR* a) { return OnDefence(a) ? &GAZE_DEFENCE : &GAZE_OFFENCE; }

// ------------------------------------------------- simple modes

void UpdateIdle(GAME_ACTOR* a) {
  const int32_t s = GameState();
  const int32_t player = a->kind == ACTOR_KIND_PLAYER && a->team;
  // In these states every actor stays idle with the animation's head.
  if (s <= 6 || s == 9 || s == 11 || s == 13 || s == 17 || s == 19) return Release(a);
  // State 10 is where actors other than team players leave idle, to become spectators. In the
  // remaining states only team players move on.
  if (s == 10) return TeamAI_SetGazeMode(a, player ? TeamMode(a) : &GAZE_SPECTATOR);
  if (player) return TeamAI_SetGazeMode(a, TeamMode(a));
  Release(a);
}

void UpdateStandDown(GAME_ACTOR* a) {
  Release(a);
  // The mode lasts as long as the game type reports a scripted state. Afterwards team players take
  // their side's mode and all others become spectators.
  if (GameType_IsInScriptedState(a)) return;
  TeamAI_SetGazeMode(a, a->kind != ACTOR_KIND_PLAYER || !a->team ? &GAZE_SPECTATOR : TeamMode(a));
}

void UpdateRelease(GAME_ACTOR* a) { Release(a); }

void UpdateAssignmentPoint(GAME_ACTOR* a) {
  const GAME_ACTOR* t = Target(a);
  const int32_t s = GameState();
  // Holds for an actor with no assigned actor or an assigned referee, in states 7 and 10. Anything
  // else goes to idle, which picks a fitting mode on a later step.
  if ((!t || t->kind == ACTOR_KIND_REFEREE) && (s == 7 || s == 10)) return LookAtAssignment(a);
  TeamAI_SetGazeMode(a, &GAZE_IDLE);
}

void UpdateBehaviourTarget(GAME_ACTOR* a) {
  BEHAVIOR_ENTRY* e = g_rows.behaviour_target ? Behavior_FindEntry(a, g_rows.behaviour_target) : nullptr;
  // The other actor is resolved again on each update from the first parameter word of the
  // behaviour entry, so the look follows a changed parameter. A missing row, entry or actor ends
  // the mode in offence.
  GAME_ACTOR* other = e ? Behavior_WordActor(static_cast<uint32_t>(Behavior_GetWord(e->params, 0))) : nullptr;
  if (!other) return TeamAI_SetGazeMode(a, &GAZE_OFFENCE);
  LookAtHead(a, other);
}

void UpdateAssignmentHead(GAME_ACTOR* a) {
  // An actor assigned to itself would be looking at its own head, so the mode gives way to idle.
  if (Target(a) == a) return TeamAI_SetGazeMode(a, &GAZE_IDLE);
  LookAtTarget(a);
}

void UpdateBlockTarget(GAME_ACTOR* a) {
  const int32_t c = Category(a);
  if (c == 0x0d || c == 0x4d) return LookAtAssignment(a);
  TeamAI_SetGazeMode(a, &GAZE_IDLE);
}

void ExitLinked(GAME_ACTOR* a) {
  // The exit runs at the start of TeamAI_SetGazeMode. When one linked look replaces another, the
  // new linked_actor therefore has to be stored after the switch, or it is cleared here.
  if (a->gaze) a->gaze->linked_actor = nullptr;
}
void UpdateLinkedState18(GAME_ACTOR* a) {
  if (GameState() == 18 && a->gaze->linked_actor) return LookAtHead(a, a->gaze->linked_actor);
  TeamAI_SetGazeMode(a, &GAZE_OFFENCE);
}
void UpdateLinked(GAME_ACTOR* a) {
  if (a->gaze->linked_actor) return LookAtHead(a, a->gaze->linked_actor);
  // return_mode has to be read before the switch: this mode is not resumable, so
  // TeamAI_SetGazeMode overwrites return_mode with offence.
  const GAZE_MODE* back = a->gaze->return_mode ? a->gaze->return_mode : &GAZE_OFFENCE;
  TeamAI_SetGazeMode(a, back);
}

// A timed look ended: the next choice in 2 s and the mode given.
void EndTimedLook(GAME_ACTOR* a, const GAZE_MODE* next) {
  a->gaze->next_choice_time = Now() + 2.0f;
  TeamAI_SetGazeMode(a, next);
}

void EnterGlance(GAME_ACTOR* a, int32_t side) {
  a->gaze->side = side;
  // Deadlines are set in the enter function because TeamAI_SetGazeMode zeroes mode_time just
  // before calling it.
  a->gaze->mode_time = Now() + 1.2f;
}
void EnterGlance1(GAME_ACTOR* a) { EnterGlance(a, 1); }
void EnterGlance2(GAME_ACTOR* a) { EnterGlance(a, 2); }
void UpdateGlance(GAME_ACTOR* a) {
  float p[4];
  // Taken from the current facing on each update, so the glance turns with the body. Side 1 adds a
  // quarter turn and side 2 takes one off.
  PointAtHeading(a, Facing(a) + (a->gaze->side == 1 ? 0x4000 : -0x4000), kScanDistance, p);
  const int32_t c = Category(a);
  const int32_t exempt = c == 0x0c || c == 0x15 || c == 0x1e || c == 0x1f || c == 0x20;
  if (Now() > a->gaze->mode_time || (!exempt && TeamAI_IsPointBehindActor(a, p)))
    return TeamAI_SetGazeMode(a, &GAZE_OFFENCE);
  Look(a, p);
}

void EnterOneSecond(GAME_ACTOR* a) { a->gaze->mode_time = Now() + 1.0f; }

GAME_ACTOR* TeamCoach(const GAME_ACTOR* a) {
  // Matches coaches by the side index of the actor's team; an actor without a team finds none.
  for (GAME_ACTOR* c = Actor_GetKindHead(ACTOR_KIND_COACH); c; c = Actor_GetNextOfKind(c))
    if (a->team && Actor_AsCoach(c) && Actor_AsCoach(c)->side == a->team->side_index) return c;
  return nullptr;
}
void UpdateTeamSideActor(GAME_ACTOR* a) {
  GAME_ACTOR* coach = a->kind == ACTOR_KIND_PLAYER ? TeamCoach(a) : nullptr;
  float p[4];
  if (coach) HeadPoint(coach, p);
  // The coach test must stay ahead of the behind test, because p is filled only when a coach was
  // found.
  if (Now() > a->gaze->mode_time || !coach || TeamAI_IsPointBehindActor(a, p)) return EndTimedLook(a, &GAZE_OFFENCE);
  Look(a, p);
}

void UpdateAboveBasket(GAME_ACTOR* a) {
  const float p[4] = {0.0f, 615.442f, static_cast<float>(OffenceDirection()) * 1310.64f, 1.0f};
  const int32_t frontcourt = a->kind == ACTOR_KIND_PLAYER && !Behind(a);
  // A player past the half line also gives up the look as soon as its clip carries one of the
  // 0x380 bits. Other kinds, and players still behind the line, are bound only by the deadline and
  // the behind test.
  if (Now() > a->gaze->mode_time || (frontcourt && (ClipWord(a) & 0x380u)) || TeamAI_IsPointBehindActor(a, p))
    return EndTimedLook(a, &GAZE_OFFENCE);
  Look(a, p);
}

void UpdateAboveCentre(GAME_ACTOR* a) {
  float p[4];
  // Starts from the point the actor last looked at and replaces only its height. Look stores the
  // result back with the same x and z, so the point stays put from one update to the next.
  std::memcpy(p, a->gaze->look_target, sizeof p);
  p[1] = 828.802f;
  const int32_t frontcourt = a->kind == ACTOR_KIND_PLAYER && !Behind(a);
  if (Now() > a->gaze->mode_time || (frontcourt && (ClipWord(a) & 0x380u)) || TeamAI_IsPointBehindActor(a, p))
    return EndTimedLook(a, &GAZE_OFFENCE);
  Look(a, p);
}

void UpdateAttackBasket(GAME_ACTOR* a) {
  // A nonzero result means the hook has dealt with the actor, so nothing further is requested or
  // switched here.
  if (g_rows.attack_basket_test && g_rows.attack_basket_test(a)) return;
  GAZE_RECORD* g = a->gaze;
  // A mode_time of 0 means no deadline. TeamAI_SetGazeMode leaves it at 0 and this mode has no
  // enter function, so a caller that wants the look to end must set the time after the switch.
  if (g->mode_time != 0.0f && Now() > g->mode_time) return TeamAI_SetGazeMode(a, &GAZE_OFFENCE);
  float p[4];
  RimPoint(p, kAttackRimHeight);
  Look(a, p);
}

void UpdateAnimHold(GAME_ACTOR* a) {
  const ANIM_STATE* s = a->anim_state;
  // Lasts while this one state id is held on its clip; any other state sends the actor back
  // through idle.
  if (s && s->desc && s->desc->id == 0x01000004u && s->hold_clip) return Release(a);
  TeamAI_SetGazeMode(a, &GAZE_IDLE);
}

// ------------------------------------------------- spectator

void UpdateSpectator(GAME_ACTOR* a) {
  const int32_t s = GameState();
  const int32_t c = Category(a);
  const int32_t no_look = c == 0x3c || c == 0x3d;
  // Categories 0x3c and 0x3d, and the local variant, suppress the look at the assignment but not
  // the random choices made before it.
  auto look_at_target = [&]() {
    if (no_look || GameMode_IsLocalVariant2()) return Release(a);
    LookAtTarget(a);
  };
  auto live = [&]() {
    // An actor assigned to someone else may take a random look first. When that switches the mode
    // the update stops, so no request for the assignment follows it.
    if (Target(a) != a) {
      if (TeamAI_ChooseSpectatorGaze(a)) return;
      return look_at_target();
    }
    if (c == 0x1a && !no_look) {
      float p[4];
      RimPoint(p, kRimHeight);
      return Look(a, p);
    }
    // Entered without a deadline, so the look at the basket lasts until the hook or another caller
    // changes the mode.
    if (c == 0x1b) return TeamAI_SetGazeMode(a, &GAZE_ATTACK_BASKET);
    if (c != 0x18 && s != 14 && TeamAI_ChooseSpectatorGaze(a)) return;
    Release(a);
  };
  switch (s) {
    case 7:
      // Bench actors take part in state 7 only while their animation's routine word is 1.
      if (a->kind == ACTOR_KIND_BENCH && !(a->anim_state && a->anim_state->routine_word == 1)) return Release(a);
      return live();
    case 8:
      if (Rules_GetState()->dead_ball_state != 3) return Release(a);
      return live();
    case 10:
    case 14:
    case 15:
    case 18:
      return live();
    case 16:
      if (no_look) return Release(a);
      return LookAtNamedActor(a);
    default:
      return Release(a);
  }
}

// ------------------------------------------------- offence

// The basket-look test: sets target, go and the latch.
void BasketLook(GAME_ACTOR* a, float target[4], int32_t* go, int32_t count_back) {
  GAZE_RECORD* g = a->gaze;
  const int32_t stick = StickAngle(a);
  const int32_t ga = Gap(Rules_GetAngleToOwnBasket(a), stick);
  const int32_t gb = Gap(TeamDirection(a) > 0 ? 0 : 0x8000, stick);
  // The latch widens the cone once a look has begun: 60 degrees to start, 80 to keep. A stick 70
  // degrees off the basket keeps a running look but does not start one, which stops flicker at the
  // edge.
  const int32_t limit = g->facing_basket ? 0x38e4 : 0x2aab;
  // With count_back the heading straight up the court counts as well as the one to the basket.
  // When neither fits, target and go are left as the caller set them.
  if (ga < limit || (count_back && gb < limit)) {
    RimPoint(target, kRimHeight);
    *go = 1;
    g->facing_basket = 1;
  } else {
    g->facing_basket = 0;
  }
}

// Free throws (offence step 5a): 1 when the mode switched (or stays in a
// free-throw look).
int32_t FreeThrowSwitch(GAME_ACTOR* a) {
  const int32_t ball = BallState();
  // 0 leaves the look to the caller: for the shooter, for ball states 3 and 4, and when one throw
  // or none is left.
  if (ball == 3 || ball == 4 || a == Shooter() || FreeThrowCount() <= 1 || Player_IsPlayType3Other()) return 0;
  const GAZE_MODE* m = a->gaze->mode;
  // The three free throw looks are left running; switching again would run the enter function and
  // start their timers and points afresh.
  if (m != &GAZE_FREE_THROW && m != &GAZE_SAVED_POINT && m != &GAZE_EXCHANGE) TeamAI_SetGazeMode(a, &GAZE_FREE_THROW);
  return 1;
}

void OffenceFreeThrows(GAME_ACTOR* a) {
  if (FreeThrowSwitch(a)) return;
  if (Category(a) == 0x18) return Release(a);
  const int32_t ball = BallState();
  if (ball == 3 || ball == 4) return LookAtAssignment(a);
  GAME_ACTOR* shooter = Shooter();
  if (a == shooter) {
    // The shooter keeps the animation's head until the ball is at least 853.44 along its attack
    // direction. With no ball the distance counts as 0, so the look is released.
    if (static_cast<float>(TeamDirection(a)) * (Ball_GetCurrentBall() ? Ball_GetCurrentBall()->position[2] : 0.0f) <
        853.44f)
      return Release(a);
    GAME_ACTOR* t = Target(a);
    // With the ball in state 1 the shooter watches an assigned referee, provided the referee holds
    // one of the two configured behaviours. Null rows turn this off.
    if (ball == 1 && t && t->kind == ACTOR_KIND_REFEREE &&
        (StackHolds(t, g_rows.shooter_rows[0]) || StackHolds(t, g_rows.shooter_rows[1])))
      return LookAtHead(a, t);
    // A shooter assigned to itself looks at the rim only in category 0x1a.
    if (ball == 1 && t == a && Category(a) == 0x1a) {
      float p[4];
      RimPoint(p, kRimHeight);
      return Look(a, p);
    }
    const GAME_BALL* b = Ball_GetCurrentBall();
    if (ball == 5 && b && b->receiver == a) return LookAtAssignment(a);
    return Release(a);
  }
  if (!shooter) return Release(a);
  LookAtHead(a, shooter);
}

// 1 tells the live updates not to follow the assigned actor's head and to use the assignment point
// instead. Besides ball states 3 and 7 it covers a target in a multi-actor animation whose timed
// flag is set.
int32_t Near(const GAME_ACTOR* a) {
  const int32_t ball = BallState();
  if (ball == 3 || ball == 7) return 1;
  const GAME_ACTOR* t = Target(a);
  return t && MultiAnim_TestActorStateCategory(Category(t)) && Anim_TestTimedFlag(t->anim_state);
}

void OffenceLive(GAME_ACTOR* a) {
  GAZE_RECORD* g = a->gaze;
  GAME_ACTOR* t = Target(a);
  const int32_t c = Category(a);
  const int32_t ball = BallState();
  float target[4];
  int32_t go = 1;
  // Guards target against use while unfilled: the request at the end drops the look when this is
  // 0, whatever go says.
  int32_t have = 1;  // a target point is known
  if ((c == 0x11 && !t) || ball == 4) {
    have = AssignmentPoint(a, target);
  } else if (TeamAI_IsAnimCategory10Or11(a)) {
    have = AssignmentPoint(a, target);
    if (have) {
      const int32_t heading = player_geometry_inline::AngleTo(Pos(a), target);
      const int32_t rel = Signed16(heading - Facing(a));
      // Keeps the point within 0x2d83, about 64 degrees, of the facing. A point 90 degrees to one
      // side is moved round to 64 degrees on that side at the same planar distance and with its
      // height unchanged.
      if (rel > 0x2d83 || rel < -0x2d83) {
        const float* p = Pos(a);
        const float dx = target[0] - p[0], dz = target[2] - p[2];
        const float d = std::sqrt(dx * dx + dz * dz);
        float s, co;
        SinCos(Facing(a) + (rel > 0 ? 0x2d83 : -0x2d83), &s, &co);
        target[0] = p[0] + s * d;
        target[2] = p[2] + co * d;
      }
    }
  } else if (c == 0x0f) {
    float head[4];
    HeadPoint(a, head);
    // Uses the actor's own head height for the rim, so the look is level rather than up at the
    // basket.
    RimPoint(target, head[1]);
  } else if (c == 0x27 || c == 0x16 || c == 0x17) {
    if (t) {
      RimPoint(target, kRimHeight);
    } else if (c != 0x16) {
      float rim[4], ap[4];
      RimPoint(rim, kRimHeight);
      // Without an assigned actor the look goes midway between rim and assignment point: heights
      // of 289.56 and 100 give 194.78. Only three components are averaged, as TeamAI_RequestLook
      // writes the fourth itself.
      if (AssignmentPoint(a, ap))
        for (int i = 0; i < 3; ++i) target[i] = 0.5f * (rim[i] + ap[i]);
      else have = 0;
    } else {
      // Category 0x16 without an assigned actor has nothing to look at, so the head is released.
      go = 0;
      have = 0;
    }
  } else {
    const int32_t near = Near(a);
    if (t && !near) HeadPoint(t, target);
    else if (GameMode_IsLocalVariant2()) Origin(target);
    else have = AssignmentPoint(a, target);
    if (!Rules_ActorHasBall(a)) {
      // A nonzero result means another mode has taken over, so this update must not send a request
      // of its own.
      if (!near && TeamAI_ChooseGazeMode(a)) return;
      // Off the ball, with plan code 2, pushing the stick towards the basket replaces the target
      // found above with the rim.
      if (StickMagnitude(a) > 0.5f && PhaseWord(a) == 2) {
        BasketLook(a, target, &go, 1);
        if (g->facing_basket) have = 1;
      } else {
        g->facing_basket = 0;
      }
    }
  }
  if (t == a && c != 0x0f && c != 0x27 && c != 0x17 && c != 0x16) {
    // An actor assigned to itself looks nowhere by default. Only a stick pushed towards the basket
    // by an unlocked actor turns the look back on.
    go = 0;
    if (!Locked(a) && StickMagnitude(a) > 0.5f) {
      BasketLook(a, target, &go, PhaseWord(a) == 2);
      if (g->facing_basket) have = 1;
    } else {
      g->facing_basket = 0;
    }
    if (TeamAI_ChooseGazeMode(a)) return;
  }
  TeamAI_RequestLook(a, target, have ? go : 0);
}

// Clears the latch so that a basket look again has to start inside the narrower 60 degree cone.
void EnterOffence(GAME_ACTOR* a) { a->gaze->facing_basket = 0; }
void UpdateOffence(GAME_ACTOR* a) {
  if (a->kind != ACTOR_KIND_PLAYER || !a->team) return TeamAI_SetGazeMode(a, &GAZE_SPECTATOR);
  if (OnDefence(a)) return TeamAI_SetGazeMode(a, &GAZE_DEFENCE);
  // Pushes the next random look forward on every update spent in category 0x11, so none can start
  // until half a second, or a second past the half line, after the category ends.
  if (Category(a) == 0x11) a->gaze->next_choice_time = Now() + (Behind(a) ? 0.5f : 1.0f);
  switch (GameState()) {
    case 7:
      return LookAtTarget(a);
    case 16:
      return LookAtNamedActor(a);
    case 14:
    case 15:
      return OffenceFreeThrows(a);
    case 10:
      return OffenceLive(a);
    default:
      return Release(a);
  }
}

// ------------------------------------------------- defence

void DefenceLive(GAME_ACTOR* a) {
  GAZE_RECORD* g = a->gaze;
  const int32_t c = Category(a);
  const int32_t ball = BallState();
  GAME_ACTOR* t = Target(a);
  if (c == 0x4d) return TeamAI_SetGazeMode(a, &GAZE_BLOCK_TARGET);
  const ANIM_STATE* st = a->anim_state;
  if (c == 0x33 || (st && Anim_IsInCategory29Or2A(st)) || c == 0x34 || c == 0x0d || c == 0x39 || ball == 4 ||
      (st && Anim_IsInCategory31Or32(st) && !t))
    return LookAtAssignment(a);
  GAME_ACTOR* guarded = StackTarget(a);
  // The assignment and the stack's match-up must agree. This loosens the height cap below and
  // turns off random looks.
  const int32_t guarding = guarded && guarded == t;
  const int32_t near = ball == 3 || ball == 4 || ball == 7 || Near(a);
  float p1[4], p2[4];
  int32_t have1, have2 = 1;
  if (GameMode_IsLocalVariant2()) {
    Player_GetTeamAttackBasket(p1, a);
    p1[1] = 0.0f;
    have1 = 1;
  } else {
    have1 = AssignmentPoint(a, p1);
  }
  // The match-up's head replaces the first point when guarding, or when the match-up is less than
  // 105 degrees (0x4aab) off the facing.
  if (!near && guarded &&
      (guarding || Gap(Facing(a), Player_GetAngleTo(a, guarded)) < 0x4aab)) {
    HeadPoint(guarded, p1);
    have1 = 1;
  }
  if (t) HeadPoint(t, p2);
  else if (GameMode_IsLocalVariant2()) Origin(p2);
  else have2 = AssignmentPoint(a, p2);
  // Look ahead when the guarded player has just started to move.
  if (t && guarding && !Locked(t) && ball == 1 && Now() >= g->ahead_cooldown && g->was_standing &&
      MovingTime(a) > 0.0f && TeamAI_IsOtherOpponentClose(a, t))
    return TeamAI_SetGazeMode(a, &GAZE_AHEAD);
  if (g->swivel_direction == 0) g->swivel_direction = 1;
  // The weight swings between 0.25 and 0.75 at 0.75 a second, about 0.67 s each way, moving the
  // eyes between the two points. A zeroed record is clamped to 0.25 first and then starts to rise.
  g->swivel_weight += static_cast<float>(g->swivel_direction) * FrameTime() * 0.75f;
  if (g->swivel_weight <= 0.25f || g->swivel_weight >= 0.75f) {
    g->swivel_weight = g->swivel_weight < 0.25f ? 0.25f : g->swivel_weight > 0.75f ? 0.75f : g->swivel_weight;
    g->swivel_direction = -g->swivel_direction;
  }
  // 0 keeps the look wholly on the first point; the swing keeps running underneath and resumes
  // where it has got to.
  const float w = near ? 0.0f : g->swivel_weight;
  if (!have1 && !have2) return Release(a);
  // With one point missing the other stands in for it, so the blend below works on filled points
  // and comes out at the known one.
  if (!have1) std::memcpy(p1, p2, sizeof p1);
  if (!have2) std::memcpy(p2, p1, sizeof p2);
  const float d1 = Player_GetDistanceToPoint(a, p1), d2 = Player_GetDistanceToPoint(a, p2);
  // Distance and angle are blended separately, so the look sweeps round the actor instead of
  // cutting across. At weight 0.25, points 400 away at +0x1000 and 600 away at -0x1000 give 450 at
  // +0x800.
  const float distance = w * d2 + (1.0f - w) * d1;
  const int32_t facing = Facing(a);
  // Both angles are taken from the facing and wrapped before they are blended, so the sweep
  // between points on opposite sides passes through the front.
  const int32_t a1 = Signed16(player_geometry_inline::AngleTo(Pos(a), p1) - facing);
  const int32_t a2 = Signed16(player_geometry_inline::AngleTo(Pos(a), p2) - facing);
  const int32_t angle = facing + a1 + static_cast<int32_t>(static_cast<float>(a2 - a1) * w);
  float height = p1[1] + (p2[1] - p1[1]) * w;
  if (!near && !guarding) {
    float head[4];
    HeadPoint(a, head);
    // For an actor that is neither guarding nor near, the look may rise no more than 60.96 above
    // its own head.
    if (height > head[1] + 60.96f) height = head[1] + 60.96f;
  }
  float s, co;
  SinCos(angle, &s, &co);
  const float* p = Pos(a);
  float look[4] = {p[0] + s * distance, height, p[2] + co * distance, 1.0f};
  // With the match-up in this state the blend is dropped for the assignment point, raised to at
  // least 137.16.
  if (guarded && guarded->anim_state && guarded->anim_state->desc && guarded->anim_state->desc->id == 0x30000000u) {
    if (!AssignmentPoint(a, look)) return Release(a);
    if (look[1] < 137.16f) look[1] = 137.16f;
  } else if (ball == 1 && !near && !guarding && TeamAI_ChooseGazeMode(a)) {
    return;
  }
  TeamAI_RequestLook(a, look, t == a ? 0 : 1);
}

void UpdateDefence(GAME_ACTOR* a) {
  if (a->kind != ACTOR_KIND_PLAYER || !a->team) return TeamAI_SetGazeMode(a, &GAZE_SPECTATOR);
  if (OnOffence(a)) return TeamAI_SetGazeMode(a, &GAZE_OFFENCE);
  switch (GameState()) {
    case 7:
      return LookAtTarget(a);
    case 8: {
      // In state 8 only an actor whose top behaviour is the loose ball chase keeps looking; the
      // rest are released.
      BEHAVIOR_ENTRY* top = a->behavior_stack ? Behavior_GetTop(a) : nullptr;
      if (top && top->row == &Behavior_LooseBallChase) return LookAtAssignment(a);
      return Release(a);
    }
    case 14:
    case 15: {
      if (FreeThrowSwitch(a)) return;
      GAME_ACTOR* shooter = Shooter();
      const int32_t ball = BallState();
      if (a == shooter) return Release(a);
      if (ball == 3 || ball == 4) return LookAtAssignment(a);
      if (!shooter) return Release(a);
      return LookAtHead(a, shooter);
    }
    case 16:
      return LookAtNamedActor(a);
    case 18:
      return Release(a);
    case 10:
      return DefenceLive(a);
    default:
      return TeamAI_SetGazeMode(a, &GAZE_IDLE);
  }
}

// ------------------------------------------------- scan and ahead

int32_t GuardingClose(const GAME_ACTOR* a) {
  const GAME_ACTOR* t = Target(a);
  // Compares squared distances, which spares a square root.
  return OnDefence(a) && t && StackTarget(a) == t && Player_GetDistanceSqTo(a, t) <= 609.6f * 609.6f;
}
void ScanPoint(const GAME_ACTOR* a, float out[4]) {
  // 80 degrees to either side, inside the 105 that an unlocked player's head can reach.
  PointAtHeading(a, Facing(a) + (a->gaze->side == 1 ? 0x38e4 : -0x38e4), kScanDistance, out);
}
int32_t ScanEnds(const GAME_ACTOR* a, const float p[4]) {
  // A player past the half line does not scan back over the centre: the point's z along the attack
  // direction must not be negative.
  if (a->kind == ACTOR_KIND_PLAYER && !Behind(a) && static_cast<float>(TeamDirection(a)) * p[2] < 0.0f) return 1;
  // Takes the smaller of the margins to the side and end bounds; a negative one means the point is
  // off the court. An x of 800 leaves 762 - 800 = -38 and ends the side.
  const float ex = 762.0f - std::fabs(p[0]), ez = 1432.56f - std::fabs(p[2]);
  return (ex < ez ? ex : ez) < 0.0f;
}
void EnterScan(GAME_ACTOR* a) {
  GAZE_RECORD* g = a->gaze;
  g->side = (RandomWord() & 1u) ? 1 : 2;
  g->scan_count = 0;
  if (Behind(a)) {
    g->mode_time = Now() + 0.8f;
  } else {
    g->mode_time = Now() + (GuardingClose(a) ? 0.25f : 0.5f);
    // The scan ends when the count reaches 2, so starting at 1 gives a look to one side and
    // starting at 0 a look to both. Behind the half line the count stays 0 and both sides are
    // always scanned.
    g->scan_count = Random() < 0.7f ? 1 : 0;
  }
  TeamAI_RestartExpressionLayer(a);
}
void UpdateScan(GAME_ACTOR* a) {
  GAZE_RECORD* g = a->gaze;
  float p[4];
  ScanPoint(a, p);
  // A side whose point fails the court test counts as done at once, before its time is up, and the
  // other side follows.
  if (Now() > g->mode_time || ScanEnds(a, p)) {
    g->scan_count += 1;
    const int32_t behind = Behind(a);
    g->mode_time = Now() + (behind ? 0.8f : GuardingClose(a) ? 0.25f : 0.5f);
    g->side = g->side == 1 ? 2 : 1;
    if (g->scan_count >= 2) {
      g->next_choice_time = Now() + (behind ? 0.75f : 1.25f);
      // Always returns to offence; for a defender UpdateOffence passes it on to defence at the
      // next update.
      TeamAI_SetGazeMode(a, &GAZE_OFFENCE);
    }
    return;
  }
  Look(a, p);
}

void EnterAhead(GAME_ACTOR* a) {
  GAZE_RECORD* g = a->gaze;
  // Set before the stick is checked, so a look cancelled further down still blocks the next try
  // for 3 s.
  g->ahead_cooldown = Now() + 3.0f;
  g->mode_time = Now() + 0.5f;
  const int32_t stick = StickAngle(a);
  // Bends the stick heading 25 degrees (0x11c7) towards heading 0: 0x4000 becomes 0x2e39.
  const int32_t toward_zero = Signed16(stick) > 0 ? -0x11c7 : 0x11c7;
  float s, c;
  SinCos(stick + toward_zero, &s, &c);
  const float* p = Pos(a);
  // The point is fixed once, 304.8 from where the actor stands on entry, and does not move with it
  // afterwards.
  g->ahead_point[0] = p[0] + s * 304.8f;
  g->ahead_point[1] = p[1];
  g->ahead_point[2] = p[2] + c * 304.8f;
  g->ahead_point[3] = 1.0f;
  // A stick more than 120 degrees (0x5555) off the facing cancels the look from within its own
  // enter function. The outer TeamAI_SetGazeMode notices the changed mode and restarts the
  // expression layer.
  if (Gap(Facing(a), stick) > 0x5555) return TeamAI_SetGazeMode(a, &GAZE_DEFENCE);
  TeamAI_RestartExpressionLayer(a);
}
void UpdateAhead(GAME_ACTOR* a) {
  GAZE_RECORD* g = a->gaze;
  const GAME_ACTOR* guarded = StackTarget(a);
  if (Now() > g->mode_time || Locked(a) || (guarded && Locked(guarded))) return EndTimedLook(a, &GAZE_DEFENCE);
  Look(a, g->ahead_point);
}

// ------------------------------------------------- free throws

void PickSavedPoint(GAME_ACTOR* a) {
  GAZE_RECORD* g = a->gaze;
  int32_t choice;
  // An actor that has the ball or is standing still picks between the origin and the shooter;
  // others pick among the first three choices.
  if (Rules_ActorHasBall(a) || (a->anim_state && a->anim_state->stand_still_time > 0.0f))
    choice = (RandomWord() & 1u) ? 4 : 3;
  else
    choice = static_cast<int32_t>(RandomWord() % 3u) + 1;
  float* s = g->saved_point;
  switch (choice) {
    case 1:
      // The floor on the court's long axis, level with the actor.
      s[0] = 0.0f, s[1] = 0.0f, s[2] = Pos(a)[2];
      break;
    case 2:
      if (!AssignmentPoint(a, s)) s[0] = s[1] = s[2] = 0.0f;
      break;
    case 3:
      // A zero z reads as no point in UpdateFreeThrow, so this choice rests the head. The fallback
      // of the choice above does the same.
      s[0] = s[1] = s[2] = 0.0f;
      break;
    default: {
      const float* p = Pos(Shooter());
      s[0] = p[0], s[1] = 182.88f, s[2] = p[2];
    }
  }
}
void EnterFreeThrow(GAME_ACTOR* a) {
  // The random part spreads the first new pick of actors that entered together; later picks follow
  // 2 s apart.
  a->gaze->mode_time = Now() + 2.0f + 2.0f * Random();
  PickSavedPoint(a);
}
void UpdateFreeThrow(GAME_ACTOR* a) {
  GAZE_RECORD* g = a->gaze;
  // Whichever actor updates first once the timer has run out starts the exchange for everyone and
  // clears the flag.
  if (Rules_GetState()->restart_kind != 7 && g_free_throw_timer <= 0.0f && g_exchange_flag) {
    if (TeamAI_StartFreeThrowExchange(a)) {
      g_exchange_flag = 0;
      // Stops here because the exchange may have put this very actor into another mode.
      return;
    }
  }
  const int32_t c = Category(a);
  if (c == 0x0a || c == 0x16 || c == 0x17 || c == 0x26 || c == 0x27 || c == 0x30)
    return TeamAI_SetGazeMode(a, &GAZE_OFFENCE);
  if (Now() > g->mode_time) {
    if (FreeThrowCount() <= 1) return TeamAI_SetGazeMode(a, &GAZE_OFFENCE);
    g->mode_time = Now() + 2.0f;
    PickSavedPoint(a);
  }
  if (g->saved_point[2] != 0.0f) Look(a, g->saved_point);
  else Release(a);
}

void EnterSavedPoint(GAME_ACTOR* a) {
  GAZE_RECORD* g = a->gaze;
  GAME_ACTOR* waiting = nullptr;
  if (g_rows.inbound_wait)
    for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p && !waiting; p = Actor_GetNextOfKind(p))
      if (StackHolds(p, g_rows.inbound_wait)) waiting = p;
  if (waiting) {
    HeadPoint(waiting, g->saved_point);
    // Keeps the look from dropping below 121.92 when the waiting player's head point is low.
    if (g->saved_point[1] < 121.92f) g->saved_point[1] = 121.92f;
  } else {
    RimPoint(g->saved_point, 182.88f);
  }
  TeamAI_RestartExpressionLayer(a);
}
void UpdateSavedPoint(GAME_ACTOR* a) {
  GAZE_RECORD* g = a->gaze;
  const int32_t c = Category(a);
  const float now = Now();
  if ((FreeThrowCount() <= 1 && now > g->mode_time) || now > g->mode_time + 2.0f || (c >= 0x18 && c <= 0x1b))
    return TeamAI_SetGazeMode(a, &GAZE_OFFENCE);
  Look(a, g->saved_point);
}

void UpdateExchange(GAME_ACTOR* a) {
  GAZE_RECORD* g = a->gaze;
  // While more than one throw is left the look holds whatever the deadline says. The point is the
  // partner's head as it was when the exchange began, not followed afterwards.
  if (FreeThrowCount() > 1 || Now() <= g->mode_time) return Look(a, g->saved_point);
  TeamAI_SetGazeMode(a, &GAZE_OFFENCE);
}
void ExitExchange(GAME_ACTOR* a) { TeamAI_RestartExpressionLayer(a); }

// ------------------------------------------------- head

KZQUATERNION AnimHead(const GAME_ACTOR* a) {
  if (a->anim_player && a->anim_player->pose) return a->anim_player->pose[ANIM_JOINT_HEAD].rotation;
  // The quaternion lists w first, so this is no rotation: the head faces straight ahead of the
  // body.
  return KZQUATERNION{1.0f, 0.0f, 0.0f, 0.0f};
}

// The sine and cosine of the clamping limits.
struct LIMIT_TRIG {
  int32_t limit;
  float sine, cosine;
};
// The player limit of 105 degrees lies past a quarter turn, so its cosine is negative. That is why
// the limit test compares squares with their signs kept.
const LIMIT_TRIG kLimitTrig[4] = {
    {kLimitExchange, 0.98480775f, 0.17364818f},
    {kLimitBlock, 0.5f, 0.8660254f},
    {kLimitPlayer, 0.96592583f, -0.25881905f},
    {kLimitOther, 0.8660254f, 0.5f},
};

// The actor's horizontal limit now: 80 degrees in the look exchange, 30
// in a jump block (category 0x0d), 105 for an on-court player whose state
// is not locked, else 60.
const LIMIT_TRIG& LimitOf(const GAME_ACTOR* a) {
  // Tested first, so an actor in the exchange keeps 80 degrees even in a jump block or under a
  // lock.
  if (a->gaze && a->gaze->mode == &GAZE_EXCHANGE) return kLimitTrig[0];
  if (Category(a) == 0x0d) return kLimitTrig[1];
  if (a->kind == ACTOR_KIND_PLAYER && !Locked(a)) return kLimitTrig[2];
  return kLimitTrig[3];
}

// The body frame of one actor's head turn: its head point and the sine and
// cosine of its physics facing, taken once a frame.
struct HEAD_FRAME {
  float head[4];
  float sine, cosine;
};

// Grows steadily with x, so comparing two results orders the values as comparing the originals
// would: -0.5 gives -0.25, still below 0.
float SignedSquare(float x) { return x < 0.0f ? -x * x : x * x; }

// The wanted head rotation of a look at the target: the direction in the
// body frame, its horizontal angle clamped to the actor's limit.
KZQUATERNION LookRotation(const GAME_ACTOR* a, const HEAD_FRAME& f, const float target[4]) {
  const float dx = target[0] - f.head[0], dy = target[1] - f.head[1], dz = target[2] - f.head[2];
  // Into the body frame: +z along the facing, +x to its side.
  float lx = dx * f.cosine - dz * f.sine, lz = dz * f.cosine + dx * f.sine;
  // Outside the limit (the cosine below the limit's): onto its edge, at
  // the same planar distance; lz < cosine x planar, compared squared with
  // the signs kept.
  const LIMIT_TRIG& t = LimitOf(a);
  const float planar2 = lx * lx + lz * lz;
  // With the 60 degree limit a point at lx 3, lz 1 has planar2 10, and 1 is below 0.25 x 10, so it
  // is clamped to about lx 2.74, lz 1.58.
  if (planar2 > 0.0f && SignedSquare(lz) < SignedSquare(t.cosine) * planar2) {
    const float planar = std::sqrt(planar2);
    // A point straight behind has lx 0 and goes to the +x edge. The vertical part is not clamped.
    lx = lx < 0.0f ? -t.sine * planar : t.sine * planar;
    lz = t.cosine * planar;
  }
  const float len2 = lx * lx + lz * lz + dy * dy;
  const float k = len2 > 0.0f ? 1.0f / std::sqrt(len2) : 0.0f;
  const KZVECTOR4 forward{0.0f, 0.0f, 1.0f, 0.0f};
  // A target at the head point itself gives no direction, so the head is sent straight forward
  // instead of dividing by zero.
  const KZVECTOR4 dir = len2 > 0.0f ? KZVECTOR4{lx * k, dy * k, lz * k, 0.0f} : forward;
  KZQUATERNION q;
  Util_QuaternionBetweenVectors(&q, &forward, &dir);
  return q;
}

// The cosine of half of a kind's turn step, for the last frame time seen:
// a head within its step is set at once without the arc cosine.
struct STEP_COSINE {
  int32_t step = -1;
  float half_cosine = 1.0f;
};
STEP_COSINE g_step_cosine[2];  // the slow and the fast turn

float HalfStepCosine(int32_t step, int32_t slow) {
  // Entry 1 serves the slow turn and entry 0 the fast one. With one entry for both, the cosine
  // would be worked out again each time the pass met an actor of the other speed.
  STEP_COSINE& c = g_step_cosine[slow];
  if (c.step != step) {
    c.step = step;
    // Half the step, because the dot product of two unit quaternions is the cosine of half the
    // angle between them.
    c.half_cosine = std::cos(static_cast<float>(step) * 0.5f * KZANGLE_TO_RADIANS);
  }
  return c.half_cosine;
}

// The horizontal part of a head rotation's line of sight in the body
// frame: Util_RotateVectorByQuaternion of +z written out without its terms
// of the zero components, which add only zeros: the same x and z but for
// the sign of a zero, which no angle below tells apart.
struct SIGHT {
  float x, z;
};
SIGHT Sight(const KZQUATERNION& q) {
  return {q.z * q.x + q.y * q.w + q.x * q.z + q.w * q.y, q.z * q.z - q.y * q.y - q.x * q.x + q.w * q.w};
}

// The horizontal angle of a line of sight from the body's forward axis,
// -32768..32767 (positive towards +x).
int32_t SideAngle(const SIGHT& sight) {
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<int32_t>(Util_Atan2Angle16(sight.x, sight.z))));
}

// Whether two head rotations turn to opposite sides more than a half turn
// apart through the front. A sight not behind the side axis (z not
// negative) is at most a quarter turn from the front, so two such sights
// never are, and need no arc tangents: most heads look ahead.
// A sight more than a thousandth off the back and front axis (an arc
// tangent of 10 units or more) has the sign of its x.
bool TurnsBehind(const KZQUATERNION& from_rotation, const KZQUATERNION& to_rotation) {
  const SIGHT from_sight = Sight(from_rotation), to_sight = Sight(to_rotation);
  if (!(from_sight.z < 0.0f) && !(to_sight.z < 0.0f)) return false;
  const auto off_axis = [](const SIGHT& s) { return std::fabs(s.x) > 0.001f * std::fabs(s.z); };
  if (off_axis(from_sight) && off_axis(to_sight) && (from_sight.x < 0.0f) == (to_sight.x < 0.0f)) return false;
  const int32_t from = SideAngle(from_sight), to = SideAngle(to_sight);
  // Headings of 100 and -100 degrees are 18204 and -18204 units, which add up to 36408. That is
  // over half a turn, so the shorter arc would run behind the head.
  return (from < 0) != (to < 0) && std::abs(from) + std::abs(to) > 32768;
}

void TurnHead(GAME_ACTOR* a, const HEAD_FRAME& f, float dt) {
  GAZE_RECORD* g = a->gaze;
  if (g->look_state == GAZE_LOOK_IDLE) {
    // Copies the animation's head while idle, so that a new look starts from where the head is
    // actually drawn.
    g->head_rotation = AnimHead(a);
  } else {
    const KZQUATERNION wanted =
        g->look_state == GAZE_LOOK_RELEASING ? AnimHead(a) : LookRotation(a, f, g->look_target);
    const KZQUATERNION& h = g->head_rotation;
    // The shorter arc between turns to opposite sides passes behind the head
    // when they are more than a half turn apart through the front (a limit
    // is past 90 degrees): the head turns through the front first.
    const bool through_front = TurnsBehind(h, wanted);
    const KZQUATERNION goal = through_front ? KZQUATERNION{1.0f, 0.0f, 0.0f, 0.0f} : wanted;
    // Rounding can carry the dot product past 1, outside the range of the arc cosine, hence the
    // clamp.
    float dot = h.w * goal.w + h.x * goal.x + h.y * goal.y + h.z * goal.z;
    dot = dot < 0.0f ? 0.0f : dot > 1.0f ? 1.0f : dot;
    const int32_t speed = TeamAI_GetHeadTurnSpeed(a);
    // Whole angle units for this frame: at 1/60 s the fast turn gives 819 and the slow one 242.
    const int32_t step = static_cast<int32_t>(dt * static_cast<float>(speed));
    const float angle = dot > HalfStepCosine(step, speed == kSlowTurn) ? 0.0f : 2.0f * Util_AcosTurns(dot) * 65536.0f;
    if (static_cast<float>(step) < angle) {
      // The fraction of the remaining arc that makes the head turn by exactly one step.
      Util_SlerpQuaternions(&g->head_rotation, &h, &goal, static_cast<float>(step) / angle);
    } else {
      g->head_rotation = goal;
      // Arriving at the front on the way round is not the end of a release, so the state goes idle
      // only when the animation's own rotation was the goal.
      if (!through_front && g->look_state == GAZE_LOOK_RELEASING) g->look_state = GAZE_LOOK_IDLE;
    }
  }
  if (g->look_state == GAZE_LOOK_TARGET) {
    g->look_weight += kWeightRate * dt;
    if (g->look_weight > 1.0f) g->look_weight = 1.0f;
  } else {
    // The weight falls at its own pace and can outlast the turn back. WriteHeadPose keeps writing
    // the head until it is 0, even when the state is already idle.
    g->look_weight -= kWeightRate * dt;
    if (g->look_weight < 0.0f) g->look_weight = 0.0f;
  }
}

void WriteHeadPose(GAME_ACTOR* a, const HEAD_FRAME& f) {
  GAZE_RECORD* g = a->gaze;
  g->head_override = 0;
  if (g->look_state != GAZE_LOOK_IDLE || g->look_weight != 0.0f) {
    Util_QuaternionsToMatrices(&g->head_rotation, 1, &g->head_matrix);
    // Only players get the override flag; other kinds still have their matrix and look point
    // filled in.
    if (a->kind == ACTOR_KIND_PLAYER) g->head_override = 1;
    // The line of sight is the matrix's forward row, turned by the facing.
    const float* sight = g->head_matrix.m[2];
    // Turns the sight from the body frame to the court, the reverse of the rotation in
    // LookRotation.
    const float wx = sight[0] * f.cosine + sight[2] * f.sine, wz = sight[2] * f.cosine - sight[0] * f.sine;
    const float tx = g->look_target[0] - f.head[0], ty = g->look_target[1] - f.head[1],
                tz = g->look_target[2] - f.head[2];
    // The look point lies along the head's present line of sight at the distance of the requested
    // target. It therefore trails the target while the head is turning or held at its limit.
    const float d = std::sqrt(tx * tx + ty * ty + tz * tz);
    g->look_point[0] = f.head[0] + wx * d;
    g->look_point[1] = f.head[1] + sight[1] * d;
    g->look_point[2] = f.head[2] + wz * d;
    g->look_point[3] = 1.0f;
    g->looking = 1;
  } else {
    std::memset(g->look_point, 0, sizeof g->look_point);
    g->looking = 0;
  }
  // A null assignment counts as another actor. A locked actor qualifies only when bit 0 of its
  // clip word is set.
  g->looking_at_other = g->looking && Target(a) != a && (!Locked(a) || (ClipWord(a) & 1u)) ? 1 : 0;
}

void FillHeadFrame(const GAME_ACTOR* a, HEAD_FRAME* f) {
  HeadPoint(a, f->head);
  SinCos(Facing(a), &f->sine, &f->cosine);
}

// The body frame is taken only for a head that turns toward a look or
// shows one: most of a match's records rest with the animation's head.
void StepHead(GAME_ACTOR* a, float dt) {
  HEAD_FRAME f{};
  const GAZE_RECORD* g = a->gaze;
  const int32_t aiming = g->look_state == GAZE_LOOK_TARGET;
  if (aiming) FillHeadFrame(a, &f);
  TurnHead(a, f, dt);
  // Tested again after TurnHead, which may have ended the release or brought the weight to 0. It
  // is the same test that WriteHeadPose makes before reading the frame.
  if (!aiming && (g->look_state != GAZE_LOOK_IDLE || g->look_weight != 0.0f)) FillHeadFrame(a, &f);
  WriteHeadPose(a, f);
}

}  // namespace gaze_controller_local

namespace GZL = gaze_controller_local;

// Each descriptor holds enter, update, exit and flags. A resumable mode is the kind
// TeamAI_SetGazeMode remembers in return_mode for a linked look to go back to; after the others
// offence is remembered.
const GAZE_MODE GAZE_IDLE = {nullptr, GZL::UpdateIdle, nullptr, GAZE_MODE_RESUMABLE};
const GAZE_MODE GAZE_STAND_DOWN = {nullptr, GZL::UpdateStandDown, nullptr, 0};
const GAZE_MODE GAZE_RELEASE = {nullptr, GZL::UpdateRelease, nullptr, 0};
const GAZE_MODE GAZE_ASSIGNMENT_POINT = {nullptr, GZL::UpdateAssignmentPoint, nullptr, 0};
const GAZE_MODE GAZE_BEHAVIOUR_TARGET = {nullptr, GZL::UpdateBehaviourTarget, nullptr, 0};
const GAZE_MODE GAZE_ASSIGNMENT_HEAD = {nullptr, GZL::UpdateAssignmentHead, nullptr, 0};
const GAZE_MODE GAZE_BLOCK_TARGET = {nullptr, GZL::UpdateBlockTarget, nullptr, 0};
const GAZE_MODE GAZE_SPECTATOR = {nullptr, GZL::UpdateSpectator, nullptr, GAZE_MODE_RESUMABLE};
const GAZE_MODE GAZE_LINKED_ACTOR_STATE18 = {nullptr, GZL::UpdateLinkedState18, GZL::ExitLinked, 0};
const GAZE_MODE GAZE_GLANCE_SIDE2 = {GZL::EnterGlance2, GZL::UpdateGlance, nullptr, 0};
const GAZE_MODE GAZE_GLANCE_SIDE1 = {GZL::EnterGlance1, GZL::UpdateGlance, nullptr, 0};
const GAZE_MODE GAZE_TEAM_SIDE_ACTOR = {GZL::EnterOneSecond, GZL::UpdateTeamSideActor, nullptr, 0};
const GAZE_MODE GAZE_ABOVE_BASKET = {GZL::EnterOneSecond, GZL::UpdateAboveBasket, nullptr, 0};
const GAZE_MODE GAZE_ABOVE_CENTRE = {GZL::EnterOneSecond, GZL::UpdateAboveCentre, nullptr, 0};
const GAZE_MODE GAZE_OFFENCE = {GZL::EnterOffence, GZL::UpdateOffence, nullptr, GAZE_MODE_RESUMABLE};
const GAZE_MODE GAZE_SCAN = {GZL::EnterScan, GZL::UpdateScan, nullptr, 0};
const GAZE_MODE GAZE_DEFENCE = {nullptr, GZL::UpdateDefence, nullptr, GAZE_MODE_RESUMABLE};
const GAZE_MODE GAZE_AHEAD = {GZL::EnterAhead, GZL::UpdateAhead, nullptr, 0};
const GAZE_MODE GAZE_FREE_THROW = {GZL::EnterFreeThrow, GZL::UpdateFreeThrow, nullptr, GAZE_MODE_RESUMABLE};
const GAZE_MODE GAZE_SAVED_POINT = {GZL::EnterSavedPoint, GZL::UpdateSavedPoint, nullptr, 0};
const GAZE_MODE GAZE_EXCHANGE = {nullptr, GZL::UpdateExchange, GZL::ExitExchange, 0};
const GAZE_MODE GAZE_LINKED_ACTOR = {nullptr, GZL::UpdateLinked, GZL::ExitLinked, 0};
const GAZE_MODE GAZE_ATTACK_BASKET = {nullptr, GZL::UpdateAttackBasket, nullptr, 0};
const GAZE_MODE GAZE_ANIM_HOLD = {nullptr, GZL::UpdateAnimHold, nullptr, 0};

// A mode's place in this table is its index, so a new entry in the middle shifts the ones after
// it.
const GAZE_MODE* const GAZE_MODE_TABLE[GAZE_MODE_COUNT] = {
    &GAZE_IDLE,         &GAZE_STAND_DOWN,      &GAZE_RELEASE,       &GAZE_ASSIGNMENT_POINT,
    &GAZE_BEHAVIOUR_TARGET, &GAZE_ASSIGNMENT_HEAD, &GAZE_BLOCK_TARGET, &GAZE_SPECTATOR,
    &GAZE_LINKED_ACTOR_STATE18, &GAZE_GLANCE_SIDE2, &GAZE_GLANCE_SIDE1, &GAZE_TEAM_SIDE_ACTOR,
    &GAZE_ABOVE_BASKET, &GAZE_ABOVE_CENTRE,    &GAZE_OFFENCE,       &GAZE_SCAN,
    &GAZE_DEFENCE,      &GAZE_AHEAD,           &GAZE_FREE_THROW,    &GAZE_SAVED_POINT,
    &GAZE_EXCHANGE,     &GAZE_LINKED_ACTOR,    &GAZE_ATTACK_BASKET, &GAZE_ANIM_HOLD,
};

// Copies the rows, so the caller's struct may go away, though the behaviours it points to must
// live on. Null restores the defaults.
void TeamAI_SetGazeRows(const GAZE_ROWS* rows) { GZL::g_rows = rows ? *rows : GZL::kDefaultRows; }
const GAZE_ROWS& TeamAI_GetGazeRows() { return GZL::g_rows; }

void TeamAI_AttachGazeRecords() {
  using namespace gaze_controller_local;
  // Drops every old pointer first, as records from an earlier attach lie in the pool that is
  // cleared next. Actors past the pool's end must be left with null too.
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) a->gaze = nullptr;
  g_exchange_flag = 0;
  g_second_flag = 0;
  g_free_throw_timer = FLT_MAX;
  g_second_timer = FLT_MAX;
  g_used = 0;
  // A zeroed record has no mode, so the first TeamAI_SetGazeMode skips the exit and leaves
  // return_mode null.
  std::memset(g_pool, 0, sizeof g_pool);
  std::memset(g_owner, 0, sizeof g_owner);
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    if (a->kind < 0 || a->kind >= 16 || !kInitialMode[a->kind]) continue;
    // The pool is sized for a match's actors; any past it get no record
    // (every operation skips them) rather than a record past the pool.
    if (g_used >= GAZE_POOL_RECORDS) continue;
    GAZE_RECORD* g = &g_pool[g_used];
    g_owner[g_used++] = a;
    g->head_rotation = KZQUATERNION{1.0f, 0.0f, 0.0f, 0.0f};
    g->look_target[3] = 1.0f;
    g->was_standing = 1;
    // Has to come before the first mode is set, since TeamAI_SetGazeMode finds the record through
    // the actor.
    a->gaze = g;
    TeamAI_SetGazeMode(a, kInitialMode[a->kind]);
  }
}

void TeamAI_SetGazeMode(GAME_ACTOR* actor, const GAZE_MODE* mode) {
  GAZE_RECORD* g = GZL::Record(actor);
  if (!g) return;
  // Runs while g->mode is still the old mode, and before the timer and return mode are changed.
  if (g->mode && g->mode->exit) g->mode->exit(actor);
  // Cleared before enter, which may set a new deadline. A caller that sets one itself must do so
  // after this call.
  g->mode_time = 0.0f;
  if (g->mode) g->return_mode = (g->mode->flags & GAZE_MODE_RESUMABLE) ? g->mode : &GAZE_OFFENCE;
  g->mode = mode;
  // The new mode is already stored at this point, so an enter function may switch again, as
  // EnterAhead does.
  if (mode && mode->enter) mode->enter(actor);
  // True only when the enter function replaced the mode it was called for.
  if (g->mode && g->mode != mode) TeamAI_RestartExpressionLayer(actor);
}

void TeamAI_RequestLook(GAME_ACTOR* actor, const float point[4], int32_t go) {
  GAZE_RECORD* g = GZL::Record(actor);
  if (!g) return;
  const int32_t c = GZL::Category(actor);
  // These categories and this clip bit refuse a look whichever mode asks for it. A point is read
  // only after the null test, so a release may pass null.
  if (c == 0x2c || c == 0x2d || c == 0x2e || (GZL::ClipWord(actor) & 0x400000u) || !go || !point) {
    // Only a current look starts a release, so repeating the request on every update changes
    // nothing. The old target stays stored, and WriteHeadPose uses its distance while the head
    // returns.
    if (g->look_state == GAZE_LOOK_TARGET) g->look_state = GAZE_LOOK_RELEASING;
    return;
  }
  g->look_state = GAZE_LOOK_TARGET;
  g->look_target[0] = point[0];
  g->look_target[1] = point[1];
  g->look_target[2] = point[2];
  g->look_target[3] = 1.0f;
}

void TeamAI_StepGaze() {
  using namespace gaze_controller_local;
  const float dt = FrameTime();
  g_free_throw_timer -= dt;
  g_second_timer -= dt;
  for (int32_t i = 0; i < g_used; ++i) {
    GAME_ACTOR* a = g_owner[i];
    GAZE_RECORD* g = a->gaze;
    if (g != &g_pool[i]) continue;  // the actor's record was taken away
    // The mode runs before the head, so a look requested now already steers this frame's turn.
    if (g->mode && g->mode->update) g->mode->update(a);
    StepHead(a, dt);
    // Stored last, because DefenceLive needs the previous step's value to tell that the actor has
    // just set off.
    g->was_standing = MovingTime(a) <= 0.0f ? 1 : 0;
  }
}

int32_t TeamAI_ChooseGazeMode(GAME_ACTOR* actor) {
  using namespace gaze_controller_local;
  GAZE_RECORD* g = Record(actor);
  if (!g) return 0;
  const float now = Now();
  // 1 from this function means the mode was switched and the caller must stop; 0 means the caller
  // goes on with its own look.
  if (!(now > g->next_choice_time)) return 0;
  const int32_t behind = Behind(actor);
  const int32_t short_clock = Actor_GetClockTimeLeft() <= 10.0f;
  const int32_t margin = Rules_GetScoreMargin(actor->team);
  const int32_t close = (margin < 0 ? -margin : margin) <= 6;
  const RULES_STATE* rules = Rules_GetState();
  const int32_t late = rules->period >= 4 && Rules_GetGameClock() <= 60.0f;
  GAME_ACTOR* t = Target(actor);
  // Set before the draws, so a choice that picks nothing also waits: 2 s for a self-assigned actor
  // past the half line, 1 s otherwise.
  g->next_choice_time = now + (!behind && t == actor ? 2.0f : 1.0f);
  if (short_clock && OnOffence(actor) && Util_RandomChance(0.1f)) {
    TeamAI_SetGazeMode(actor, &GAZE_ABOVE_BASKET);
    return 1;
  }
  if (close && late && Util_RandomChance(0.1f)) {
    TeamAI_SetGazeMode(actor, &GAZE_ABOVE_CENTRE);
    return 1;
  }
  // Only for a self-assigned actor that is behind the half line or whose plan code is 3; it looks
  // at its coach three times in ten.
  if (t == actor && (behind || PhaseWord(actor) == 3)) {
    if (0.3f > Random()) {
      TeamAI_SetGazeMode(actor, &GAZE_TEAM_SIDE_ACTOR);
      return 1;
    }
  }
  const int32_t guarding = OnDefence(actor) && t && StackTarget(actor) == t;
  // The chance of a scan: 0.8 when guarding, 1.0 for a self-assigned ball holder behind the line,
  // and 0.8 x 0.8 = 0.64 for a self-assigned actor past it without the ball.
  float p = guarding || (!behind && t == actor) ? 0.8f : 1.0f;
  if (!guarding && !Rules_ActorHasBall(actor)) p *= 0.8f;
  if (p > Random()) {
    TeamAI_SetGazeMode(actor, &GAZE_SCAN);
    return 1;
  }
  return 0;
}

int32_t TeamAI_ChooseSpectatorGaze(GAME_ACTOR* actor) {
  using namespace gaze_controller_local;
  GAZE_RECORD* g = Record(actor);
  if (!g || actor->kind == ACTOR_KIND_REFEREE || GameMode_IsLocalVariant2()) return 0;
  const float now = Now();
  if (!(now > g->next_choice_time)) return 0;
  // Spectators draw at most once every 5 s, whether or not a look comes of it.
  g->next_choice_time = now + 5.0f;
  if (Util_RandomChance(0.3f)) {
    TeamAI_SetGazeMode(actor, &GAZE_ABOVE_BASKET);
    return 1;
  }
  float p[4];
  // Reached by the 70 percent that missed the first draw, so a far enough point gives this look
  // about 7 times in 100.
  if (AssignmentPoint(actor, p) && Player_GetDistanceToPoint(actor, p) >= 457.2f && Util_RandomChance(0.1f)) {
    TeamAI_SetGazeMode(actor, &GAZE_ABOVE_CENTRE);
    return 1;
  }
  return 0;
}

void TeamAI_ArmFreeThrowGlances() {
  using namespace gaze_controller_local;
  float r = Random();
  g_exchange_flag = r < 0.5f ? 1 : 0;
  // The same draw sets both flag and delay. As r is below 0.5 when armed, the delay lies between
  // 0.5 and 0.75 s: an r of 0.4 gives 0.7 s.
  g_free_throw_timer = g_exchange_flag ? 0.5f + 0.5f * r : FLT_MAX;
  r = Random();
  g_second_flag = r < 0.5f ? 1 : 0;
  g_second_timer = g_second_flag ? 0.5f + 0.5f * r : FLT_MAX;
}

int32_t TeamAI_StartFreeThrowExchange(GAME_ACTOR* actor) {
  using namespace gaze_controller_local;
  if (!actor) return 0;
  GAME_ACTOR* nearest = nullptr;
  float best = FLT_MAX;
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
    if (p == actor) continue;
    const float d = Player_GetDistanceSqTo(actor, p);
    if (d < best) best = d, nearest = p;
  }
  // Happens before the pair is looked for, so this switch stands even when the function goes on to
  // return 0.
  if (nearest) TeamAI_SetGazeMode(nearest, &GAZE_SAVED_POINT);
  if (!g_rows.throw_in_marker) return 0;
  const float side = nearest ? Pos(nearest)[0] : 0.0f;
  GAME_ACTOR* first = nullptr;
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p && !first; p = Actor_GetNextOfKind(p))
    if (StackHolds(p, g_rows.throw_in_marker) && (Pos(p)[0] < 0.0f) != (side < 0.0f)) first = p;
  if (!first) return 0;
  GAME_ACTOR* second = nullptr;
  best = FLT_MAX;
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
    // The second is the marker closest to the first, on either side.
    if (p == first || !StackHolds(p, g_rows.throw_in_marker)) continue;
    const float d = Player_GetDistanceSqTo(first, p);
    if (d < best) best = d, second = p;
  }
  if (!second) return 0;
  GAME_ACTOR* pair[2] = {first, second};
  for (int i = 0; i < 2; ++i) {
    TeamAI_SetGazeMode(pair[i], &GAZE_EXCHANGE);
    // Written after the switch. Each of the two keeps the other's head point as it is now.
    if (pair[i]->gaze) HeadPoint(pair[1 - i], pair[i]->gaze->saved_point);
    TeamAI_SetExchangeExpression(pair[i], 1.0f + Random());
  }
  return 1;
}

void TeamAI_OnGazeBallCaught(GAME_ACTOR* actor) {
  using namespace gaze_controller_local;
  GAZE_RECORD* g = Record(actor);
  if (!g || actor->kind != ACTOR_KIND_PLAYER || GameState() != 10) return;
  // Holds back the random looks for a second after a catch.
  g->next_choice_time = Now() + 1.0f;
  // The tuning chance of the look above the basket is 0.
  constexpr float kAboveBasketOnCatch = 0.0f;
  if (!Behind(actor) && Actor_GetCourtSlot(actor) <= 2 && Util_RandomChance(kAboveBasketOnCatch))
    TeamAI_SetGazeMode(actor, &GAZE_ABOVE_BASKET);
}

int32_t TeamAI_IsPointBehindActor(const GAME_ACTOR* actor, const float point[4]) {
  using namespace gaze_controller_local;
  if (!actor || !point) return 0;
  // With the body locked the point is treated as out of reach wherever it lies, which ends the
  // timed looks that ask.
  if (Locked(actor)) return 1;
  // Exactly a quarter turn already counts as behind.
  return Gap(player_geometry_inline::AngleTo(Pos(actor), point), Facing(actor)) >= 0x4000 ? 1 : 0;
}

int32_t TeamAI_IsOtherOpponentClose(const GAME_ACTOR* actor, const GAME_ACTOR* guarded) {
  using namespace gaze_controller_local;
  if (!actor) return 0;
  const TEAM_GAME_RECORD* opponents = Rules_GetState()->offence == actor->team ? Rules_GetState()->defence
                                                                                : Rules_GetState()->offence;
  // Scheme 20's special actor is left out of the test; no defence scheme
  // names one, so no actor is left out.
  const GAME_ACTOR* n = Player_FindNearestOnTeam(opponents, guarded, Pos(actor));
  // The squared form of a distance of 182.88. The guarded actor itself never counts as the other
  // opponent.
  return n && n != guarded && Player_GetDistanceSqTo(actor, n) < 33445.1f ? 1 : 0;
}

GAZE_RECORD* TeamAI_GetGazeRecord(const GAME_ACTOR* actor) { return GZL::Record(actor); }

int32_t TeamAI_GetHeadTurnLimit(const GAME_ACTOR* actor) {
  // A null actor gets the 60 degree limit.
  return actor ? GZL::LimitOf(actor).limit : GZL::kLimitOther;
}

int32_t TeamAI_GetHeadTurnSpeed(const GAME_ACTOR* actor) {
  using namespace gaze_controller_local;
  const int32_t k = actor ? actor->kind : 0;
  // Bench actors and both coach kinds turn at 80 degrees a second, everyone else, a null actor
  // included, at 270. TurnHead compares the result with kSlowTurn to choose its cached cosine.
  return k == ACTOR_KIND_BENCH || k == ACTOR_KIND_COACH || k == ACTOR_KIND_SECOND_COACH ? kSlowTurn : kFastTurn;
}

int32_t TeamAI_GetFreeThrowExchangeFlag() { return GZL::g_exchange_flag; }
float TeamAI_GetFreeThrowTimer() { return GZL::g_free_throw_timer; }
