// What the drill panels and their texts read of the running challenge: the
// current record's attempts and counts, the kind's constants (direction,
// clock, time limit, grade thresholds, name and description texts), the
// results of a multi-participant session, the round results of a
// two-player kind and a record's time values. Everything comes from the
// session (challenge_session.h), the scoring (challenge_scoring.h) and the
// kind table (challenge_kinds.h); nothing is kept here. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/drills/challenge_session.h"
#include "gameplay/drills/court_layout.h"

class KZSTRINGBUFFER;

// 1 in stage 0, the free play on the default record.
int32_t GameType_IsDrillSequenceIdle();
// The sum of the kind's attempt list, and the total less the attempts the
// record used (below 0 possible); 0 for null.
int32_t GameType_GetDrillAttemptsTotal(const ChallengeRecord* record);
int32_t GameType_GetDrillAttemptsLeft(const ChallengeRecord* record);
// SIGN_OUT's penalty count (word 13); 0 for any other kind.
int32_t GameType_GetDrillExtraCount(const ChallengeRecord* record);
// KNOCKOUT's count: the players still in its line.
int32_t GameType_GetDrillKind14Count();

// Per-kind constants; a kind outside 0..20 reads kind 0's entry.
int32_t GameType_IsDrillHigherBetter(int32_t kind);
int32_t GameType_DrillKindShowsClock(int32_t kind);
// The attempt clock, else the challenge clock, else 0 (seconds).
float GameType_GetDrillKindTimeLimit(int32_t kind);
// Grade threshold 0..3 (0 the sentinel); 0 for a grade outside.
float GameType_GetDrillKindThreshold(int32_t kind, int32_t grade);
// The name hash of the kind's name; ATTACK_BASKET's "_ALT" form while the
// current record is one of variant 0.
uint32_t GameType_GetDrillNameText(int32_t kind);

// The kind's description lines as the localisation's string rows hold them:
// the lookup answers the text of (kind's name text, "description%d" hash),
// 0 for none. Without a lookup a kind has no description.
using DRILL_DESCRIPTION_LOOKUP = uint32_t (*)(uint32_t kind_text, uint32_t line_key);
void GameType_SetDrillDescriptionLookup(DRILL_DESCRIPTION_LOOKUP lookup);  // null removes it
int32_t GameType_HasChallengeDescription(int32_t kind, int32_t line);
uint32_t GameType_GetChallengeDescription(int32_t kind, int32_t line);
// Description n (1..) of the kind; 0 without one.
uint32_t GameType_GetDrillDescriptionText(int32_t kind, int32_t n);
// The loading screens' lines: line n (0..3) is description n + 1; the count
// is the number of leading lines that exist.
int32_t GameType_GetDrillLineCount(int32_t kind);
void GameType_WriteDrillLine(int32_t kind, int32_t n, KZSTRINGBUFFER* pipe);

// The results block: record tier g (RECORDS' thresholds) and the mode's
// result of the last challenge.
float GameType_GetDrillThreshold(const ChallengeResultsBlock* state, int32_t grade);
float GameType_GetDrillStateValue(const ChallengeResultsBlock* state);
// TURNS and VERSUS: the participants whose record is done (their result is
// in); 0 in the other modes.
int32_t GameType_GetDrillResultCount();
// The participants' indices by their last results (flags 1 highest first,
// 2 lowest first) and one participant's last result; 0 outside TURNS and
// VERSUS.
int32_t GameType_SortDrillResults(const ChallengeResultsBlock* state, int32_t* indices, int32_t count,
                                  int32_t flags);
int32_t GameType_GetDrillResultValue(const ChallengeResultsBlock* state, int32_t index, float* out);
// SHOOTING's round results: the shooting regions, each with its owner code
// (1 the trainee, -1 the team-mate, 0 none).
const CourtRegionTable* GameType_GetDrillResults();
// FULL_COURT_PRESSURE's time values (0 value A, 1 value B's, 2 their sum);
// 0 for another kind.
float GameType_GetDrillTimeValue(const ChallengeRecord* record, int32_t n);
