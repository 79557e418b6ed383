/*
 * Holds the rules' shared tracker state: who is being watched, who made contact, who contests a
 * shot and which three players form a trap. Shots, fouls and free-throw trips update that state,
 * award channels to users and pass the event on to the game type's trackers. A trap is stored as a
 * trio by a repeated update; a later shot or foul of the trapped player then pays it out and
 * clears it. Some of the getters also change the state, so they are not plain reads.
 */
#include "gameplay/rules/stats/situation_trackers.h"

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/actions/ball_actions.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/courteval/defence/trap_machine.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/reactions/tracker_defence.h"
#include "gameplay/reactions/tracker_events.h"
#include "gameplay/reactions/tracker_spacing.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/stats/player_channels.h"
#include "gameplay/rules/state/rules_ball.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"

namespace situation_trackers_local {
RulesTrackerState state{};
constexpr int32_t kSlots = 5;

// Finds the ball through the carrier's attachments, so a carrier who has let go of it yields null.
GAME_BALL* WatchedBall(int32_t i) {
  GAME_ACTOR* carrier = state.carriers[i];
  if (!carrier) return nullptr;
  for (const ACTOR_ATTACHMENT* a = carrier->attachments; a; a = a->next)
    if (a->kind == ACTOR_ATTACHMENT_BALL) return static_cast<GAME_BALL*>(a->object);
  const GAME_BALL* current = Ball_GetCurrentBall();
  // With the current ball in state 5 or 6 during live play the carrier is remembered, and a later
  // call can find the ball again. In other cases he is forgotten here.
  if (GameType_GetCurrentStateId() == GAME_STATE_LIVE && current && (current->state == 5 || current->state == 6))
    return nullptr;
  state.carriers[i] = nullptr;
  // The companion word belongs to the second carrier alone.
  if (i == 1) state.carrier_companion = 0;
  return nullptr;
}
}  // namespace situation_trackers_local

namespace STL = situation_trackers_local;

RulesTrackerState* Rules_GetTrackerState() { return &STL::state; }
void Rules_ResetTrackerState() { STL::state = RulesTrackerState{}; }

void Rules_SetSubjectA(GAME_ACTOR* actor) { STL::state.subject_a = actor; }
void Rules_SetSubjectB(GAME_ACTOR* actor) { STL::state.subject_b = actor; }
GAME_ACTOR* Rules_GetSubjectA() { return STL::state.subject_a; }
GAME_ACTOR* Rules_GetSubjectB() { return STL::state.subject_b; }
GAME_ACTOR* Rules_GetSubjectC() { return STL::state.subject_c; }
void Rules_SetTrackerFlag() { STL::state.flag = 1; }
int32_t Rules_GetTrackerFlag() { return STL::state.flag; }
GAME_ACTOR* Rules_GetSubjectPair(GAME_ACTOR** out_second) {
  if (out_second) *out_second = STL::state.pair[1];
  return STL::state.pair[0];
}
GAME_ACTOR* Rules_GetWatchedPlayer() { return STL::state.watched; }
GAME_BALL* Rules_GetWatchedBall1() { return STL::WatchedBall(0); }
GAME_BALL* Rules_GetWatchedBall2() { return STL::WatchedBall(1); }
float Rules_GetPossessionTime() { return Rules_GetPlayerChannelState()->possession_time; }

void Rules_ClearTrackerSubjects(const GAME_ACTOR* actor, GAME_ACTOR* other) {
  RulesTrackerState& s = STL::state;
  if (actor && s.subject_a == actor) s.subject_a = nullptr;
  if (actor && s.subject_b == actor) s.subject_b = nullptr;
  // The contact is copied before it is cleared. That clearing happens whatever the arguments are,
  // while the subjects are dropped only when they match.
  if (other && s.contact == other) s.previous_contact = other;
  s.contact = nullptr;
  for (int32_t& w : s.contact_words) w = 0;
}

void Rules_OnFreeThrowTrip() {
  RulesTrackerState& s = STL::state;
  const RULES_FREE_THROW_AWARD& award = Rules_GetScoringState()->award;
  switch (award.left) {
    // A single throw gives word 1 unless its trip kind says to give none. Two and three throws
    // give their own number, and other counts give 0.
    case 1: s.free_throw_word = award.kind == RULES_TRIP_KIND_NO_WORD ? 0 : 1; break;
    case 2: s.free_throw_word = 2; break;
    case 3: s.free_throw_word = 3; break;
    default: s.free_throw_word = 0; break;
  }
  s.counter = 0;
  if (!s.contact) return;
  // A contact player without a user gets no award but is still cleared, so one contact pays out
  // once at most.
  const int32_t user = Rules_GetPlayerChannelIndex(s.contact);
  if (user >= 0) Rules_AwardPlayerChannel(user, RULES_CONTACT_CHANNEL, 0, 1.0f);
  s.contact = nullptr;
  for (int32_t& w : s.contact_words) w = 0;
}

