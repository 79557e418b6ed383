// The play memory of a recording team (its history has a kind-1 link,
// team_history.h) and the recorder that fills it while the team has the
// ball. Every possession becomes an entry of the bank of its score-margin
// class: up to four action records (kind, whole seconds left, parameter,
// court-slot code, flags, spot in court feet). Passes, screens and handler
// spots also go into rings; drives and shots into their remembered-spot
// lists. Each action is first held in a pending block while it develops;
// the frame step's checks commit or drop it. A whistle, a change of
// offence, a recorded shot or a fifth action closes the possession.
//
// An action record is free while its kind and seconds bytes are both 0:
// every written record has at least one second left, so a shot (kind 0)
// still takes its place. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;
struct TEAM_HISTORY_RECORD;
struct RULES_TEAM_TENDENCIES;

struct RULES_PENDING_HEADER {
  GAME_ACTOR* actor;  // null: the block is free
  GAME_ACTOR* other;
  float start_time;
  float last_time;
  float timers[2];
  int32_t rating_high;
  int32_t rating_low;
  int32_t ready;
  int32_t seconds_left;
  int8_t spot[2];
};

struct RULES_PASS_BLOCK {
  RULES_PENDING_HEADER head;
  uint32_t scratch[2];  // word 1: bits 14-19 seconds left, 20-22 ready team-mates
  float hold_time;
  float stick_time;
  int32_t shot_after_pass;
};
struct RULES_HANDLER_BLOCK {
  RULES_PENDING_HEADER head;
  uint8_t scratch[8];  // byte 2 rating high; word at byte 4 bits 10-15 seconds left
  int32_t marks[3];    // the action flags 4, 8 and 0x200
};
struct RULES_DRIVE_BLOCK {
  RULES_PENDING_HEADER head;
  uint32_t scratch[3];  // word 0 bits 25-30 seconds left at the start
  float pre_stamp;      // -1 none
  float drive_stamp;
  int8_t pre_spot[2];
  int32_t pre_ready;
  float nearest_distance;
  float time_a;
  float time_b;
  float spot_value;
  int32_t count_e;
  int32_t count_d;
};
struct RULES_SCREEN_BLOCK {
  RULES_PENDING_HEADER head;
  uint32_t scratch[2];  // word 1: bits 0-3 player code, 14-19 seconds left, 20-22 ready
};

struct RULES_PLAY_RECORDER {
  // Kept over a reset: the stamps other code sets and the shot flags compare.
  float pressure_stamp;
  float catch_stamp;
  float action_stamps[2];
  float state_stamp;
  // The possession.
  TEAM_GAME_RECORD* team;  // null: no possession recorded
  float game_clock;
  float time_left;
  int32_t margin;
  int32_t last_bucket;  // -1 none marked
  RULES_PASS_BLOCK pass;
  RULES_HANDLER_BLOCK handler;
  RULES_DRIVE_BLOCK drive;
  RULES_SCREEN_BLOCK screen;
  float front_entry_time;
  float last_move_time;
  int32_t move_code;
  float move_distance;
  int32_t move_marker;
  int32_t move_class;
  int32_t drive_started;
  float last_kind7_time;
  int32_t move_counted;
  float launch_values[4];
  int32_t post_mark;
  float post_time;
  GAME_ACTOR* post_actor;
  int32_t contested_spot;
  // The tally record of the action tallies: used word, two spot words, a
  // flag bit, a time value and a 3-bit code.
  struct {
    int32_t used;
    uint16_t words[2];
    int32_t flag;
    float time;
    int32_t code;
  } tally;
  GAME_ACTOR* recorded_passer;
  GAME_ACTOR* recorded_receiver;
  float screen_used_time;  // -1 while the pending screen is unused
  // The spot trackers (Rules_TrackHandlerSpot, Rules_TrackOffBallSpot):
  // the player who took the ball and the one who gave it up, tracked until
  // they are past the front area, and the holder last seen.
  GAME_ACTOR* tracked_handler;
  GAME_ACTOR* tracked_off_ball;
  GAME_ACTOR* spot_holder;
};
RULES_PLAY_RECORDER* Rules_GetPlayRecorder();
// Clears the recorder whole, its stamps too (game start).
void Rules_ClearPlayRecorder();

