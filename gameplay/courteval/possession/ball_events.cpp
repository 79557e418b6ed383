/*
 * Turns loose balls, possession changes and team events into changes of ball, rules and controller
 * state, and passes them on to a table of optional services. An empty service entry is skipped
 * while the rest of the handler still runs. The handlers share the last possessor and a bounded
 * event list per side, which stay until the reset. Within a handler the order matters, since
 * services called later see the state already changed by the earlier steps.
 */
#include "gameplay/courteval/possession/ball_events.h"

#include <cfloat>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/offence/set_play.h"
#include "gameplay/actors/offence/play_call.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/possession/free_throw_possession.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"

namespace ball_events_local {

constexpr int32_t kLooseKind = 1;
constexpr int32_t kTipOffState = 7;
constexpr uint32_t kMarkedFlag = 0x1u;
constexpr uint32_t kReactionFlag = 0x80u;
constexpr uint32_t kClearedBallFlag = 0x40u;
constexpr uint32_t kKeptBallFlags = 0xffeff695u;
constexpr uint32_t kPossessionBallFlag = 0x1u;
constexpr int32_t kPossessionTime = 0;  // the last-event record's stamp
constexpr int32_t kSetRecordKind = 2;

COURTEVAL_BALL_EVENT_SERVICES services = {};
PLAYERDATA* last_possessor = nullptr;
int32_t team_events[2][COURTEVAL_TEAM_EVENTS] = {};
int32_t team_event_count[2] = {};

// The controller's flag with its stick cleared (the two words).
void Mark(GAME_ACTOR* a, uint32_t flag) {
  // Actors without a controller are skipped. The flag is OR-ed in, so flags set earlier survive.
  if (!a || !a->controller) return;
  a->controller->assist_flags |= flag;
  a->controller->stick_magnitude = 0.0f;
  a->controller->stick_angle = 0;
}

// Gives -1 for a null team or an index other than 0 and 1, so callers can reject it before
// indexing the per-side arrays.
int32_t Side(const TEAM_GAME_RECORD* t) { return t && (t->side_index == 0 || t->side_index == 1) ? t->side_index : -1; }

void Commentary(TEAM_GAME_RECORD* t, int32_t slot, int32_t value) {
  if (services.commentary_slot && t) services.commentary_slot(t, slot, value);
}
void Raise(int32_t event) {
  if (services.raise_game_event) services.raise_game_event(event);
}

}  // namespace ball_events_local

namespace BEV = ball_events_local;

void CourtEval_SetBallEventServices(const COURTEVAL_BALL_EVENT_SERVICES* services) {
  BEV::services = services ? *services : COURTEVAL_BALL_EVENT_SERVICES{};
}
// The reference is to the live table, so a held one also shows later installs.
const COURTEVAL_BALL_EVENT_SERVICES& CourtEval_GetBallEventServices() { return BEV::services; }

PLAYERDATA* CourtEval_GetLastPossessor() { return BEV::last_possessor; }

const int32_t* CourtEval_GetTeamEvents(int32_t side, int32_t* count) {
  const bool ok = side == 0 || side == 1;
  if (count) *count = ok ? BEV::team_event_count[side] : 0;
  return ok ? BEV::team_events[side] : nullptr;
}

void CourtEval_ResetBallEvents() {
  BEV::last_possessor = nullptr;
  // Zeroing the counts is enough to empty the lists: old entries stay in the arrays, and readers
  // must stop at the count.
  for (int32_t side = 0; side < 2; ++side) BEV::team_event_count[side] = 0;
}

void CourtEval_OnLooseBall(GAME_BALL* ball) {
  if (!ball) return;
  // Runs before the holder is dropped below, so the service can still find out who had the ball.
  if (ball->kind == BEV::kLooseKind && BEV::services.loose_ball_updates) BEV::services.loose_ball_updates(ball);
  if (GameType_GetCurrentStateId() == BEV::kTipOffState)
    for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) BEV::Mark(p, BEV::kMarkedFlag);
  Ball_SetHolder(ball, nullptr);
  // Subtracting a frame time from FLT_MAX rounds back to FLT_MAX, so a countdown lowered that way
  // does not run out.
  ball->countdown = FLT_MAX;
  const int32_t flag = BEV::services.loose_ball_replay_flag ? BEV::services.loose_ball_replay_flag(ball) : 0;
  if (BEV::services.post_loose_ball_event) BEV::services.post_loose_ball_event(ball, flag);
  if (BEV::services.game_type_loose_ball) BEV::services.game_type_loose_ball(ball);
}