void Rules_WatchAnimationEvent(GAME_ACTOR* actor) {
  const ANIM_PLAYER* p = actor ? actor->anim_player : nullptr;
  const ANIM_CLIP* clip = p && p->layer_a ? p->layer_a->clip : nullptr;
  // A missing actor, player, layer or clip ends up as a null event, and the loop does not run.
  // When no event matches, the watched player stays as he was.
  for (const ANIM_EVENT* e = clip ? Anim_FindEvent(clip, RULES_WATCH_EVENT) : nullptr; e;
       e = Anim_FindNextEvent(RULES_WATCH_EVENT, e))
    if (e->payload && e->payload.get()[0] == RULES_WATCH_EVENT_VALUE) {
      STL::state.watched = actor;
      STL::state.watched_kind = RULES_WATCH_KIND_EVENT;
      return;
    }
}

// Indexed by ball state: 1 keeps the watched shooter (states 1, 3, 4, 5 and 6), 0 lets him go.
const int32_t RULES_WATCHED_SHOOTER_STATES[10] = {0, 1, 0, 1, 1, 1, 1, 0, 0, 0};

void Rules_ExpireWatchedShooter() {
  const int32_t ball_state = Rules_GetBallState();
  // The range test has to come before the table lookup, as the ball state can lie outside 0..9.
  if (GameType_GetCurrentStateId() == GAME_STATE_LIVE && ball_state >= 0 && ball_state < 10 &&
      RULES_WATCHED_SHOOTER_STATES[ball_state])
    return;
  STL::state.watched = nullptr;
  STL::state.watched_kind = 0;
}

int32_t Rules_DispatchShotSituation(GAME_BALL* ball, GAME_ACTOR* shooter, float a, float b, GAME_ACTOR* other,
                                    float c) {
  // The subjects belong to the time before the shot, so they are dropped before the trackers hear
  // of the release.
  STL::state.subject_a = STL::state.subject_b = nullptr;
  STL::state.shot_start = 1;
  Rules_WatchAnimationEvent(shooter);
  // Settles a stored trap before the game type gets the shot.
  Rules_OnTrioShot(shooter);
  GameType_OnTrackersShotReleased(ball, shooter, a, b, other, c);
  return 1;
}

void Rules_DispatchPassSituation(GAME_ACTOR* passer, GAME_ACTOR* receiver, uint32_t bits) {
  GameType_OnTrackersPassThrown(passer, receiver, bits);
}

int32_t Rules_IsPassLineInside(const GAME_ACTOR* object) {
  const RULES_STATE* rules = Rules_GetState();
  if (!object || !object->team || !rules) return 0;
  // Subject A's team is the one watched when he is set, otherwise the defence; objects of the
  // other team get 0.
  const TEAM_GAME_RECORD* watched = STL::state.subject_a ? STL::state.subject_a->team : rules->defence;
  if (object->team != watched) return 0;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (!ball) return 0;
  const float baseline = static_cast<float>(Actor_GetAttackDirection(object->team)) * RULES_PASS_LINE_BASELINE_Z;
  const float vz = ball->velocity[2];
  // A ball travelling along the baseline never meets it: behind its travel.
  if (vz == 0.0f) return 1;
  // The time until the ball meets the baseline's z. With the line at 100, the ball at 40 and a
  // speed of 20 it is 3, so a sideways speed of 10 moves x by 30. A negative time means the ball
  // is moving away, which counts as 1.
  const float t = (baseline - ball->position[2]) / vz;
  if (t < 0.0f) return 1;
  const float x = ball->position[0] + ball->velocity[0] * t;
  // 1 means the ball crosses outside the half width. 0 covers both a crossing within it and the
  // early exits above.
  return x < -RULES_PASS_LINE_HALF_WIDTH || x > RULES_PASS_LINE_HALF_WIDTH ? 1 : 0;
}

// Returns the slot number counted from 1. With all five slots taken it stores nothing and still
// returns 5, so Rules_IsTrackerRegistered is the way to tell whether a tracker is held.
// Registering one twice uses two slots.
int32_t Rules_RegisterTracker(const void* tracker) {
  for (int32_t i = 0; i < STL::kSlots; ++i)
    if (!STL::state.trackers[i]) {
      STL::state.trackers[i] = tracker;
      return i + 1;
    }
  return STL::kSlots;
}

int32_t Rules_IsTrackerRegistered(const void* tracker) {
  // Empty slots are null, so a null tracker would otherwise match one of them.
  if (!tracker) return 0;
  for (const void* t : STL::state.trackers)
    if (t == tracker) return 1;
  return 0;
}

int32_t Rules_IsInFinishingState(const GAME_ACTOR* actor) {
  if (!actor) return 0;
  switch (Anim_GetStateCategory(actor)) {
    case 10: case 11: case 12: case 22: case 23: case 38: case 39: case 47: case 48: case 80: case 0x1e: return 1;
    default: return 0;
  }
}

