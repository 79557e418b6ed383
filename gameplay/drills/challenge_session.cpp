/*
 * Keeps one global challenge session and moves it through numbered stages. A mode is chosen first,
 * because it fixes how many participants are allowed; starting a challenge then resets the
 * records, the stage and, with several participants, their totals. Advancing needs the stage-done
 * signal, and the stage together with the participant decides which record counts as current.
 * Finished values go into the results block, and outcome, winner and loser are worked out from
 * that block once the records are done. Comparisons follow the kind's direction, so a low time and
 * a high score can both be best.
 */
#include "gameplay/drills/challenge_session.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/math/random.h"
#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/drills/challenge_hooks.h"
#include "gameplay/drills/challenge_scoring.h"
#include "gameplay/drills/knockout_challenge.h"
#include "gameplay/players/order/game_state.h"
#include "league/records/ratings/rating_scheme.h"
#include "gameplay/drills/court_layout.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "league/game_mode/state/league_header.h"

namespace challenge_session_local {

// All session state sits in one aggregate, so a single assignment can clear it. The hook clock is
// a timer node stored by value inside it, so that assignment must not happen while the clock is
// linked.
struct CHALLENGE_SESSION {
  ChallengeHookState hooks;
  ChallengeRecord records[CHALLENGE_PARTICIPANTS];
  // Stands in for the participants' records while the stage is 0, so scoring in free play leaves
  // theirs untouched.
  ChallengeRecord default_record;
  ChallengeResultsBlock results;
  ChallengeResultList list;
  int32_t notice;
  ChallengeTurnsSettings turns;
  int32_t stage;
  // Index into records. The setter accepts 0..3 whatever the count is, so a caller has to stay
  // below count itself.
  int32_t participant;
  // 1 in the one-user modes, 2..4 in TURNS and VERSUS. Loops over participants stop here; records
  // beyond it are neither reset nor tested for done.
  int32_t count;
  int32_t running;
  // The gate on stage changes: while it is 0 an advance does nothing. Entering a stage that has to
  // be waited for clears it again.
  int32_t stage_done;
  int32_t quit;
  int32_t paused;
};

CHALLENGE_SESSION session{};

// Largest finite values rather than infinities, so the sentinels themselves pass the finite tests
// used on results.
constexpr float kMax = std::numeric_limits<float>::max();
constexpr float kLow = -std::numeric_limits<float>::max();

// The two modes with several participants, the ones in which totals and lasts are filled and
// ranked.
bool IsTeamMode(int32_t mode) { return mode == CHALLENGE_MODE_TURNS || mode == CHALLENGE_MODE_VERSUS; }
bool HigherBetter(int32_t kind) { return GameType_IsChallengeHigherBetter(kind) != 0; }
// a strictly better than b in the kind's direction.
bool Better(int32_t kind, float a, float b) { return HigherBetter(kind) ? a > b : a < b; }
// a at b or beyond it in the kind's direction.
bool Reaches(int32_t kind, float a, float b) { return HigherBetter(kind) ? a >= b : a <= b; }
// The loosest possible bound for the kind: every finite value reaches it, in either direction.
float TierSentinel(int32_t kind) { return HigherBetter(kind) ? kLow : kMax; }

float RandomFloat() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }

// The best results at reset: each kind's grade 3, 2, 1 thresholds, best
// first; kind 0 has none.
void ResetBestResults(ChallengeResultsBlock* r) {
  // The grade row is read from index 3 down to 1, so best[kind][0] gets the hardest threshold.
  // Index 0 of the row is not used here.
  for (int32_t kind = 0; kind < CHALLENGE_KIND_COUNT; ++kind) {
    const float* grades = GameType_GetChallengeGradeRow(kind);
    for (int32_t i = 0; i < 3; ++i) r->best[kind][i] = grades[3 - i];
  }
}

// Goes through the current record, so in stage 0 this is the default record's kind and otherwise
// the current participant's.
int32_t CurrentKind() { return (*GameType_GetDrillRecord())[CHALLENGE_WORD_KIND]; }