// ------------------------------------------------------- the play memory
// The entry of the bank of the recorder's margin class the possession is
// written into; null without a recording team.
uint8_t* Rules_GetCurrentPossessionEntry(TEAM_HISTORY_RECORD* record);
void Rules_StartPossessionRecord(TEAM_GAME_RECORD* team);
// The first free action record of the current entry filled; returns its
// index x 5 + 10, or 0 when all four are used.
int32_t Rules_RecordPossessionAction(TEAM_HISTORY_RECORD* record, const GAME_ACTOR* actor, int32_t kind,
                                     uint32_t flags, int32_t parameter);
void Rules_RecordScreenAction(GAME_ACTOR* actor, int32_t finished, int32_t kind);
void Rules_RecordPassAction(GAME_ACTOR* passer, GAME_ACTOR* receiver);
void Rules_RecordScreenRingAction(GAME_ACTOR* screener);
void Rules_CopyPlayMemory(TEAM_HISTORY_RECORD* to, const TEAM_HISTORY_RECORD* from);
// A remembered action of the family (0 the 130 shot spots, 1 the 75 drive
// spots, 2 and 3 the two 45-entry screen lists) whose court-slot code is the
// slot, chosen by reservoir sampling (each match replaces the choice with
// probability 1 / matches so far) and copied into out (10, 12 or 8 bytes).
// 1 when one was found.
int32_t Rules_PickRememberedSpot(const TEAM_HISTORY_RECORD* memory, uint8_t out[12], int32_t family, int32_t slot);

// Candidates: up to six team-mates within 3048 of the passer (nearer ones
// counted at 304.8), sorted by distance; weight = distance x the spot-pair
// weight, then (total - weight) / total (total at least 1). Returns the count.
struct RULES_PASS_TARGET {
  GAME_ACTOR* player;
  float weight;
};
int32_t Rules_WeighPassTargets(const RULES_TEAM_TENDENCIES* tendency, const GAME_ACTOR* passer, RULES_PASS_TARGET out[6]);
// 12 in the paint (z above 929.64, |x| below 167.64), else the nearest of
// the twelve region points of the attack half.
int32_t Rules_GetCourtRegion(const float point[4]);
// The name hash of a region's text ("COURT_REGION_nn", nn the region); 0
// outside 0..12.
uint32_t Rules_GetCourtRegionText(int32_t region);
// The text a team's favourite spots show, from its tendency record's spot
// list: "COURT_REGION_MANY" when four or more spots weigh at least 0.1;
// otherwise the region text of the first spot weighing at least 0.1 (the
// first listed without one), its court feet turned into the attack half;
// 0 for an empty list.
uint32_t Rules_GetFavouriteSpotText(const TEAM_GAME_RECORD* team);
// Counts the bank's used records by clock bucket, slot code and kind into
// the tendency's action counts (the lane-post case skipped).
void Rules_CountActionsByBucket(RULES_TEAM_TENDENCIES* tendency, const TEAM_HISTORY_RECORD* record, int32_t bank,
                                int32_t out_counts[3]);

