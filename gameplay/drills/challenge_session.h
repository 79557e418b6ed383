// The drill-challenge session: the mode and its participants, whose turn
// it is, the stage that the presentation and the hooks advance, one
// 80-byte record per participant plus the default record used in stage 0,
// and the results block (best results per kind, target, record tiers,
// totals and lasts). The front end sets it up before the match; the hooks
// drive the stages; the scoring (challenge_scoring.h) fills the records.
// One global session, main thread only.
#pragma once
#include <bit>
#include <cstdint>

#include "gameplay/anim/state/game_timer.h"
#include "gameplay/drills/challenge_kinds.h"

struct GAME_ACTOR;
struct PLAYERDATA;

enum ChallengeMode : int32_t {
  CHALLENGE_MODE_SINGLE = 0,
  CHALLENGE_MODE_TURNS = 1,
  CHALLENGE_MODE_TARGET = 2,
  CHALLENGE_MODE_RECORDS = 3,
  CHALLENGE_MODE_VERSUS = 4,
};

// Record words.
enum : int32_t {
  CHALLENGE_WORD_KIND = 0,
  CHALLENGE_WORD_SCORE = 1,
  CHALLENGE_WORD_DONE = 2,
  CHALLENGE_WORD_VARIANT = 3,
  CHALLENGE_WORD_ATTEMPT_FLAG = 4,
  CHALLENGE_WORD_COUNTERS = 8,
  CHALLENGE_RECORD_WORDS = 20,
};

struct ChallengeRecord {
  int32_t words[CHALLENGE_RECORD_WORDS];
  int32_t& operator[](int32_t word) { return words[word]; }
  int32_t operator[](int32_t word) const { return words[word]; }
  // The float words (DENY_POSITION's target, FULL_COURT_PRESSURE's values).
  float Float(int32_t word) const { return std::bit_cast<float>(words[word]); }
  void SetFloat(int32_t word, float value) { words[word] = std::bit_cast<int32_t>(value); }
};
static_assert(sizeof(ChallengeRecord) == 80, "twenty 32-bit words");

constexpr int32_t CHALLENGE_PARTICIPANTS = 4;

// The hook state at the head of the session (challenge_hooks.h).
struct ChallengeHookState {
  GameTimer clock;  // count-up flag: the direction
  uint32_t options;  // bit 0: a scored event ends the attempt
  int32_t clock_started;  // linked into the timer tree
  int32_t clock_running;  // the attempt is in play and its clock released
  int32_t initialised;
  int32_t hold_requested[CHALLENGE_PARTICIPANTS];
  int32_t attempt_over;
  int32_t restart_pending;
  int32_t attempt_started;
  int32_t end_shown;
  int32_t once;
  float results_time;
  int32_t last_shown_second;
  int32_t stage1_restart;
  void (*timeout)();
};
constexpr int32_t CHALLENGE_NAME_CHARS = 32;
constexpr int32_t CHALLENGE_FRONT_END_WORDS = 44;

struct ChallengeResultsBlock {
  char16_t names[CHALLENGE_PARTICIPANTS][CHALLENGE_NAME_CHARS];
  int32_t mode;
  int32_t values[CHALLENGE_PARTICIPANTS];
  PLAYERDATA* players[CHALLENGE_PARTICIPANTS];
  int32_t user_ids[CHALLENGE_PARTICIPANTS];  // -1 none
  float best[CHALLENGE_KIND_COUNT][3];       // best first in the kind's direction
  float last_result;
  int32_t front_end[CHALLENGE_FRONT_END_WORDS];
  float target;
  float target_result;
  int32_t target_reached;
  float tiers[4];  // tier 0 the sentinel, then easiest to hardest
  float record_result;
  int32_t reward[3];
  float totals[CHALLENGE_PARTICIPANTS];
  float lasts[CHALLENGE_PARTICIPANTS];
};

// A result line: {form, text id, four form-dependent words}; the list
// keeps the last eight with their tone and category.
struct ChallengeResultLine {
  int32_t form;
  uint32_t text;
  int32_t words[4];
};
constexpr int32_t CHALLENGE_RESULT_LINES = 8;
struct ChallengeResultEntry {
  ChallengeResultLine line;
  int32_t tone;      // 1 for points not negative (as each award says)
  int32_t category;  // 2 for a shot's bonus-flag lines
};
struct ChallengeResultList {
  ChallengeResultEntry entries[CHALLENGE_RESULT_LINES];
  int32_t count;
};