// Neighbour-swap passes until one swaps nothing; equal values keep order.
int32_t Rank(const float* values, int32_t* indices, int32_t count, int32_t flags, int32_t* tie) {
  // The upper limit matches the four-entry arrays that are ranked; indices must have room for
  // count entries.
  if (!indices || count < 1 || count > CHALLENGE_PARTICIPANTS) return 0;
  for (int32_t i = 0; i < count; ++i) indices[i] = i;
  // Sorts the indices and leaves values alone. With values 10, 30, 30 highest first, the first
  // pass turns 0, 1, 2 into 1, 2, 0, and the second swaps nothing and ends the loop.
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (int32_t i = 0; i + 1 < count; ++i) {
      const float a = values[indices[i]];
      const float b = values[indices[i + 1]];
      // Any flag other than 2 means highest first. The comparisons are strict: swapping equal
      // values would lose their order and keep the loop running forever.
      if ((flags == 2 && b < a) || (flags != 2 && b > a)) {
        const int32_t t = indices[i];
        indices[i] = indices[i + 1];
        indices[i + 1] = t;
        swapped = true;
      }
    }
  }
  // Reports a tie for first place only; equal values further down are not flagged. In the example
  // above it is 1, as both leaders have 30.
  if (tie) *tie = count >= 2 && values[indices[0]] == values[indices[1]] ? 1 : 0;
  return 1;
}

int32_t RankFlags() { return HigherBetter(CurrentKind()) ? 1 : 2; }

// Returns a participant index, or -1 if the ranking is refused. As equal values keep their order,
// a tie for first goes to the lowest index and a tie for last to the highest.
int32_t FirstRanked(const float* values, bool last) {
  int32_t indices[CHALLENGE_PARTICIPANTS];
  if (!Rank(values, indices, session.count, RankFlags(), nullptr)) return -1;
  return last ? indices[session.count - 1] : indices[0];
}

// rounds_played leaves out the round in progress, hence the + 1. With 3 rounds this turns true at
// rounds_played 2; with 0 or 1 rounds it is true from the start.
bool RoundsComplete() { return session.turns.rounds_played + 1 >= session.turns.rounds; }

}  // namespace challenge_session_local

namespace CSL = challenge_session_local;

// ---- Set-up ----

void GameType_SetChallengeMode(int32_t mode) {
  if (mode < CHALLENGE_MODE_SINGLE || mode > CHALLENGE_MODE_VERSUS) return;
  CSL::session.results.mode = mode;
  // Choosing a mode puts the count back to its minimum, so a larger count has to be set after the
  // mode, not before.
  CSL::session.count = CSL::IsTeamMode(mode) ? 2 : 1;
  CSL::session.participant = 0;
}
int32_t GameType_GetChallengeMode() { return CSL::session.results.mode; }

void GameType_SetChallengeParticipantCount(int32_t count) {
  if (!CSL::IsTeamMode(CSL::session.results.mode) || count < 2 || count > CHALLENGE_PARTICIPANTS) return;
  CSL::session.count = count;
  CSL::session.participant = 0;
}

void GameType_SetChallengeParticipant(int32_t index) {
  if (index >= 0 && index < CHALLENGE_PARTICIPANTS) CSL::session.participant = index;
}
int32_t GameType_GetChallengeParticipant() { return CSL::session.participant; }
int32_t GameType_GetChallengeParticipantCount() { return CSL::session.count; }

namespace challenge_session_local {
bool ValidIndex(int32_t index) { return index >= 0 && index < CHALLENGE_PARTICIPANTS; }
}  // namespace challenge_session_local

void GameType_SetChallengeParticipantName(int32_t index, const char16_t* name) {
  if (!CSL::ValidIndex(index)) return;
  char16_t* out = CSL::session.results.names[index];
  int32_t n = 0;
  // Copies at most 31 characters, which leaves room for the terminator. A null name stores an
  // empty one.
  for (; name && name[n] && n < CHALLENGE_NAME_CHARS - 1; ++n) out[n] = name[n];
  out[n] = 0;
}
const char16_t* GameType_GetChallengeParticipantName(int32_t index) {
  return CSL::ValidIndex(index) ? CSL::session.results.names[index] : u"";
}
void GameType_SetChallengeParticipantValue(int32_t index, int32_t value) {
  if (CSL::ValidIndex(index)) CSL::session.results.values[index] = value;
}
int32_t GameType_GetChallengeParticipantValue(int32_t index) {
  return CSL::ValidIndex(index) ? CSL::session.results.values[index] : 0;
}
void GameType_SetChallengeParticipantPlayer(int32_t index, PLAYERDATA* player) {
  if (CSL::ValidIndex(index)) CSL::session.results.players[index] = player;
}
PLAYERDATA* GameType_GetChallengeParticipantPlayer(int32_t index) {
  return CSL::ValidIndex(index) ? CSL::session.results.players[index] : nullptr;
}
void GameType_SetChallengeParticipantUser(int32_t index, int32_t user) {
  if (CSL::ValidIndex(index)) CSL::session.results.user_ids[index] = user;
}
int32_t GameType_GetChallengeParticipantUser(int32_t index) {
  return CSL::ValidIndex(index) ? CSL::session.results.user_ids[index] : -1;
}

