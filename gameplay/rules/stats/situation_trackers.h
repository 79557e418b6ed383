// What the game types' situation trackers share with the rules: the
// players they watch (subjects A, B and C, a reference pair, the watched
// shooter, two watched ball carriers), the foul tracker's contact record,
// the free-throw word of a trip, and the five registered tracker slots.
// The trackers' own logic is their game types'; these records only hold
// what the rules hand them. Every reference is cleared at game start. Main
// thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct GAME_BALL;
struct TEAM_GAME_RECORD;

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
  // The tracked trio: a ball handler (first) and the two defenders who
  // trap him, with the time they were recorded.
  GAME_ACTOR* trio[3];
  float trio_time;
  // The two watched ball carriers; the second keeps a companion word.
  GAME_ACTOR* carriers[2];
  int32_t carrier_companion;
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
// The ball the first (second) watched carrier holds: his first ball
// attachment. A carrier without a ball is forgotten (the second with his
// companion word), except while a pass or hand-over is under way in live
// play (the current ball in state 5 or 6): null either way.
GAME_BALL* Rules_GetWatchedBall1();
GAME_BALL* Rules_GetWatchedBall2();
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
// The watched shooter and his kind word are kept in live play while the
// current ball (state 8 under the local variant) is held, shot or thrown
// (states 1, 3, 4, 5, 6: a non-zero entry of the state table); otherwise
// both are cleared.
extern const int32_t RULES_WATCHED_SHOOTER_STATES[10];
void Rules_ExpireWatchedShooter();
// A shot release as the trackers hear it: subjects A and B cleared, the
// shot-start word set, the shooter's clip's watch event looked at, the
// trio's shot award, then the trackers' four shot handlers in their order
// (tracker_events.h); other is the contesting defender (null: the
// shooter's main defender). The ball's own release work is its caller's,
// which goes on after the dispatch; 1.
int32_t Rules_DispatchShotSituation(GAME_BALL* ball, GAME_ACTOR* shooter, float a, float b, GAME_ACTOR* other,
                                    float c);
// A pass thrown: the trackers' four pass handlers with the situation bits
// (bit 0 forward pass, bit 1 pass kind 4).
void Rules_DispatchPassSituation(GAME_ACTOR* passer, GAME_ACTOR* receiver, uint32_t bits);
// 0 unless the object's team is the watched one (subject A's, else the
// defence); then 1 when the current ball's travel, carried on to that
// team's attack baseline, meets it behind the ball or outside |x| <= 762.
constexpr float RULES_PASS_LINE_BASELINE_Z = 1432.56f;
constexpr float RULES_PASS_LINE_HALF_WIDTH = 762.0f;
int32_t Rules_IsPassLineInside(const GAME_ACTOR* object);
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
// The trio follows the defence's trap: recorded (stamped now) when the
// trap holds a handler between two trappers, kept until a break in play.
// A shot by the handler within 2 s of the record gives both trappers
// channel 73; a foul on the handler by one of them gives him channel 1
// and both trappers 73; after either, the trappers and the handler go to
// the role-spot tracker's pair check (GameType_OnRolePair).
constexpr float RULES_TRIO_SHOT_WINDOW = 2.0f;
constexpr int32_t RULES_TRIO_CHANNEL = 73;
constexpr int32_t RULES_TRIO_FOULED_CHANNEL = 1;
void Rules_UpdateChannelTrio();
void Rules_ClearChannelTrio();
void Rules_OnTrioShot(GAME_ACTOR* shooter);
void Rules_OnTrioFoul(GAME_ACTOR* fouler, GAME_ACTOR* fouled);
// The jump-block attempt's channel 4, then the trackers' notice of it.
constexpr int32_t RULES_JUMP_BLOCK_CHANNEL = 4;
void Rules_OnJumpBlockAttempt(GAME_ACTOR* defender);
// A shooter whose release has its grade forced (the ball action words).
int32_t Rules_IsForcedShot(GAME_ACTOR* shooter);
// The screen zones are the channel zones (player_channels.h) toward the
// basket the offence attacks.
int32_t Rules_IsInScreenZone(float x, float z);
// The trackers' matchup query for one entry: the defender's first player
// and his share (GameType_GetMatchupRanking with count 1).
int32_t Rules_RunTrackerQuery(GAME_ACTOR* actor, GAME_ACTOR** out, float* out2);
// A defender's guarded player: under rule bit 11 of word 2 the opposing
// player with his court slot; with the drill option's flag 0x10000 the
// holder; else the first of his matchup ranking (null without one).
GAME_ACTOR* Rules_GetGuardedPlayer(GAME_ACTOR* defender);