// The front end's turns record; only its last two words are read.
struct ChallengeTurnsSettings {
  int32_t words[6];
  int32_t rounds;
  int32_t rounds_played;
};

// Session set-up. Values outside their ranges (a mode outside 0..4, a
// participant outside 0..3, a count outside 2..4 or outside TURNS and
// VERSUS) are ignored.
void GameType_SetChallengeMode(int32_t mode);
int32_t GameType_GetChallengeMode();
void GameType_SetChallengeParticipantCount(int32_t count);
void GameType_SetChallengeParticipant(int32_t index);
int32_t GameType_GetChallengeParticipant();
int32_t GameType_GetChallengeParticipantCount();
// Per-participant fields of the results block; indices outside 0..3 are
// ignored (getters answer empty, 0, null or -1).
void GameType_SetChallengeParticipantName(int32_t index, const char16_t* name);
const char16_t* GameType_GetChallengeParticipantName(int32_t index);
void GameType_SetChallengeParticipantValue(int32_t index, int32_t value);
int32_t GameType_GetChallengeParticipantValue(int32_t index);
void GameType_SetChallengeParticipantPlayer(int32_t index, PLAYERDATA* player);
PLAYERDATA* GameType_GetChallengeParticipantPlayer(int32_t index);
void GameType_SetChallengeParticipantUser(int32_t index, int32_t user);
int32_t GameType_GetChallengeParticipantUser(int32_t index);

void GameType_ResetChallengeStage();
// The match start's reset: participant 0, count 1, not running, stage 0,
// stage-done signal set, SINGLE; the results block with each kind's
// default best results; every record and the hook state zeroed.
void GameType_ResetChallengeSession();
void GameType_ResetChallengeRecord(ChallengeRecord* record, int32_t kind);
void GameType_ResetChallengeRecords(int32_t kind);
void GameType_ClearChallengeTotals();
void GameType_ClearChallengeLasts();
int32_t GameType_GetChallengeKindOfOption(int32_t option);
// The front end's start in its documented order; 0 (nothing changed) for
// a kind outside 1..20 or a participant count outside 1..4.
int32_t GameType_StartChallenge(int32_t kind, int32_t participants);

// Record access. The current record is the current participant's outside
// stage 0, else the default record.
ChallengeRecord* GameType_GetDrillRecord();
// Null for an index outside 0..3.
ChallengeRecord* GameType_GetChallengeRecordAt(int32_t index);
ChallengeRecord* GameType_GetChallengeDefaultRecord();
ChallengeResultsBlock* GameType_GetDrillState();
ChallengeHookState* GameType_GetChallengeHookState();
// The front end's quit: the frame driver ends the challenge on it.
void GameType_SetChallengeQuit(int32_t quit);
int32_t GameType_GetChallengeQuit();
ChallengeResultList* GameType_GetChallengeResultList();
// The scorebug's redraw notice: set by the kind hooks, read and cleared
// by the scorebug.
int32_t* GameType_GetChallengeNoticeWord();
ChallengeTurnsSettings* GameType_GetChallengeTurnsSettings();  // null outside TURNS
// The record of the first participant whose user controls the actor (the
// default record in stage 0); null for null arguments, an actor no user
// controls or no matching participant.
ChallengeRecord* GameType_GetActorChallengeRecord(ChallengeResultsBlock* results, const GAME_ACTOR* actor);
uint32_t GameType_GetChallengeUserMask();

