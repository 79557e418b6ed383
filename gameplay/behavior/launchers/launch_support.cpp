/*
 * Carries a launcher from its row to a filled entry: Behavior_Launch applies the presence rule and
 * finds or pushes the entry, then the Put helpers write its parameter words. Those writers ignore
 * a null entry, so a launcher can run straight through when the actor, row or stack is absent. The
 * module keeps two pieces of state, the services table installed from outside and the press mode.
 * The other helpers answer what launchers ask around a push: time, random draws, attack direction,
 * side and ball possession.
 */
#include "gameplay/behavior/launchers/launch_support.h"

#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/behavior/launchers/defence_launchers.h"
#include "gameplay/behavior/launchers/offence_launchers.h"
#include "gameplay/behavior/launchers/situation_launchers.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/rules/state/rules_state.h"

namespace launch_support_local {
BEHAVIOR_LAUNCH_SERVICES services = {};
int32_t press_mode = 0;
}  // namespace launch_support_local

void Behavior_SetLaunchServices(const BEHAVIOR_LAUNCH_SERVICES* services) {
  launch_support_local::services = services ? *services : BEHAVIOR_LAUNCH_SERVICES{};
}
// The reference is to the live module table, so a later Behavior_SetLaunchServices changes what a
// kept reference shows.
const BEHAVIOR_LAUNCH_SERVICES& Behavior_GetLaunchServices() { return launch_support_local::services; }

int32_t Behavior_GetTeamGroupMarker(int32_t home, int32_t index, float out[4]) {
  const BEHAVIOR_LAUNCH_SERVICES& s = launch_support_local::services;
  int32_t (*get)(int32_t, float*) = home ? s.Arena_GetHomeGroupMarker : s.Arena_GetAwayGroupMarker;
  // Without a getter for that side, out stays unwritten, so callers must test the result before
  // reading it.
  return get && get(index, out) ? 1 : 0;
}

int32_t Behavior_GetReferenceMarker(float out[4]) {
  const BEHAVIOR_LAUNCH_SERVICES& s = launch_support_local::services;
  return s.Arena_GetReferenceMarker && s.Arena_GetReferenceMarker(out) ? 1 : 0;
}

void Behavior_NotifyLoaderItem(int32_t item) {
  if (launch_support_local::services.Loader_NotifyItem) launch_support_local::services.Loader_NotifyItem(item);
}

// The services table is left alone, so it does not have to be installed again after a reset.
void Behavior_ResetLaunchState() {
  Behavior_ResetInboundRoles();
  Behavior_SetBallReturnActor(nullptr);
  Behavior_SetReboundPhaseFlag(0);
  Behavior_ResetSetSpots();
  launch_support_local::press_mode = 0;
}

int32_t Behavior_GetPressMode() { return launch_support_local::press_mode; }
void Behavior_SetPressMode(int32_t mode) { launch_support_local::press_mode = mode; }

BEHAVIOR_LAUNCH Behavior_Launch(GAME_ACTOR* actor, const BEHAVIOR_DESC* row, int32_t presence, int32_t plain) {
  BEHAVIOR_STACK* stack = actor ? actor->behavior_stack : nullptr;
  if (!stack || !row) return {nullptr, 0};
  switch (presence) {
    case BEHAVIOR_PRESENCE_UNLESS_TOP:
      // found = 1 hands back an entry that is already running; a caller that writes its words
      // regardless overwrites that behaviour's progress.
      if (Behavior_IsTopRow(actor, row)) return {Behavior_GetTop(actor), 1};
      break;
    case BEHAVIOR_PRESENCE_UNLESS_PRESENT:
    case BEHAVIOR_PRESENCE_REFRESH:
      if (BEHAVIOR_ENTRY* e = Behavior_FindEntry(actor, row)) return {e, 1};
      break;
    case BEHAVIOR_PRESENCE_REPLACE_TOP:
      // With count 3 this pops to level 2, removing just the top. A pinned top of the same row
      // stays, and the push below then adds a second entry of that row.
      if (Behavior_IsTopRow(actor, row) && !(stack->flags & BEHAVIOR_STACK_PINNED))
        Behavior_PopToLevel(actor, stack->count - 1);
      break;
    case BEHAVIOR_PRESENCE_CLEAR_FIRST:
      Behavior_ClearStack(actor);
      break;
    default:
      break;
  }
  return {plain ? Behavior_Push(actor, row) : Behavior_PushUnderPinned(actor, row), 0};
}