int32_t GameType_IsDrillRunning() { return CSL::session.running; }
void GameType_SetDrillRunning(int32_t running) { CSL::session.running = running ? 1 : 0; }

// Clears the stage-done signal as well, so the challenge stays in stage 0 until something signals.
void GameType_ResetChallengeStage() {
  CSL::session.stage = 0;
  CSL::session.stage_done = 0;
  CSL::session.paused = 0;
}

void GameType_ResetChallengeSession() {
  CSL::CHALLENGE_SESSION& s = CSL::session;
  // A clock still linked leaves the timer tree before its node is zeroed;
  // zeros, not a fill pattern, so the clock words read as unset.
  if (s.hooks.clock_started && (s.hooks.clock.timerFlags & GAMETIMER_LIVE)) GameTimer_Detach(&s.hooks.clock);
  // Also wipes names, players, mode and target, so anything the front end sets has to come after
  // this reset.
  s = CSL::CHALLENGE_SESSION{};
  s.participant = 0;
  s.count = 1;
  s.running = 0;
  s.stage = 0;
  // Set here, unlike in the plain stage reset, so the first advance can leave stage 0 without
  // waiting for a signal.
  s.stage_done = 1;
  s.results.mode = CHALLENGE_MODE_SINGLE;
  // Zero is a valid user slot, so a cleared array would hand every participant to user 0; -1 marks
  // no user.
  for (int32_t i = 0; i < CHALLENGE_PARTICIPANTS; ++i) s.results.user_ids[i] = -1;
  CSL::ResetBestResults(&s.results);
  s.results.tiers[0] = CSL::kLow;
  GameType_FillCourseRegions();
  GameType_BuildCourtRegions();
}

void GameType_ResetChallengeRecord(ChallengeRecord* record, int32_t kind) {
  if (!record) return;
  *record = ChallengeRecord{};
  (*record)[CHALLENGE_WORD_KIND] = GameType_IsChallengeKind(kind) ? kind : 0;
  // Words from 8 on change meaning with the kind. For this kind word 8 is the course line, which
  // starts at 1.
  if (kind == CHALLENGE_KIND_LINE_COURSE) (*record)[8] = 1;
  if (kind == CHALLENGE_KIND_DENY_POSITION) {
    // Words 8 to 11 form the four-float target point read back by
    // GameType_GetChallengeTargetPoint. A random value of 0.25 gives 289.56 - 579.12 = -289.56
    // here, and 0.5 gives 0.
    record->SetFloat(8, CSL::RandomFloat() * 1158.24f - 579.12f);
    record->SetFloat(9, 2.54f);
    // Scaled and then offset: a random value of 0.5 gives 198.12 + 853.44 = 1051.56.
    record->SetFloat(10, CSL::RandomFloat() * 396.24f + 853.44f);
    record->SetFloat(11, 1.0f);
  }
  // The result lines and the notice belong to the session, not to a record, so resetting any
  // single record clears them for everyone.
  CSL::session.list.count = 0;
  CSL::session.notice = 0;
}

void GameType_ResetChallengeRecords(int32_t kind) {
  // Uses the count as it stands, so the participant count must be set before the records are
  // reset.
  for (int32_t i = 0; i < CSL::session.count; ++i) GameType_ResetChallengeRecord(&CSL::session.records[i], kind);
  GameType_ResetChallengeRecord(&CSL::session.default_record, kind);
}

void GameType_ClearChallengeTotals() {
  if (!CSL::IsTeamMode(CSL::session.results.mode)) return;
  for (float& t : CSL::session.results.totals) t = 0.0f;
}
void GameType_ClearChallengeLasts() {
  if (!CSL::IsTeamMode(CSL::session.results.mode)) return;
  for (float& t : CSL::session.results.lasts) t = 0.0f;
}

int32_t GameType_GetChallengeKindOfOption(int32_t option) {
  // Starts at 1 because kind 0 means no kind, which is also the answer when nothing matches. If
  // two kinds shared an option, the lower one would be returned.
  for (int32_t kind = 1; kind < CHALLENGE_KIND_COUNT; ++kind)
    if (GameType_GetChallengeKindOption(kind) == option) return kind;
  return 0;
}