// Per-kind queries, each with its fallback for a record of another kind
// (and for null).
int32_t GameType_GetChallengeSecondLap(const ChallengeRecord* record);
int32_t GameType_GetChallengeCourseLine(const ChallengeRecord* record);
int32_t GameType_GetChallengeGate(const ChallengeRecord* record);
int32_t GameType_GetChallengeOpenValue(const ChallengeRecord* record);
int32_t GameType_GetChallengeKindValue(const ChallengeRecord* record);
int32_t GameType_GetChallengeTargetPoint(const ChallengeRecord* record, float out[4]);
int32_t GameType_GetChallengeBonusCount(const ChallengeRecord* record, int32_t which);  // 1..3
int32_t GameType_GetChallengeReboundCounts(const ChallengeRecord* record, int32_t out[2]);
int32_t GameType_GetChallengeStopCounts(const ChallengeRecord* record, int32_t out[2]);
int32_t GameType_GetChallengeStageCounter(const ChallengeRecord* record, int32_t stage);
int32_t GameType_GetChallengePenaltyCount(const ChallengeRecord* record);

// Results.
void GameType_RecordChallengeResult(ChallengeResultsBlock* results, int32_t kind, float value, int32_t participant);
// In target mode with the challenge's outcome 2, the target is reached.
void GameType_MarkChallengeReached(ChallengeResultsBlock* results);
int32_t GameType_DidChallengeBeatMark(const ChallengeResultsBlock* results);
float GameType_GetChallengeLastResult(const ChallengeResultsBlock* results);
int32_t GameType_GetChallengeParticipantLast(const ChallengeResultsBlock* results, int32_t index, float* out);
// A value that is not finite is refused (0, unchanged).
int32_t GameType_SetChallengeTarget(ChallengeResultsBlock* results, float value);
float GameType_GetChallengeTarget(const ChallengeResultsBlock* results);
int32_t GameType_SetChallengeRecordTier(ChallengeResultsBlock* results, int32_t kind, int32_t tier, float value);
float GameType_GetChallengeRecordTier(const ChallengeResultsBlock* results, int32_t tier);
int32_t GameType_CountChallengeRecordTiers(const ChallengeResultsBlock* results, int32_t kind, float value);
// Ranking flags: 1 highest first, 2 lowest first.
int32_t GameType_RankChallengeTotals(const ChallengeResultsBlock* results, int32_t* indices, int32_t count,
                                     int32_t flags, int32_t* tie);
int32_t GameType_RankChallengeLasts(const ChallengeResultsBlock* results, int32_t* indices, int32_t count,
                                    int32_t flags, int32_t* tie);

// Stage and outcome.
int32_t GameType_AdvanceChallengeStage();
void GameType_SignalChallengeStageDone(int32_t value);
int32_t GameType_GetChallengeStageDone();
int32_t GameType_GetChallengeStage();
int32_t GameType_IsChallengeIdle();
int32_t GameType_IsChallengeSummaryStage();
int32_t GameType_IsChallengeStageOpen();
int32_t GameType_AreChallengeRecordsDone();
int32_t GameType_GetChallengeOutcome();
int32_t GameType_GetChallengeWinner();
int32_t GameType_GetChallengeLoser();

// What the presentation reads of the running challenge and sets on it.
// The pause: set when a challenge leaves free play for its introduction
// (0 -> 1), so the introduction holds the drill; the HUD clears it when the
// attempt resumes. Cleared by every stage reset.
void GameType_SetChallengePaused(int32_t paused);
int32_t GameType_IsChallengePaused();
// The drill player (the trainee, role 0 of the current kind): his speed,
// the in-match row's speed rating (the roster's row is never written);
// 0 and nothing written without a player.
float GameType_GetChallengePlayerSpeed();
void GameType_SetChallengePlayerSpeed(float speed);
// 1 when a knockout has knocked the drill player out.
int32_t GameType_IsChallengePlayerOut();
// Who plays: 1 one user (single, target, records), 2 turns, 3 versus; the
// current participant's user slot (-1 none).
int32_t GameType_GetChallengeUserMode();
int32_t GameType_GetChallengeUserSlot();
// The front end's quit outside the attempt in play asks the presentation
// to move the challenge on (in the attempt the frame driver ends it).
int32_t GameType_IsChallengeAdvanceRequested();
// The drills menu may open from the attempt of a one-user challenge.
int32_t GameType_AllowsChallengeMenu();
// Free play shows the drill's tip until its first points.
int32_t GameType_IsChallengeShowingTip();
// A timed kind's score is not its result: hidden.
int32_t GameType_IsChallengeScoreHidden();