int32_t Behavior_IsEntryOnStack(const GAME_ACTOR* actor, const BEHAVIOR_ENTRY* entry) {
  const BEHAVIOR_STACK* s = actor ? actor->behavior_stack : nullptr;
  // The range is half-open: with count 2, entries 0 and 1 pass and a popped entry at index 2 does
  // not. With count 0 nothing passes.
  return s && entry && entry >= &s->entries[0] && entry < &s->entries[s->count] ? 1 : 0;
}

uint32_t* Behavior_EntryWords(BEHAVIOR_ENTRY* entry) {
  return entry ? reinterpret_cast<uint32_t*>(entry->params) : nullptr;
}

void Behavior_PutWord(BEHAVIOR_ENTRY* entry, int32_t word, int32_t value) {
  if (entry) Behavior_SetWord(entry->params, word, value);
}
void Behavior_PutFloat(BEHAVIOR_ENTRY* entry, int32_t word, float value) {
  if (entry) Behavior_SetWordFloat(entry->params, word, value);
}
void Behavior_PutActor(BEHAVIOR_ENTRY* entry, int32_t word, const GAME_ACTOR* actor) {
  Behavior_PutWord(entry, word, static_cast<int32_t>(Behavior_ActorWord(actor)));
}
void Behavior_PutBall(BEHAVIOR_ENTRY* entry, int32_t word, const GAME_BALL* ball) {
  Behavior_PutWord(entry, word, Behavior_BallWord(ball));
}
void Behavior_PutPoint(BEHAVIOR_ENTRY* entry, int32_t word, const float point[4]) {
  // Fills word to word + 3, so word 4 covers words 4 to 7. The point is read even when the entry
  // is null, so it must always be valid.
  for (int32_t i = 0; i < 4; ++i) Behavior_PutFloat(entry, word + i, point[i]);
}
void Behavior_PutVector(BEHAVIOR_ENTRY* entry, int32_t word, float x, float y, float z, float w) {
  const float v[4] = {x, y, z, w};
  Behavior_PutPoint(entry, word, v);
}
void Behavior_PutZeros(BEHAVIOR_ENTRY* entry, int32_t first, int32_t last) {
  // Both ends are included: 8 and 10 clear three words, and a last below first clears none.
  for (int32_t w = first; w <= last; ++w) Behavior_PutWord(entry, w, 0);
}

float Behavior_LaunchNow() { return GameTimer_GetRootSeconds(); }
uint32_t Behavior_LaunchDraw() { return static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()); }
float Behavior_LaunchRandom() { return Util_RandomBitsToFloat(Behavior_LaunchDraw()); }

void Behavior_SetAssistMark(GAME_ACTOR* actor, int32_t bit) {
  ACTOR_CONTROLLER* c = actor ? actor->controller : nullptr;
  if (!c) return;
  // The mark is or-ed in, so marks already set survive; bit 5 adds 0x20. The bit must lie in 0 to
  // 31 for the shift to be defined.
  c->assist_flags |= 1u << bit;
  c->buttons = 0;
  c->stick_magnitude = 0.0f;
}

int32_t Behavior_GetTeamDirection(const GAME_ACTOR* actor) { return Player_GetAttackDirection(actor); }

void Behavior_GetOwnBasket(const GAME_ACTOR* actor, float out[4]) {
  out[0] = 0.0f, out[1] = 0.0f, out[3] = 1.0f;
  // The direction's sign picks the end of the court: -1 gives z -1274.445, +1 gives z 1274.445,
  // both on the x = 0 line.
  out[2] = static_cast<float>(Behavior_GetTeamDirection(actor)) * 1274.445f;
}
float Behavior_GetDistanceToOwnBasket(const GAME_ACTOR* actor) {
  float b[4];
  Behavior_GetOwnBasket(actor, b);
  return Player_GetDistanceToPoint(actor, b);
}
int32_t Behavior_GetAngleToOwnBasket(const GAME_ACTOR* actor) {
  float b[4];
  Behavior_GetOwnBasket(actor, b);
  return player_geometry_inline::AngleTo(player_geometry_inline::Position(actor), b);
}

int32_t Behavior_IsOnOffence(const GAME_ACTOR* actor) {
  // The team test comes first so that an actor without a team does not match a rules state whose
  // offence is null as well.
  return actor && actor->team && actor->team == Rules_GetState()->offence ? 1 : 0;
}
int32_t Behavior_IsOnDefence(const GAME_ACTOR* actor) {
  return actor && actor->team && actor->team == Rules_GetState()->defence ? 1 : 0;
}

int32_t Behavior_ActorHoldsBall(const GAME_ACTOR* actor) {
  for (const ACTOR_ATTACHMENT* a = actor ? actor->attachments : nullptr; a; a = a->next)
    if (a->kind == ACTOR_ATTACHMENT_BALL) return 1;
  return 0;
}
