// Every point of a drill challenge: event and shot scoring, the awards,
// result lines for the scorebug, grades, attempts and stages, the record's
// done test and its finish with the kind's end bonus. Each operation
// scores the record it is given (normally the session's current record)
// and leaves a done record alone; scores never go below 0.
#pragma once
#include <cstdint>

#include "gameplay/drills/challenge_session.h"

// Text and colour ids of the result lines (name hashes of the
// localisation package's entries).
uint32_t GameType_GetChallengeEventText(int32_t event);  // 0 for 0, 18 and codes outside 1..28
uint32_t GameType_GetChallengeGoodColour();
uint32_t GameType_GetChallengeBadColour();

// Result list. Nothing is queued while the session stage is 0; a ninth
// line drops the oldest.
void GameType_AddChallengeResultLine(ChallengeResultList* list, const ChallengeResultLine& line, int32_t tone,
                                     int32_t category);
int32_t GameType_GetChallengeResultCount(const ChallengeResultList* list);
const ChallengeResultEntry* GameType_GetChallengeResultEntry(const ChallengeResultList* list, int32_t index);
int32_t GameType_GetChallengeResultCategory(const ChallengeResultList* list, int32_t index);
void GameType_RemoveChallengeResult(ChallengeResultList* list, int32_t index);
void GameType_ClearChallengeResults(ChallengeResultList* list);

void GameType_ScoreChallengeEvent(ChallengeRecord* record, int32_t event, uint32_t flags);
void GameType_AwardChallengeBonus(ChallengeRecord* record, int32_t key, uint32_t flags);
void GameType_AwardChallengeContest(ChallengeRecord* record, int32_t grade);

// The flat awards, each for one kind.
enum ChallengeFlatAward : int32_t {
  CHALLENGE_FLAT_DRIBBLE_COURSE = 0,   // 150
  CHALLENGE_FLAT_FULL_COURT = 1,       // 150
  CHALLENGE_FLAT_TWO_MAN_FIRST = 2,    // 50
  CHALLENGE_FLAT_TWO_MAN_SECOND = 3,   // 25
  CHALLENGE_FLAT_SCREEN_AND_ROLL = 4,  // 100, 50 with flag bit 0
  CHALLENGE_FLAT_SHOOTING = 5,         // 25
};
void GameType_AwardChallengeFlat(ChallengeRecord* record, int32_t award, uint32_t flags);
void GameType_AwardDribbleTime(ChallengeRecord* record, float seconds);
// A two-player contact move's points with their line (nothing for 0).
void GameType_AwardChallengeContactPoints(ChallengeRecord* record, int32_t points);
void GameType_AwardStageCounter(ChallengeRecord* record, int32_t stage);
void GameType_AwardSignOutPenalty(ChallengeRecord* record);
void GameType_AwardDenyValue(ChallengeRecord* record, float value);
void GameType_AwardKnockoutPlace(ChallengeRecord* record, int32_t place);
// 0 value A, 1 the square root of value B's magnitude, 2 their sum.
float GameType_GetPressureValue(const ChallengeRecord* record, int32_t which);

int32_t GameType_GetChallengeGrade(int32_t kind, float value);
int32_t GameType_GetChallengeAttemptsUsed(const ChallengeRecord* record);
int32_t GameType_GetChallengeAttemptsLeft(const ChallengeRecord* record);
int32_t GameType_GetChallengeTotalAttempts(const ChallengeRecord* record, int32_t* stages = nullptr);
int32_t GameType_GetChallengeAttemptsThrough(const ChallengeRecord* record, int32_t stage);
int32_t GameType_GetChallengeCurrentStage(const ChallengeRecord* record);
int32_t GameType_GetChallengeStagePhase(int32_t out_pair[1], int32_t out_odd[1]);
int32_t GameType_GetChallengeOpenStage(int32_t* out_stage);
int32_t GameType_IsChallengeRecordDone(const ChallengeRecord* record);
// With the end bonus applied the kind's bonus and line first; the done
// word is set in every case. FASTBREAK's margin bonus is 25 a point of
// the trainee's team's lead.
void GameType_FinishChallengeRecord(ChallengeRecord* record, int32_t apply_end_bonus);