void Rules_ClearContestDefenders() { STL::state.contest[0] = STL::state.contest[1] = nullptr; }
// Slot 0 is the strong contest and slot 1 the partial one; other slots are ignored.
void Rules_SetContestDefender(int32_t slot, GAME_ACTOR* defender) {
  if (slot == 0 || slot == 1) STL::state.contest[slot] = defender;
}
void Rules_GetContestDefenders(GAME_ACTOR** strong, GAME_ACTOR** partial) {
  if (strong) *strong = STL::state.contest[0];
  if (partial) *partial = STL::state.contest[1];
}
void Rules_SetLoosePassMark(int32_t on) { STL::state.loose_pass_mark = on ? 1 : 0; }
int32_t Rules_IsLoosePassMarkSet() { return STL::state.loose_pass_mark; }

GAME_ACTOR* Rules_GetGuardedPlayer(GAME_ACTOR* defender) {
  if (!defender || !defender->team) return nullptr;
  // Under this rule bit the pairing is fixed: the opponent with the defender's own court slot.
  if (GameType_TestRuleBit(2, 11)) return Player_FindBySlot(defender->team->opponent, Actor_GetCourtSlot(defender));
  if (CourtEval_IsDrillFlag2Set(0x10000)) {
    const GAME_BALL* ball = Ball_GetCurrentBall();
    // In this drill every defender guards the ball holder, provided that he has a court slot above
    // 0.
    return ball && ball->holder && Actor_GetCourtSlot(ball->holder) > 0 ? ball->holder : nullptr;
  }
  GAME_ACTOR* first = nullptr;
  // Otherwise the first player of the matchup ranking is taken, or null when the ranking finds
  // none.
  return GameType_GetMatchupRanking(defender, &first, nullptr, nullptr, 1) ? first : nullptr;
}

int32_t Rules_RunTrackerQuery(GAME_ACTOR* actor, GAME_ACTOR** out, float* out2) {
  return GameType_GetMatchupRanking(actor, out, out2, nullptr, 1);
}

int32_t Rules_IsForcedShot(GAME_ACTOR* shooter) {
  const BALL_ACTION_WORDS* w = shooter ? Ball_GetActionWords(shooter) : nullptr;
  return w && w->forced_grade ? 1 : 0;
}

int32_t Rules_IsInScreenZone(float x, float z) { return Rules_IsInChannelZone(Rules_GetOffenceDirection(), x, z); }

void Rules_UpdateChannelTrio() {
  const COURTEVAL_TRAP_RECORD* t = CourtEval_GetTrapRecord();
  // Without a complete trap the stored trio stays, so a shot shortly after the trap breaks up can
  // still count.
  if (!t || t->state != TRAP_STATE_TRAPPING || !t->trapped || !t->on_ball_trapper || !t->second_trapper) return;
  GAME_ACTOR** trio = STL::state.trio;
  // An unchanged trio keeps its first time, so the shot window runs from when the trap formed and
  // not from the last update.
  if (trio[0] == t->trapped && trio[1] == t->on_ball_trapper && trio[2] == t->second_trapper) return;
  trio[0] = t->trapped;
  trio[1] = t->on_ball_trapper;
  trio[2] = t->second_trapper;
  STL::state.trio_time = GameTimer_GetRootSeconds();
}

void Rules_ClearChannelTrio() {
  for (GAME_ACTOR*& a : STL::state.trio) a = nullptr;
  STL::state.trio_time = 0.0f;
}

namespace situation_trackers_local {
// Both trappers, slots 1 and 2, are rewarded. The slots are read here, so callers clear the trio
// afterwards.
void AwardTrio() {
  GAME_ACTOR** trio = state.trio;
  Rules_AwardChannelToActorUser(trio[1], RULES_TRIO_CHANNEL, 0, 1.0f);
  Rules_AwardChannelToActorUser(trio[2], RULES_TRIO_CHANNEL, 0, 1.0f);
  GameType_OnRolePair(trio[1], trio[2], trio[0]);
}
}  // namespace situation_trackers_local

void Rules_OnTrioShot(GAME_ACTOR* shooter) {
  // The null test matters because an empty trio also has null in slot 0. Shots by other players
  // leave the trio standing.
  if (!shooter || shooter != STL::state.trio[0]) return;
  // A shot after the window earns nothing, but the trio is cleared all the same.
  if (GameTimer_GetRootSeconds() - STL::state.trio_time < RULES_TRIO_SHOT_WINDOW) STL::AwardTrio();
  Rules_ClearChannelTrio();
}

void Rules_OnTrioFoul(GAME_ACTOR* fouler, GAME_ACTOR* fouled) {
  GAME_ACTOR** trio = STL::state.trio;
  // Counts a foul by either trapper on the trapped player. Unlike the shot, it has no time window.
  if (!fouled || fouled != trio[0] || !fouler || (fouler != trio[1] && fouler != trio[2])) return;
  Rules_AwardChannelToActorUser(fouled, RULES_TRIO_FOULED_CHANNEL, 0, 1.0f);
  STL::AwardTrio();
  Rules_ClearChannelTrio();
}

void Rules_OnJumpBlockAttempt(GAME_ACTOR* defender) {
  if (!defender) return;
  // The award goes to the defender's user, and the game type's trackers are told in any case.
  Rules_AwardChannelToActorUser(defender, RULES_JUMP_BLOCK_CHANNEL, 0, 1.0f);
  GameType_OnTrackersAssist(defender);
}
