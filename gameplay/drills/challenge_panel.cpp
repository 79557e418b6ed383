/*
 * Answers a drill panel's questions about the running challenge, its kinds, its texts and its
 * results. Most of the work is forwarded to the challenge functions, with null, range and mode
 * checks added where a query needs them. Description texts go through a lookup function that has
 * to be installed first; that pointer is the only state kept here.
 */
#include "gameplay/drills/challenge_panel.h"

#include <cstdio>

#include "engine/hash/name_hash.h"
#include "engine/localize/localize.h"
#include "gameplay/drills/challenge_hooks.h"
#include "gameplay/drills/challenge_kinds.h"
#include "gameplay/drills/challenge_scoring.h"
#include "gameplay/drills/knockout_challenge.h"
#include "gameplay/gametype/drills/drill_course.h"
#include "gameplay/gametype/hooks/scene_services.h"

namespace challenge_panel_local {

// While this is null each description reads as 0, so the line count is 0 and no line is written.
DRILL_DESCRIPTION_LOOKUP lookup = nullptr;
constexpr int32_t kLoadingLines = 4;

// Gates the result count and the sorting; in other modes both give 0.
bool IsTeamMode(int32_t mode) { return mode == CHALLENGE_MODE_TURNS || mode == CHALLENGE_MODE_VERSUS; }

// Builds the second half of a description key, such as description1. The buffer fits any int32_t:
// 11 letters, up to 11 characters of number and the terminator make 23.
uint32_t LineKey(int32_t line) {
  char key[24];
  std::snprintf(key, sizeof key, "description%d", line);
  return Util_HashString(key, KZHASH_NO_LIMIT);
}

}  // namespace challenge_panel_local
namespace CPL = challenge_panel_local;

int32_t GameType_IsDrillSequenceIdle() { return GameType_IsChallengeIdle(); }
int32_t GameType_GetDrillAttemptsTotal(const ChallengeRecord* record) {
  return record ? GameType_GetChallengeTotalAttempts(record) : 0;
}
int32_t GameType_GetDrillAttemptsLeft(const ChallengeRecord* record) {
  return GameType_GetChallengeAttemptsLeft(record);
}
int32_t GameType_GetDrillExtraCount(const ChallengeRecord* record) { return GameType_GetChallengePenaltyCount(record); }
// Kind 14 is KNOCKOUT, and the count is its players left.
int32_t GameType_GetDrillKind14Count() { return GameType_GetKnockoutPlayersLeft(); }

int32_t GameType_IsDrillHigherBetter(int32_t kind) { return GameType_IsChallengeHigherBetter(kind); }
int32_t GameType_DrillKindShowsClock(int32_t kind) { return GameType_DoesChallengeShowClock(kind); }
// The attempt clock wins over the challenge clock, and the -1 for no clock becomes 0.
// DRIBBLE_COURSE gives 30, SHOOTING falls through to 90, and KNOCKOUT gives 0.
float GameType_GetDrillKindTimeLimit(int32_t kind) {
  const float attempt = GameType_GetChallengeAttemptClock(kind);
  if (attempt > 0.0f) return attempt;
  const float challenge = GameType_GetChallengeClock(kind);
  return challenge > 0.0f ? challenge : 0.0f;
}
float GameType_GetDrillKindThreshold(int32_t kind, int32_t grade) {
  // The row has four floats, so the grade is checked before indexing. Grade 0 returns the
  // sentinel, a huge positive or negative number, not a threshold to display.
  return grade >= 0 && grade <= 3 ? GameType_GetChallengeGradeRow(kind)[grade] : 0.0f;
}

uint32_t GameType_GetDrillNameText(int32_t kind) {
  const uint32_t name = Util_HashWideString(GameType_GetChallengeKindName(kind), KZHASH_NO_LIMIT);
  const ChallengeRecord* current = GameType_GetDrillRecord();
  // The variant belongs to the current record, so it counts only when both the requested kind and
  // that record are ATTACK_BASKET. Variant 0 then continues the hash with _ALT, which also selects
  // other description texts.
  if (kind == CHALLENGE_KIND_ATTACK_BASKET && (*current)[CHALLENGE_WORD_KIND] == CHALLENGE_KIND_ATTACK_BASKET &&
      (*current)[CHALLENGE_WORD_VARIANT] == 0)
    return Util_ContinueNameHash(name, u"_ALT", KZHASH_NO_LIMIT);
  return name;
}