int32_t GameType_StartChallenge(int32_t kind, int32_t participants) {
  if (kind < 1 || kind >= CHALLENGE_KIND_COUNT || participants < 1 || participants > CHALLENGE_PARTICIPANTS) return 0;
  GameType_SetDrillRunning(1);
  const bool team = CSL::IsTeamMode(CSL::session.results.mode);
  // Must come before the record reset, which loops over the count. A value of 1 is ignored by the
  // setter in these modes, so the earlier count stays.
  if (team) GameType_SetChallengeParticipantCount(participants);
  GameType_ResetChallengeRecords(kind);
  GameType_SetChallengeParticipant(0);
  GameType_ResetChallengeStage();
  if (team) {
    GameType_ClearChallengeLasts();
    GameType_ClearChallengeTotals();
  }
  return 1;
}

// ---- Record access ----

ChallengeRecord* GameType_GetDrillRecord() {
  // The address changes with the stage and the participant, so fetch it again after an advance
  // instead of keeping the pointer.
  return CSL::session.stage != 0 ? &CSL::session.records[CSL::session.participant] : &CSL::session.default_record;
}
ChallengeRecord* GameType_GetChallengeRecordAt(int32_t index) {
  return CSL::ValidIndex(index) ? &CSL::session.records[index] : nullptr;
}
ChallengeRecord* GameType_GetChallengeDefaultRecord() { return &CSL::session.default_record; }
ChallengeResultsBlock* GameType_GetDrillState() { return &CSL::session.results; }
ChallengeHookState* GameType_GetChallengeHookState() { return &CSL::session.hooks; }
void GameType_SetChallengeQuit(int32_t quit) { CSL::session.quit = quit ? 1 : 0; }
int32_t GameType_GetChallengeQuit() { return CSL::session.quit; }
ChallengeResultList* GameType_GetChallengeResultList() { return &CSL::session.list; }
int32_t* GameType_GetChallengeNoticeWord() { return &CSL::session.notice; }
ChallengeTurnsSettings* GameType_GetChallengeTurnsSettings() {
  return CSL::session.results.mode == CHALLENGE_MODE_TURNS ? &CSL::session.turns : nullptr;
}

int32_t GameType_GetDrillKind() { return CSL::CurrentKind(); }
void GameType_SetDrillKind(int32_t kind) {
  (*GameType_GetDrillRecord())[CHALLENGE_WORD_KIND] = GameType_IsChallengeKind(kind) ? kind : 0;
}
int32_t GameType_GetDrillStage() { return CSL::session.stage; }
void GameType_SetDrillStage(int32_t stage) {
  // Jumps straight to the stage without touching the stage-done signal or the pause, unlike an
  // advance.
  if (stage >= 0 && stage <= 15) CSL::session.stage = stage;
}

ChallengeRecord* GameType_GetActorChallengeRecord(ChallengeResultsBlock* results, const GAME_ACTOR* actor) {
  if (!results || !actor) return nullptr;
  const ACTOR_CONTROLLER* controller = Actor_GetController(actor);
  // A negative slot means no user controls the actor. Without this test it would match
  // participants whose user id is -1.
  if (!controller || controller->user_slot < 0) return nullptr;
  for (int32_t i = 0; i < CSL::session.count; ++i) {
    if (results->user_ids[i] != controller->user_slot) continue;
    return CSL::session.stage == 0 ? &CSL::session.default_record : &CSL::session.records[i];
  }
  return nullptr;
}

uint32_t GameType_GetChallengeUserMask() {
  uint32_t mask = 0;
  for (int32_t i = 0; i < CSL::session.count; ++i) {
    const int32_t user = CSL::session.results.user_ids[i];
    // The bounds keep the shift defined and skip the -1 of unassigned participants. Users 0 and 2
    // give 1 + 4 = 5.
    if (user >= 0 && user < 32) mask |= 1u << user;
  }
  return mask;
}

// ---- Per-kind queries ----

namespace challenge_session_local {
// The kind test behind the queries below. It accepts null, and it keeps a word from being read
// with another kind's meaning.
bool Is(const ChallengeRecord* r, int32_t kind) { return r && (*r)[CHALLENGE_WORD_KIND] == kind; }
}  // namespace challenge_session_local