void CourtEval_OnPossessionChange(TEAM_GAME_RECORD* o, GAME_ACTOR* a, GAME_ACTOR* b) {
  // A change to nobody clears the last possessor instead of keeping the earlier one.
  BEV::last_possessor = a ? Actor_GetPlayerRow(a) : nullptr;
  if (BEV::services.post_possession_event) BEV::services.post_possession_event(o, a, b);
  if (o && BEV::services.set_situation_word) BEV::services.set_situation_word(o == Player_GetTeamGameRecord(0) ? 2 : 3);
  RULES_STATE* rules = Rules_GetState();
  rules->shot_attempt = rules->shot_attempt_second = 0;
  if (GAME_BALL* ball = Ball_GetCurrentBall()) {
    ball->flags &= ~BEV::kClearedBallFlag;
    // The mask clears the bits 0x10096a and keeps the others: flags 0x112 become 0x10, then 0x11
    // with the possession bit.
    ball->flags = (ball->flags & BEV::kKeptBallFlags) | BEV::kPossessionBallFlag;
  }
  CourtEval_GetEventRecord()->times[BEV::kPossessionTime] = GameTimer_GetRootSeconds();
  const int32_t type = GameMode_GetPlayType();
  // Play types 4 and 5, and type 3 with option 2, leave possession_change as it was; it is not
  // cleared for them.
  if (type != 4 && type != 5 && !(type == 3 && GameMode_GetPlayTypeOption() == 2)) rules->possession_change = 1;
  if (BEV::services.rules_possession_step) BEV::services.rules_possession_step(a, b);
  if (BEV::services.overlay_step) BEV::services.overlay_step();
  // Tested after the services have run, so a play that one of them has set is not replaced.
  if (o && o->control && !o->control->play) Actor_StartTeamPlay(0, 0);
}

// A null team skips only the commentary; the rules service and the game event still go out.
void CourtEval_OnPossessionEvent(TEAM_GAME_RECORD* t, int32_t value) {
  if (BEV::services.rules_possession_value) BEV::services.rules_possession_value(t, value);
  BEV::Commentary(t, 6, 6);
  BEV::Raise(COURTEVAL_POSSESSION_GAME_EVENT);
}

void CourtEval_OnTeamEvent(TEAM_GAME_RECORD* t, int32_t event, int32_t quiet) {
  const int32_t side = BEV::Side(t);
  if (side < 0) return;
  // Read once before the services run, so the logging and the commentary slot below use the same
  // value even if a service changes the team's play.
  const uint32_t play = t->control ? t->control->play : 0u;
  // Events are logged only while the team has a play, and a full list drops new ones instead of
  // overwriting old ones.
  if (play && BEV::team_event_count[side] < COURTEVAL_TEAM_EVENTS)
    BEV::team_events[side][BEV::team_event_count[side]++] = event;
  // A quiet event shows no banner, which leaves set_call at 0 and so also skips the follow-up;
  // commentary and the game event still run.
  const int32_t set_call = !quiet && BEV::services.show_banner ? BEV::services.show_banner(t, event) : 0;
  if (GameType_GetCurrentStateId() == GAME_STATE_DEAD_BALL)
    for (GAME_ACTOR* p = t->first_player; p; p = Actor_GetNextTeammate(p))
      if (p != Rules_GetState()->inbounder) BEV::Mark(p, BEV::kReactionFlag);
  if (set_call && BEV::services.rules_banner_follow_up) BEV::services.rules_banner_follow_up(t, event);
  const bool set_kind = play && Actor_GetTeamPlayRecordWord(t) == BEV::kSetRecordKind;
  BEV::Commentary(t, set_kind ? 7 : 6, event);
  BEV::Raise(COURTEVAL_TEAM_GAME_EVENT);
}

void CourtEval_OnCounterEvent(int32_t value) {
  TEAM_GAME_RECORD* o = Rules_GetState()->offence;
  if (o && BEV::services.raise_offence_counter) BEV::services.raise_offence_counter(o);
  for (int32_t side = 0; side < 2; ++side) {
    TEAM_GAME_RECORD* t = Player_GetTeamGameRecord(side);
    // Both sides get the value, first in slot 6 and then in slot 5, whichever team is on offence.
    BEV::Commentary(t, 6, value);
    BEV::Commentary(t, 5, value);
  }
  // The first team record's listener list.
  if (BEV::services.listener_slot9) BEV::services.listener_slot9(value);
}