// ------------------------------------------------------------ the spot trackers
// Where the two rings of handler spots are written: past this depth toward
// the offence's basket (cm); the holder of the offence waits to be inside
// the arc distance, and an off-ball player who has the ball back within
// the near distance of the basket is left alone.
constexpr float RULES_TRACK_DEPTH = 304.8f;
constexpr float RULES_TRACK_ARC_WIDE = 482.6f;   // |x| beyond RULES_TRACK_ARC_X
constexpr float RULES_TRACK_ARC = 723.9f;
constexpr float RULES_TRACK_ARC_X = 335.28f;
constexpr float RULES_TRACK_NEAR_BASKET = 876.3f;
constexpr uint8_t RULES_TRACK_PENDING_FLAG = 8;
// A ring entry: the spot in court feet (bytes 0 and 1), byte 2 the
// player's rating class + 1 in bits 0-2 and RULES_TRACK_PENDING_FLAG when
// his controller has a requested move pending.
// When the ball changes hands to an on-court player he becomes the tracked
// handler (and the player who gave it up, a team-mate, the tracked off-ball
// player). While a tracked player is not deeper than RULES_TRACK_DEPTH his
// team's handler counter of his rating class counts one more (all ten
// halve when one passes 253); once deeper his spot goes into his ring
// (0 the handler's, 1 the off-ball player's; the index wraps at 20) and the
// tracking ends, the offence's ball handler only once inside the arc
// distance. Only for a recording team.
void Rules_TrackHandlerSpot();
void Rules_TrackOffBallSpot();

// ------------------------------------------------------------ the recorder
void Rules_UpdatePlayRecorder();
void Rules_NotifyWhistle(TEAM_GAME_RECORD* team);
void Rules_EnsurePossessionRecord(GAME_ACTOR* actor);
void Rules_StartHandlerBlock(GAME_ACTOR* actor);
void Rules_StartPassBlock(GAME_ACTOR* actor, GAME_ACTOR* receiver);
void Rules_StartScreenBlock(GAME_ACTOR* actor);
void Rules_StartDriveBlock(GAME_ACTOR* actor, const int8_t pre_spot[2]);
int32_t Rules_CheckPendingActions(GAME_ACTOR* holder);
// The pending blocks: a block's header begun for the actor and the other
// player (rating range from the actor's rating percent, times now, the
// ready team-mates, the seconds left, his court feet); the rating range
// widened to the actor's rating percent (nothing without an actor).
void Rules_BeginPendingAction(GAME_ACTOR* actor, GAME_ACTOR* other, RULES_PENDING_HEADER* block);
void Rules_NoteRatingRange(const GAME_ACTOR* actor, int32_t* high, int32_t* low);
// The per-frame checks of the pass, screen and drive blocks against the
// holder: each commits or drops its block once the action is over.
void Rules_CheckPassBlock(GAME_ACTOR* holder);
void Rules_CheckScreenBlock(GAME_ACTOR* holder);
void Rules_CheckDriveBlock(GAME_ACTOR* holder);
// The handler block of the team: begun for a clean holder past the front
// line, committed once he gives the ball up or falls back.
void Rules_UpdateHandlerBlock(TEAM_GAME_RECORD* team, GAME_ACTOR* holder, int32_t active);
// 1 when the held pass stick toward the basket started a pass block.
int32_t Rules_WatchPassStick(GAME_ACTOR* actor, TEAM_GAME_RECORD* team);
// 1 while a drive block exists (begun after half a second of a stick to the
// basket in mid range).
int32_t Rules_WatchDriveStart(TEAM_GAME_RECORD* team, GAME_ACTOR* actor);
// The shooter's per-code counts of shot categories 22 and 23 and of finish
// categories 39 and 23 in the history record.
void Rules_CountPlayerShotCategory(const GAME_ACTOR* actor, TEAM_HISTORY_RECORD* record);
void Rules_CountPlayerFinishCategory(const GAME_ACTOR* actor, TEAM_HISTORY_RECORD* record);
void Rules_NoteHandlerMove(GAME_ACTOR* actor, int32_t kind);
int32_t Rules_RecordDriveTendency(GAME_ACTOR* actor, int32_t drop, int32_t no_check);
void Rules_RecordShotAttempt(GAME_ACTOR* shooter, int32_t shot_kind, float value, int32_t count_only, int32_t sub_code);
// The pressure block of the actor's player code: the byte counter of the
// pressure mask and move kind (wrapping to 0 at 255) and, for a time above
// 0, the block's running mean.
void Rules_TallyMovePressure(GAME_ACTOR* actor, int32_t kind, float time);
void Rules_TrackPostMark(GAME_ACTOR* actor, TEAM_GAME_RECORD* team);
// The actor's rating percent at his distance to his team's basket.
int32_t Rules_GetRatingPercent(const GAME_ACTOR* actor);
// 16, 256 or 0 by the time since the pending screen was used.
int32_t Rules_GetScreenUseFlag(const GAME_ACTOR* actor);

