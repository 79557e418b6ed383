// What the game types' situation trackers share with the rules: the
// players they watch (subjects A, B and C, a reference pair, the watched
// shooter), the foul tracker's contact record, the free-throw word of a
// trip, and the five registered tracker slots. The trackers' own logic is
// their game types'; these records only hold what the rules hand them.
// Every reference is cleared at game start. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

struct RulesTrackerState {
  GAME_ACTOR* subject_a;
  GAME_ACTOR* subject_b;
  GAME_ACTOR* subject_c;
  int32_t flag;
  GAME_ACTOR* pair[2];
  GAME_ACTOR* watched;
  int32_t watched_kind;
  int32_t shot_start;
  int32_t free_throw_word;
  int32_t counter;
  // The foul tracker's contact record: its player and three words, and the
  // player it held before.
  GAME_ACTOR* contact;
  int32_t contact_words[3];
  GAME_ACTOR* previous_contact;
  const void* trackers[5];
  // The two contest slots a shot release fills (strong, partial) and the
  // loose-pass mark.
  GAME_ACTOR* contest[2];
  int32_t loose_pass_mark;
};
RulesTrackerState* Rules_GetTrackerState();
void Rules_ResetTrackerState();

void Rules_SetSubjectA(GAME_ACTOR* actor);
void Rules_SetSubjectB(GAME_ACTOR* actor);
GAME_ACTOR* Rules_GetSubjectA();
GAME_ACTOR* Rules_GetSubjectB();
GAME_ACTOR* Rules_GetSubjectC();
void Rules_SetTrackerFlag();
int32_t Rules_GetTrackerFlag();
GAME_ACTOR* Rules_GetSubjectPair(GAME_ACTOR** out_second);
GAME_ACTOR* Rules_GetWatchedPlayer();
// The offence's possession time (player_channels.h keeps it).
float Rules_GetPossessionTime();
// Subject A or B is cleared when it is the actor; the other player, when
// he is the recorded contact player, moves to the previous slot; then the
// contact record's words are cleared.
void Rules_ClearTrackerSubjects(const GAME_ACTOR* actor, GAME_ACTOR* other);
// A trip to the line: the free-throw word from the shots left (1, or 0 for
// a trip of kind 7; 2; 3; 0 for any other count), the counter cleared,
// and a recorded contact player's user awarded channel 58 (1 point)
// before the contact record is cleared.
constexpr int32_t RULES_TRIP_KIND_NO_WORD = 7;
constexpr int32_t RULES_CONTACT_CHANNEL = 58;
void Rules_OnFreeThrowTrip();
// An actor whose current clip has an event 117 with the value 8 becomes the
// watched shooter, of kind 4.
constexpr int32_t RULES_WATCH_EVENT = 117;
constexpr uint32_t RULES_WATCH_EVENT_VALUE = 8;
constexpr int32_t RULES_WATCH_KIND_EVENT = 4;
void Rules_WatchAnimationEvent(GAME_ACTOR* actor);
// 1..5 the slot the tracker took; 5 and nothing stored when all are taken.
int32_t Rules_RegisterTracker(const void* tracker);
int32_t Rules_IsTrackerRegistered(const void* tracker);
// 1 in the finishing categories (10, 11, 12, 22, 23, 38, 39, 47, 48, 80,
// 0x1e; 0x1f only with its contact flag, which no state keeps yet).
int32_t Rules_IsInFinishingState(const GAME_ACTOR* actor);

// The contest slots: a shot release clears both, then the shot-contest
// tracker stores a strong (slot 0) or partial (slot 1) contester.
void Rules_ClearContestDefenders();
void Rules_SetContestDefender(int32_t slot, GAME_ACTOR* defender);
void Rules_GetContestDefenders(GAME_ACTOR** strong, GAME_ACTOR** partial);
// The loose-pass mark: set when a loose pass was charged, cleared at each
// break in play.
void Rules_SetLoosePassMark(int32_t on);
int32_t Rules_IsLoosePassMarkSet();
// A defender's guarded player: under rule bit 11 of word 2 the opposing
// player with his court slot; with the drill option's flag 0x10000 the
// holder; else the first of his matchup ranking (null without one).
GAME_ACTOR* Rules_GetGuardedPlayer(GAME_ACTOR* defender);