int32_t GameType_GetChallengeSecondLap(const ChallengeRecord* r) {
  return CSL::Is(r, CHALLENGE_KIND_LINE_COURSE) ? (*r)[10] : 0;
}
int32_t GameType_GetChallengeCourseLine(const ChallengeRecord* r) { return !r || (*r)[9] ? 0 : (*r)[8]; }
int32_t GameType_GetChallengeGate(const ChallengeRecord* r) {
  return CSL::Is(r, CHALLENGE_KIND_DRIBBLE_COURSE) ? (*r)[8] : -1;
}
int32_t GameType_GetChallengeOpenValue(const ChallengeRecord* r) {
  return CSL::Is(r, CHALLENGE_KIND_ATTACK_BASKET) && !(*r)[CHALLENGE_WORD_DONE] ? (*r)[9] : -1;
}
int32_t GameType_GetChallengeKindValue(const ChallengeRecord* r) {
  return CSL::Is(r, CHALLENGE_KIND_ATTACK_BASKET) || CSL::Is(r, CHALLENGE_KIND_POST_OFFENSE) ? (*r)[8] : 0;
}
int32_t GameType_GetChallengeTargetPoint(const ChallengeRecord* r, float out[4]) {
  if (!CSL::Is(r, CHALLENGE_KIND_DENY_POSITION) || !out) return 0;
  for (int32_t i = 0; i < 4; ++i) out[i] = r->Float(8 + i);
  return 1;
}
int32_t GameType_GetChallengeBonusCount(const ChallengeRecord* r, int32_t which) {
  // Maps 1..3 to words 14..16.
  return CSL::Is(r, CHALLENGE_KIND_SHOOTING) && which >= 1 && which <= 3 ? (*r)[13 + which] : 0;
}
int32_t GameType_GetChallengeReboundCounts(const ChallengeRecord* r, int32_t out[2]) {
  if (!CSL::Is(r, CHALLENGE_KIND_GRAB_REBOUND) || !out) return 0;
  out[0] = (*r)[9];
  out[1] = (*r)[10];
  return 1;
}
int32_t GameType_GetChallengeStopCounts(const ChallengeRecord* r, int32_t out[2]) {
  if (!CSL::Is(r, CHALLENGE_KIND_DEFENSE) || !out) return 0;
  out[0] = (*r)[9];
  out[1] = (*r)[10];
  return 1;
}
int32_t GameType_GetChallengeStageCounter(const ChallengeRecord* r, int32_t stage) {
  if (!(CSL::Is(r, CHALLENGE_KIND_AROUND_THE_WORLD) || CSL::Is(r, CHALLENGE_KIND_SIGN_OUT))) return 0;
  // Five stage counters in words 8..12; the SIGN_OUT penalty count follows in word 13.
  return stage >= 0 && stage <= 4 ? (*r)[8 + stage] : 0;
}
int32_t GameType_GetChallengePenaltyCount(const ChallengeRecord* r) {
  return CSL::Is(r, CHALLENGE_KIND_SIGN_OUT) ? (*r)[13] : 0;
}

// ---- Results ----

namespace challenge_session_local {
// Walks up from the bottom, moving beaten entries down one place; the old third drops out. With
// 30, 20, 10 and a new 25, higher being better, the list becomes 30, 25, 20. An equal value goes
// below the one already there, and a value that beats nothing changes nothing.
void InsertBest(float best[3], int32_t kind, float value) {
  int32_t place = 3;
  while (place > 0 && Better(kind, value, best[place - 1])) {
    if (place < 3) best[place] = best[place - 1];
    --place;
  }
  if (place < 3) best[place] = value;
}
}  // namespace challenge_session_local

void GameType_RecordChallengeResult(ChallengeResultsBlock* r, int32_t kind, float value, int32_t participant) {
  if (!r || !GameType_IsChallengeKind(kind) || !std::isfinite(value)) return;
  switch (r->mode) {
    case CHALLENGE_MODE_SINGLE:
      CSL::InsertBest(r->best[kind], kind, value);
      r->last_result = value;
      break;
    case CHALLENGE_MODE_TARGET: r->target_result = value; break;
    case CHALLENGE_MODE_RECORDS: r->record_result = value; break;
    default:
      if (!CSL::ValidIndex(participant)) return;
      // TURNS and VERSUS: the total grows with each result while the last is replaced. Recording
      // the same result twice would therefore count it twice in the total.
      r->totals[participant] += value;
      r->lasts[participant] = value;
      break;
  }
  // Has to follow the store, since the outcome compares the target with the result just written.
  // It also needs the records marked done by then, or the outcome is still 0.
  GameType_MarkChallengeReached(r);
}

void GameType_MarkChallengeReached(ChallengeResultsBlock* r) {
  // Sets the flag and does not take it back if a later result falls short.
  if (r && r->mode == CHALLENGE_MODE_TARGET && GameType_GetChallengeOutcome() == 2) r->target_reached = 1;
}