// ------------------------------------------------- pressure and guarding
// Defender class of a defensive rating: 0 from 90, 1 from 80, 2 from 70,
// else 3; the assist class of rating 65 / 100: 0 from 0.9, 1 from 0.8, 2
// from 0.7, else 3.
int32_t Rules_GetDefenderClass(const GAME_ACTOR* defender);
int32_t Rules_GetAssistRatingClass(const GAME_ACTOR* player);
// The defence's matchup tally of (margin class, attacker rating class,
// defender class) counts one more when the defender's matched opponent
// holds the ball; count and sum halve before the count passes the largest
// int.
void Rules_RecordMatchupPressure(const GAME_ACTOR* defender);
// For a recording team in live play: the frame time into the pressure time
// of every defender whose matched opponent holds the ball deeper than
// 304.8 and within 365.76 of him.
void Rules_AccumulatePressureTime(TEAM_GAME_RECORD* team);
// The decision part of a side's working block (364 bytes): a first word
// (4 after a reset), a float value (-1 after a reset), two marker words and
// the decision words after them. Each side's starts cleared.
constexpr int32_t RULES_TEAM_AI_BLOCK_BYTES = 364;
constexpr int32_t RULES_TEAM_AI_BLOCK_RESET_WORD = 4;
struct RULES_TEAM_AI_BLOCK {
  int32_t first_word;
  float value;
  int32_t markers[2];
  int32_t words[(RULES_TEAM_AI_BLOCK_BYTES - 16) / 4];
};
static_assert(sizeof(RULES_TEAM_AI_BLOCK) == RULES_TEAM_AI_BLOCK_BYTES, "the decision part of a working block");
// The team's side's block; null without a team of side 0 or 1.
RULES_TEAM_AI_BLOCK* Rules_GetTeamAiBlock(const TEAM_GAME_RECORD* team);
// Resets the team's block (first word 4, value -1, everything else 0), then
// runs Rules_AccumulatePressureTime for the team.
void Rules_ResetTeamAiBlock(TEAM_GAME_RECORD* team);
// Every frame, for a recording defence outside the local play variant in
// live play: the first user defender deep in the offence's half is timed
// (guard time, on-ball or his slot's off-ball time) once the ball has been
// held 1.5 s; every user defender on the holder closer than 365.76 adds
// the frame time to the matchup tally's sum.
void Rules_AccumulateUserGuardTime();
void Rules_AccumulateUserMatchupTime();
// The defence's counter triple of (margin class x 4 + assist class): all
// three halve before the first passes the largest int; then the first
// counts one, the second in the lane (margin 60.96).
// In live play, between two on-court players of a team not in set-offence
// mode: the receiver's rating at his distance to the basket, whether he
// stands beyond the arc (margin -152.4), his spot's openness and the value,
// for the action tallies.
void Rules_NotePassLaunchValues(const GAME_ACTOR* passer, const GAME_ACTOR* receiver, float value);
void Rules_TallyDefensivePressure(const GAME_ACTOR* actor);
// Remembered shots of the shot code over the shot records in use (1 when none).
int32_t Rules_CountRememberedActions(const TEAM_HISTORY_RECORD* record, int32_t type);
float Rules_GetTendencyAverage(const TEAM_HISTORY_RECORD* record, int32_t type);
