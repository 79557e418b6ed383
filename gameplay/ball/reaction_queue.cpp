/*
 * Collects ball reactions in a fixed array that pass, fake, intercept and help calls append to and
 * readers walk by index. Each append goes through Next, which fills the shared fields, after which
 * the caller adds those of its own kind. Nothing is removed singly: the array fills until
 * Ball_ClearReactionQueue resets the count, and further events are refused while it is full.
 */
#include "gameplay/ball/reaction_queue.h"

#include <cstring>

#include "gameplay/actors/actor_queries.h"
#include "gameplay/actors/game_actor.h"
#include "gameplay/behavior/court_queries.h"
#include "gameplay/courteval/play_record.h"
#include "gameplay/courteval/team_control.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/rules_state.h"
#include "league/game_mode/settings/game_settings.h"

namespace reaction_queue_local {

BALL_REACTION_RECORD records[BALL_REACTION_RECORDS] = {};
int32_t count = 0;
// Null until a query is installed, so it is tested before being called.
uint32_t (*override_flags)() = nullptr;
constexpr uint32_t kOverrideNoHelp = 0x100u;
constexpr int32_t kNoHelpPlayKind = 4;

BALL_REACTION_RECORD* Next(int32_t kind, GAME_ACTOR* passer, GAME_ACTOR* receiver, const float point[4]) {
  if (count >= BALL_REACTION_RECORDS) return nullptr;
  // The slot is wiped first because clearing the queue leaves old records in place, and callers
  // fill only some of the fields.
  BALL_REACTION_RECORD* r = &records[count];
  *r = BALL_REACTION_RECORD{};
  r->index = count++;
  if (point) std::memcpy(r->point, point, sizeof(r->point));
  r->passer = passer;
  r->receiver = receiver;
  r->time = GameTimer_GetRootSeconds();
  r->kind = kind;
  return r;
}

}  // namespace reaction_queue_local

namespace RQL = reaction_queue_local;

int32_t Ball_QueuePassEvent(GAME_ACTOR* passer, GAME_ACTOR* receiver, const float target[4], int32_t flag) {
  const TEAM_GAME_RECORD* offence = Rules_GetState()->offence;
  // The passer is not checked here, but the receiver must belong to the team now on offence.
  if (!receiver || !offence || receiver->team != offence) return 0;
  BALL_REACTION_RECORD* r = RQL::Next(BALL_REACTION_PASS, passer, receiver, target);
  if (!r) return 0;
  r->value = flag;
  return 1;
}

int32_t Ball_QueueFakeReaction(GAME_ACTOR* defender, GAME_ACTOR* passer, GAME_ACTOR* receiver, const float point[4]) {
  // A null defender is caught before Next runs, so a refused call uses up no slot.
  BALL_REACTION_RECORD* r = defender ? RQL::Next(BALL_REACTION_FAKE_BITE, passer, receiver, point) : nullptr;
  if (!r) return 0;
  r->fake = 1;
  r->defender = defender;
  return 1;
}

int32_t Ball_QueueInterceptReaction(GAME_ACTOR* defender, GAME_ACTOR* passer, GAME_ACTOR* receiver,
                                    const float vector[4], const float start[4], const float target[4], float speed,
                                    int32_t pass_kind) {
  // The target is stored as the record's point; a null vector or start leaves that field zeroed.
  BALL_REACTION_RECORD* r = defender ? RQL::Next(BALL_REACTION_INTERCEPT, passer, receiver, target) : nullptr;
  if (!r) return 0;
  r->defender = defender;
  if (vector) std::memcpy(r->pass_vector, vector, sizeof(r->pass_vector));
  if (start) std::memcpy(r->start, start, sizeof(r->start));
  r->speed = speed;
  r->pass_kind = pass_kind;
  return 1;
}

void Ball_SetHelpOverrideFlagsQuery(uint32_t (*query)()) { RQL::override_flags = query; }

void Ball_QueueDefenceHelp() {
  if (GameMode_IsOverrideEnabled() && RQL::override_flags && (RQL::override_flags() & RQL::kOverrideNoHelp)) return;
  const RULES_STATE* rs = Rules_GetState();
  if (!rs || !rs->offence || !rs->defence) return;
  const COURTEVAL_PLAY_RECORD* play = CourtEval_GetPlayRecord(rs->offence->side_index);
  // A missing play record does not block help; only a record of this kind does.
  if (play && play->set_play_kind == RQL::kNoHelpPlayKind) return;
  const TEAM_CONTROL_RECORD* control = CourtEval_GetTeamControl(rs->defence);
  GAME_ACTOR* helper = control ? control->primary_help : nullptr;
  GAME_ACTOR* handler = Actor_GetBallHandler();
  if (!helper || !handler) return;
  // The ball handler fills the passer field, there is no receiver, and the point is where the
  // handler stands now.
  BALL_REACTION_RECORD* r = RQL::Next(BALL_REACTION_HELP, handler, nullptr, Actor_GetPositionOrOrigin(handler));
  if (r) r->defender = helper;
}

int32_t Ball_GetReactionCount() { return RQL::count; }

// The pointer leads into the shared array, so its contents may change once the queue is cleared
// and refilled.
const BALL_REACTION_RECORD* Ball_GetReaction(int32_t index) {
  return index >= 0 && index < RQL::count ? &RQL::records[index] : nullptr;
}

void Ball_ClearReactionQueue() { RQL::count = 0; }