int32_t GameType_DidChallengeBeatMark(const ChallengeResultsBlock* r) {
  if (!r) return 0;
  const int32_t kind = CSL::CurrentKind();
  switch (r->mode) {
    // Strictly better than the grade 1 threshold; equalling it does not beat the mark.
    case CHALLENGE_MODE_SINGLE: return CSL::Better(kind, r->last_result, GameType_GetChallengeGradeRow(kind)[1]);
    case CHALLENGE_MODE_TARGET: return r->target_reached;
    case CHALLENGE_MODE_RECORDS: return CSL::Better(kind, r->record_result, r->tiers[1]);
    default: return 0;
  }
}

float GameType_GetChallengeLastResult(const ChallengeResultsBlock* r) {
  if (!r) return 0.0f;
  switch (r->mode) {
    case CHALLENGE_MODE_SINGLE: return r->last_result;
    case CHALLENGE_MODE_TARGET: return r->target_result;
    case CHALLENGE_MODE_RECORDS: return r->record_result;
    default: return 0.0f;
  }
}

int32_t GameType_GetChallengeParticipantLast(const ChallengeResultsBlock* r, int32_t index, float* out) {
  if (!r || !out || !CSL::IsTeamMode(r->mode) || !CSL::ValidIndex(index)) return 0;
  *out = r->lasts[index];
  return 1;
}

int32_t GameType_SetChallengeTarget(ChallengeResultsBlock* r, float value) {
  if (!r || !std::isfinite(value)) return 0;
  r->target = value;
  return 1;
}
float GameType_GetChallengeTarget(const ChallengeResultsBlock* r) { return r ? r->target : 0.0f; }

int32_t GameType_SetChallengeRecordTier(ChallengeResultsBlock* r, int32_t kind, int32_t tier, float value) {
  if (!r || !GameType_IsChallengeKind(kind) || tier < 1 || tier > 3 || !std::isfinite(value)) return 0;
  // There is one set of tiers, not one per kind, so the kind passed here only gives the direction.
  r->tiers[tier] = value;
  const bool higher = CSL::HigherBetter(kind);
  // Keeps the tiers ordered from easiest to hardest by pulling the others along. Higher being
  // better, setting tier 2 to 5 in 10, 20, 30 lowers tier 1 and gives 5, 5, 30; setting it to 35
  // raises tier 3 and gives 10, 35, 35.
  for (int32_t t = 1; t < tier; ++t)
    if (higher ? r->tiers[t] > value : r->tiers[t] < value) r->tiers[t] = value;
  for (int32_t t = tier + 1; t <= 3; ++t)
    if (higher ? r->tiers[t] < value : r->tiers[t] > value) r->tiers[t] = value;
  // Rewritten each time because the sentinel's sign depends on the kind's direction.
  r->tiers[0] = CSL::TierSentinel(kind);
  return 1;
}
float GameType_GetChallengeRecordTier(const ChallengeResultsBlock* r, int32_t tier) {
  return r && tier >= 0 && tier <= 3 ? r->tiers[tier] : 0.0f;
}
int32_t GameType_CountChallengeRecordTiers(const ChallengeResultsBlock* r, int32_t kind, float value) {
  if (!r) return 0;
  // Counts up from the easiest tier and stops at the first one missed, which relies on the tiers
  // being in order. With 10, 20, 30 and higher being better, 20 gives 2, as equalling a tier meets
  // it.
  int32_t met = 0;
  while (met < 3 && CSL::Reaches(kind, value, r->tiers[met + 1])) ++met;
  return met;
}

int32_t GameType_RankChallengeTotals(const ChallengeResultsBlock* r, int32_t* indices, int32_t count, int32_t flags,
                                     int32_t* tie) {
  if (!r || !CSL::IsTeamMode(r->mode)) return 0;
  return CSL::Rank(r->totals, indices, count, flags, tie);
}
int32_t GameType_RankChallengeLasts(const ChallengeResultsBlock* r, int32_t* indices, int32_t count, int32_t flags,
                                    int32_t* tie) {
  if (!r) return 0;
  // With a single participant there is nothing to sort: index 0 is written and count is not looked
  // at.
  if (r->mode == CHALLENGE_MODE_SINGLE && indices) {
    indices[0] = 0;
    if (tie) *tie = 0;
    return 1;
  }
  if (!CSL::IsTeamMode(r->mode)) return 0;
  return CSL::Rank(r->lasts, indices, count, flags, tie);
}

// ---- Stage and outcome ----