void GameType_SetDrillDescriptionLookup(DRILL_DESCRIPTION_LOOKUP lookup) { CPL::lookup = lookup; }
uint32_t GameType_GetChallengeDescription(int32_t kind, int32_t line) {
  if (!CPL::lookup || !GameType_IsChallengeKind(kind)) return 0;
  return CPL::lookup(GameType_GetDrillNameText(kind), CPL::LineKey(line));
}
int32_t GameType_HasChallengeDescription(int32_t kind, int32_t line) {
  return GameType_GetChallengeDescription(kind, line) != 0 ? 1 : 0;
}
uint32_t GameType_GetDrillDescriptionText(int32_t kind, int32_t n) { return GameType_GetChallengeDescription(kind, n); }
int32_t GameType_GetDrillLineCount(int32_t kind) {
  int32_t n = 0;
  while (n < CPL::kLoadingLines && GameType_HasChallengeDescription(kind, n + 1)) ++n;
  return n;
}
void GameType_WriteDrillLine(int32_t kind, int32_t n, KZSTRINGBUFFER* pipe) {
  // n counts from 0 while the description keys count from 1, hence the n + 1 below.
  const bool listed = n >= 0 && n < GameType_GetDrillLineCount(kind);
  const uint32_t text = listed ? GameType_GetDrillDescriptionText(kind, n + 1) : 0;
  if (pipe && text) Util_GetLocalize().FormatString(pipe, text, nullptr);
}

float GameType_GetDrillThreshold(const ChallengeResultsBlock* state, int32_t grade) {
  return GameType_GetChallengeRecordTier(state, grade);
}
float GameType_GetDrillStateValue(const ChallengeResultsBlock* state) { return GameType_GetChallengeLastResult(state); }

// Counts the participants whose done word is set.
int32_t GameType_GetDrillResultCount() {
  if (!CPL::IsTeamMode(GameType_GetChallengeMode())) return 0;
  int32_t done = 0;
  for (int32_t i = 0; i < GameType_GetChallengeParticipantCount(); ++i) {
    const ChallengeRecord* r = GameType_GetChallengeRecordAt(i);
    if (r && (*r)[CHALLENGE_WORD_DONE]) ++done;
  }
  return done;
}
int32_t GameType_SortDrillResults(const ChallengeResultsBlock* state, int32_t* indices, int32_t count, int32_t flags) {
  // Tests the mode stored in the given block, not the current mode that
  // GameType_GetDrillResultCount reads, so the two can differ.
  if (!state || !CPL::IsTeamMode(state->mode)) return 0;
  return GameType_RankChallengeLasts(state, indices, count, flags, nullptr);
}
int32_t GameType_GetDrillResultValue(const ChallengeResultsBlock* state, int32_t index, float* out) {
  return out ? GameType_GetChallengeParticipantLast(state, index, out) : 0;
}

// Returns the court region table, not scores.
const CourtRegionTable* GameType_GetDrillResults() { return GameType_GetCourtRegions(); }

float GameType_GetDrillTimeValue(const ChallengeRecord* record, int32_t n) {
  // Only FULL_COURT_PRESSURE records have these values; a null record or another kind reads 0.
  if (!record || (*record)[CHALLENGE_WORD_KIND] != CHALLENGE_KIND_FULL_COURT_PRESSURE) return 0.0f;
  return GameType_GetPressureValue(record, n);
}

// The drill module answers the role and mode queries of the lower folders.
GAME_ACTOR* GameType_GetDrillRoleActor(int32_t kind, int32_t role) {
  return GameType_GetChallengeRoleActor(kind, role);
}
int32_t GameType_GetDrillMode() { return GameType_GetChallengeMode(); }