void GameType_SignalChallengeStageDone(int32_t value) { CSL::session.stage_done = value; }
int32_t GameType_GetChallengeStageDone() { return CSL::session.stage_done; }
int32_t GameType_GetChallengeStage() { return CSL::session.stage; }
int32_t GameType_IsChallengeIdle() { return CSL::session.stage == 0 ? 1 : 0; }
int32_t GameType_IsChallengeSummaryStage() {
  return (CSL::session.stage == 8 || CSL::session.stage == 9) && GameMode_GetCareerStage() != 3 ? 1 : 0;
}
int32_t GameType_IsChallengeStageOpen() {
  switch (CSL::session.stage) {
    case 1: case 2: case 3: case 4: case 6: case 7: case 10: case 14: case 15: return 0;
    default: return 1;
  }
}

int32_t GameType_AdvanceChallengeStage() {
  CSL::CHALLENGE_SESSION& s = CSL::session;
  // Without the signal nothing moves, so this can be called repeatedly while a stage is still
  // running.
  if (!s.stage_done) return 0;
  const int32_t mode = s.results.mode;
  int32_t next = -1;
  // Where wait stays false the signal remains set, and the next call moves on at once; where it is
  // true the new stage needs its own signal.
  bool wait = false;
  int32_t result = 1;
  switch (s.stage) {
    case 0: next = 1; wait = true; break;
    case 1: case 2: case 3: case 4: case 5: next = s.stage + 1; break;
    case 6: next = 7; wait = true; break;
    case 7:
      if (CSL::IsTeamMode(mode)) next = 8;
      else { next = 10; wait = true; }
      break;
    case 8:
      // While somebody's record is still open the turn passes on and play returns to stage 0. With
      // 3 participants, index 2 wraps to 0.
      if (mode == CHALLENGE_MODE_TURNS && !GameType_AreChallengeRecordsDone()) {
        s.participant = s.count > 0 ? (s.participant + 1) % s.count : 0;
        next = 0;
      } else if (CSL::IsTeamMode(mode)) {
        next = 10; wait = true;
      } else {
        next = 15; wait = true;
      }
      break;
    case 10: next = 11; wait = true; break;
    case 11: next = 12; wait = true; break;
    case 12: next = 13; break;
    case 13:
      if (mode == CHALLENGE_MODE_VERSUS) next = 9;
      else if (mode == CHALLENGE_MODE_TURNS) {
        if (CSL::RoundsComplete()) next = 9;
        else {
          ++s.turns.rounds_played;
          // The stage does move to 14, yet the call returns 0, so a 0 result does not prove that
          // the stage stayed put.
          next = 14; wait = true; result = 0;
        }
      } else next = GameMode_GetCareerStage() == 3 ? 15 : 8;
      break;
    case 9:
      if (CSL::IsTeamMode(mode)) { next = 15; wait = true; }
      break;
    case 14:
      if (CSL::IsTeamMode(mode)) { next = 0; wait = true; }
      break;
    // Stage 15 ends here with no successor; leaving it takes a stage reset or a direct set.
    default: break;
  }
  if (next < 0) return 0;
  // Must run before the stage is overwritten, as it tests the stage being left.
  if (s.stage == 0 && next == 1) s.paused = 1;
  s.stage = next;
  if (wait) s.stage_done = 0;
  return result;
}

int32_t GameType_AreChallengeRecordsDone() {
  for (int32_t i = 0; i < CSL::session.count; ++i)
    if (!CSL::session.records[i][CHALLENGE_WORD_DONE]) return 0;
  return 1;
}

// 0 while any record is open, 1 for a missed goal, 2 for a met one. TURNS and VERSUS have no goal
// to miss and give 2 once done. The other modes judge the stored result, so it has to be recorded
// before asking.
int32_t GameType_GetChallengeOutcome() {
  if (!GameType_AreChallengeRecordsDone()) return 0;
  const ChallengeResultsBlock& r = CSL::session.results;
  const int32_t kind = CSL::CurrentKind();
  switch (r.mode) {
    case CHALLENGE_MODE_SINGLE: return GameType_GetChallengeGrade(kind, r.last_result) >= 1 ? 2 : 1;
    case CHALLENGE_MODE_TARGET: return CSL::Reaches(kind, r.target_result, r.target) ? 2 : 1;
    case CHALLENGE_MODE_RECORDS: return GameType_CountChallengeRecordTiers(&r, kind, r.record_result) >= 1 ? 2 : 1;
    default: return 2;
  }
}

int32_t GameType_GetChallengeWinner() {
  const int32_t outcome = GameType_GetChallengeOutcome();
  if (outcome == 0) return -1;
  const ChallengeResultsBlock& r = CSL::session.results;
  switch (r.mode) {
    case CHALLENGE_MODE_TURNS:
      // Between rounds the winner is that of the latest round; from the final round on, the totals
      // decide.
      return CSL::FirstRanked(CSL::RoundsComplete() ? r.totals : r.lasts, false);
    case CHALLENGE_MODE_VERSUS: return CSL::FirstRanked(r.lasts, false);
    // The one-user modes have participant 0 alone, who wins by meeting the goal; -1 means nobody
    // won.
    default: return outcome == 2 ? 0 : -1;
  }
}

int32_t GameType_GetChallengeLoser() {
  const int32_t outcome = GameType_GetChallengeOutcome();
  if (outcome == 0) return -1;
  if (CSL::IsTeamMode(CSL::session.results.mode)) return CSL::FirstRanked(CSL::session.results.totals, true);
  return outcome == 1 ? 0 : -1;
}

// ---- Presentation words ----

namespace challenge_session_local {
// In-game rating 26 (speed) reads byte rating 21 of the in-match row.
constexpr int32_t kSpeedRating = 26;
constexpr int32_t kSpeedByte = 21;
GAME_ACTOR* DrillPlayer() { return GameType_GetChallengeRoleActor(CurrentKind(), 0); }
PLAYER_GAME_STATE* DrillPlayerState() {
  GAME_ACTOR* a = DrillPlayer();
  PLAYER_GAME_STATE* s = a ? Player_GetActorGameState(a) : nullptr;
  // A state without a player counts as none, because the speed functions use the player pointer
  // unchecked.
  return s && s->player ? s : nullptr;
}
}  // namespace challenge_session_local

void GameType_SetChallengePaused(int32_t paused) { CSL::session.paused = paused ? 1 : 0; }
int32_t GameType_IsChallengePaused() { return CSL::session.paused; }

float GameType_GetChallengePlayerSpeed() {
  const PLAYER_GAME_STATE* s = CSL::DrillPlayerState();
  return s ? static_cast<float>(RosterRecord_GetBaseRating(s->player, CSL::kSpeedByte)) : 0.0f;
}
void GameType_SetChallengePlayerSpeed(float speed) {
  PLAYER_GAME_STATE* s = CSL::DrillPlayerState();
  // Rounding a value that is not finite to an integer has no defined result, so it is refused
  // before the write.
  if (!s || !std::isfinite(speed)) return;
  RosterRecord_SetRating(s->player, CSL::kSpeedByte, static_cast<int32_t>(std::lround(speed)));
  // The cache is indexed by the in-game rating number, not the byte number. Left alone, it could
  // still hold the speed from before the write.
  s->rating_cache[CSL::kSpeedRating] = -1;
}

int32_t GameType_IsChallengePlayerOut() {
  if (CSL::CurrentKind() != CHALLENGE_KIND_KNOCKOUT) return 0;
  const GAME_ACTOR* player = CSL::DrillPlayer();
  GAME_ACTOR* order[KNOCKOUT_PLAYERS] = {};
  const int32_t left = GameType_GetKnockoutOrder(order);
  // With no order to go by, nobody is reported out.
  if (!player || left <= 0) return 0;
  // The order lists the players still in first, so the entries from left onwards are those knocked
  // out. The array starts as nulls, and the player is known not to be null, so unfilled entries
  // cannot match.
  for (int32_t i = left; i < KNOCKOUT_PLAYERS; ++i)
    if (order[i] == player) return 1;
  return 0;
}

int32_t GameType_GetChallengeUserMode() {
  switch (CSL::session.results.mode) {
    case CHALLENGE_MODE_TURNS: return 2;
    case CHALLENGE_MODE_VERSUS: return 3;
    default: return 1;
  }
}
int32_t GameType_GetChallengeUserSlot() { return GameType_GetChallengeParticipantUser(CSL::session.participant); }

// Stage 6 is the attempt in play. The quit word is only read here, so the request stands until it
// is cleared elsewhere.
int32_t GameType_IsChallengeAdvanceRequested() { return CSL::session.quit && CSL::session.stage != 6 ? 1 : 0; }
int32_t GameType_AllowsChallengeMenu() { return GameType_GetChallengeUserMode() == 1 ? 1 : 0; }
int32_t GameType_IsChallengeShowingTip() {
  // Reads the default record directly, since that is the one being scored in stage 0.
  return CSL::session.running && CSL::session.stage == 0 && CSL::session.default_record[CHALLENGE_WORD_SCORE] == 0 ? 1
                                                                                                                 : 0;
}
int32_t GameType_IsChallengeScoreHidden() { return GameType_IsChallengeHigherBetter(CSL::CurrentKind()) ? 0 : 1; }
