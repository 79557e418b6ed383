/*
 * Turns challenge events and awards into points, counters and result lines. A scoring call looks
 * up its points by the kind kept in the record, adds them to the score, updates that kind's
 * counters and queues a line in the shared result list. Record words 8 to 17 change meaning with
 * the kind, so the code that counts and the code that reads a word must agree kind by kind.
 * Attempts used, set against the kind's attempt list, give the current stage and the end.
 * Finishing adds the end bonus and then sets the done word, after which further scoring calls
 * leave the record alone.
 */
#include "gameplay/drills/challenge_scoring.h"

#include <cmath>
#include <cstdlib>

#include "engine/hash/name_hash.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/drills/challenge_hooks.h"
#include "gameplay/drills/court_layout.h"
#include "gameplay/rules/state/rules_state.h"

namespace challenge_scoring_local {

// The hash has to be a constant expression, since its results initialise constexpr values and
// tables; the macro is dropped again after the last table.
#define H(text) Util_HashNameConst(text)
constexpr uint32_t kGood = H("CHALLENGE_COLOUR_GOOD");
constexpr uint32_t kBad = H("CHALLENGE_COLOUR_BAD");
constexpr uint32_t kEventTitle = H("CHALLENGE_EVENT_TITLE");
constexpr uint32_t kKeyedTitle = H("CHALLENGE_BONUS_TITLE");
constexpr uint32_t kContestTitle = H("CHALLENGE_CONTEST_TITLE");
constexpr uint32_t kStreak = H("CHALLENGE_STREAK");
constexpr uint32_t kTopStreak = H("CHALLENGE_TOP_STREAK");
constexpr uint32_t kValue = H("CHALLENGE_VALUE_BONUS");
constexpr uint32_t kPerfect = H("CHALLENGE_PERFECT_VALUE");
constexpr uint32_t kTimeTitle = H("CHALLENGE_TIME_BONUS_TITLE");
constexpr uint32_t kTimeText = H("CHALLENGE_TIME_BONUS");
constexpr uint32_t kStageCounter = H("CHALLENGE_STAGE_COUNTER");
constexpr uint32_t kPosition = H("CHALLENGE_POSITION_BONUS");
constexpr uint32_t kPressure = H("CHALLENGE_PRESSURE_BONUS");
constexpr uint32_t kRegionBonus = H("CHALLENGE_REGION_BONUS");
constexpr uint32_t kMarginBonus = H("CHALLENGE_MARGIN_BONUS");
// Picked in GameType_AwardChallengeBonus: entries 0 and 1 are flags 1 and 2 joined with flag 4,
// entries 2 and 3 the same flags without it.
constexpr uint32_t kKeyFlags[4] = {H("CHALLENGE_BONUS_FLAG_1_4"), H("CHALLENGE_BONUS_FLAG_2_4"),
                                   H("CHALLENGE_BONUS_FLAG_1"), H("CHALLENGE_BONUS_FLAG_2")};
// Indexed by bit number, while the names carry the mask in hex: bit 4 is entry 4,
// CHALLENGE_FLAG_10.
constexpr uint32_t kFlagTexts[6] = {H("CHALLENGE_FLAG_1"),  H("CHALLENGE_FLAG_2"),  H("CHALLENGE_FLAG_4"),
                                    H("CHALLENGE_FLAG_8"),  H("CHALLENGE_FLAG_10"), H("CHALLENGE_FLAG_20")};
constexpr uint32_t kGradeTexts[5] = {0, H("CHALLENGE_CONTEST_1"), H("CHALLENGE_CONTEST_2"),
                                     H("CHALLENGE_CONTEST_3"), H("CHALLENGE_CONTEST_4")};
// Indexed by the award number, in step with kKinds and kPoints in GameType_AwardChallengeFlat; a
// new award needs an entry in all three.
constexpr uint32_t kFlatTexts[6] = {H("CHALLENGE_FLAT_DRIBBLE"), H("CHALLENGE_FLAT_PRESSURE"),
                                    H("CHALLENGE_FLAT_TWO_MAN_1"), H("CHALLENGE_FLAT_TWO_MAN_2"),
                                    H("CHALLENGE_FLAT_SCREEN"), H("CHALLENGE_FLAT_SHOOTING")};
// Indexed by place. Place 5 pays 0 points, so its text is not queued.
constexpr uint32_t kPlaceTexts[6] = {0, H("CHALLENGE_PLACE_1"), H("CHALLENGE_PLACE_2"), H("CHALLENGE_PLACE_3"),
                                     H("CHALLENGE_PLACE_4"), H("CHALLENGE_PLACE_5")};
// STEAL and POST_DEFENSE end texts: none, title, singular, plural.
constexpr uint32_t kStealEnd[4] = {H("CHALLENGE_STEAL_NONE"), H("CHALLENGE_STEAL_TITLE"), H("CHALLENGE_STEAL_ONE"),
                                   H("CHALLENGE_STEAL_MANY")};
// Same layout as kStealEnd, because GameType_FinishChallengeRecord indexes both tables with the
// same numbers.
constexpr uint32_t kPostEnd[4] = {H("CHALLENGE_POST_NONE"), H("CHALLENGE_POST_TITLE"), H("CHALLENGE_POST_ONE"),
                                  H("CHALLENGE_POST_MANY")};
// Indexed by event code. Codes 0 and 18 have no text, and the limit of 28 in
// GameType_GetChallengeEventText must follow the size of this table.
constexpr uint32_t kEventTexts[29] = {
    0,          H("CHALLENGE_EVENT_1"),  H("CHALLENGE_EVENT_2"),  H("CHALLENGE_EVENT_3"),  H("CHALLENGE_EVENT_4"),
    H("CHALLENGE_EVENT_5"),  H("CHALLENGE_EVENT_6"),  H("CHALLENGE_EVENT_7"),  H("CHALLENGE_EVENT_8"),
    H("CHALLENGE_EVENT_9"),  H("CHALLENGE_EVENT_10"), H("CHALLENGE_EVENT_11"), H("CHALLENGE_EVENT_12"),
    H("CHALLENGE_EVENT_13"), H("CHALLENGE_EVENT_14"), H("CHALLENGE_EVENT_15"), H("CHALLENGE_EVENT_16"),
    H("CHALLENGE_EVENT_17"), 0,                       H("CHALLENGE_EVENT_19"), H("CHALLENGE_EVENT_20"),
    H("CHALLENGE_EVENT_21"), H("CHALLENGE_EVENT_22"), H("CHALLENGE_EVENT_23"), H("CHALLENGE_EVENT_24"),
    H("CHALLENGE_EVENT_25"), H("CHALLENGE_EVENT_26"), H("CHALLENGE_EVENT_27"), H("CHALLENGE_EVENT_28")};
#undef H

// Points of the bonus flags 0x1..0x20 for a kind.
int32_t FlagPoints(int32_t kind, int32_t bit) {
  // A bit set for a kind it doesn't belong to is worth 0, which lets ScoreShot walk all six bits
  // whatever the kind.
  switch (bit) {
    case 0: return kind == CHALLENGE_KIND_FREE_THROW ? 10 : 0;
    case 1: return kind == CHALLENGE_KIND_SHOOTING ? 75 : 0;
    case 2: return kind == CHALLENGE_KIND_SHOOTING ? 150 : 0;
    case 3: return kind == CHALLENGE_KIND_SHOOTING ? 225 : 0;
    case 4: return kind == CHALLENGE_KIND_KNOCKOUT ? 100 : 0;
    case 5: return kind == CHALLENGE_KIND_KNOCKOUT ? 300 : 0;
    default: return 0;
  }
}

// Grade 1 pays the most and the value never rises towards grade 4. The range check has to come
// before the tables, which are read at grade - 1: POST_DEFENSE with grade 3 reads entry 2, -50.
int32_t ContestPoints(int32_t kind, int32_t grade) {
  if (grade < 1 || grade > 4) return 0;
  static constexpr int32_t kShot[4] = {125, 50, -15, -50};
  static constexpr int32_t kPost[4] = {75, 50, -50, -75};
  static constexpr int32_t kDefense[4] = {150, 50, -10, -20};
  static constexpr int32_t kShared[4] = {125, 50, 0, -50};
  static constexpr int32_t kScreen[4] = {50, 0, 0, 0};
  switch (kind) {
    case CHALLENGE_KIND_CHALLENGE_SHOT: return kShot[grade - 1];
    case CHALLENGE_KIND_POST_DEFENSE: return kPost[grade - 1];
    case CHALLENGE_KIND_DEFENSE: return kDefense[grade - 1];
    case CHALLENGE_KIND_KNOCKOUT:
    case CHALLENGE_KIND_AROUND_THE_WORLD:
    case CHALLENGE_KIND_SIGN_OUT:
    case CHALLENGE_KIND_TWO_MAN_REBOUND_POST: return kShared[grade - 1];
    case CHALLENGE_KIND_SCREEN_AND_ROLL: return kScreen[grade - 1];
    default: return 0;
  }
}

// Reads the record without a null check; the award functions call Live or Is first, which stop on
// null.
int32_t Kind(const ChallengeRecord* r) { return (*r)[CHALLENGE_WORD_KIND]; }
bool Live(const ChallengeRecord* r) { return r && !(*r)[CHALLENGE_WORD_DONE]; }
bool Is(const ChallengeRecord* r, int32_t kind) { return Live(r) && Kind(r) == kind; }

// The score is held at 0 after each single addition, so the order of additions matters: from 30,
// -50 then +25 ends at 25, while +25 then -50 ends at 5.
void Add(ChallengeRecord* r, int32_t points) {
  int32_t& score = (*r)[CHALLENGE_WORD_SCORE];
  score += points;
  if (score < 0) score = 0;
}

uint32_t Colour(int32_t points) { return points >= 0 ? kGood : kBad; }

// The form settles what the four words mean, so callers of one form must fill them in the same
// order: form 2 takes colour and points, form 3 text, colour and points, form 4 count, colour and
// points. Unused words are 0. Tone is 1 for a gain and 0 for a loss.
void Queue(int32_t form, uint32_t text, int32_t w0, int32_t w1, int32_t w2, int32_t w3, int32_t tone,
           int32_t category = 0) {
  ChallengeResultLine line{form, text, {w0, w1, w2, w3}};
  GameType_AddChallengeResultLine(GameType_GetChallengeResultList(), line, tone, category);
}

// The points are shown as a magnitude; the sign survives only in the colour and the tone. An event
// worth 0 counts as good.
void EventLine(int32_t event, int32_t points) {
  Queue(3, kEventTitle, static_cast<int32_t>(GameType_GetChallengeEventText(event)),
        static_cast<int32_t>(Colour(points)), std::abs(points), 0, points >= 0 ? 1 : 0);
}

// Only shows the bonus; the caller has already added it. The rows must rise by count and end with
// -1, as the scan keeps the last row reached: with rows at 3 and 5, a count of 4 shows the row of
// 3, and a count below the first row shows nothing.
void StreakLine(int32_t kind, int32_t count) {
  const ChallengeCountBonusRow* rows = GameType_GetChallengeCountRows(kind);
  const ChallengeCountBonusRow* hit = nullptr;
  for (const ChallengeCountBonusRow* r = rows; r->count != -1 && r->count <= count; ++r) hit = r;
  if (!hit) return;
  // Reading one past the hit stays inside the table because the -1 row follows at the latest. A
  // hit directly before that end row is the top one.
  const uint32_t text = hit[1].count != -1 ? kStreak : kTopStreak;
  Queue(4, text, hit->count, static_cast<int32_t>(kGood), hit->points, 0, 1);
}

// The float twin of StreakLine: rising rows ended by exactly -1.0, the last one reached wins.
void ValueLine(int32_t kind, float value) {
  const ChallengeValueBonusRow* hit = nullptr;
  for (const ChallengeValueBonusRow* r = GameType_GetChallengeValueRows(kind); r->value != -1.0f && r->value <= value;
       ++r)
    hit = r;
  if (!hit) return;
  // The value travels as its raw float bits in an integer word, so a reader must cast the bits
  // back, not convert the number. The test for 100 is made on the table's own value, so no
  // rounding of the computed percentage enters it.
  Queue(4, hit->value == 100.0f ? kPerfect : kValue, std::bit_cast<int32_t>(hit->value), static_cast<int32_t>(kGood),
        hit->points, 0, 1);
}

// Shared by the shot kinds. Word 10 counts makes (event 1), word 11 shots, word 12 the run of
// makes and words 14 to 16 the flag bits 1 to 3. All points are added before a line is queued, and
// the lines follow in the order event, flags, streak.
void ScoreShot(ChallengeRecord* r, int32_t kind, int32_t event, uint32_t flags) {
  const int32_t made = event == 1 ? 1 : 0;
  (*r)[10] += made;
  (*r)[11] += 1;
  (*r)[13] += 1;
  int32_t applied = 0;
  const int32_t points = GameType_GetChallengeEventPoints(kind, event, flags, &applied);
  Add(r, points);
  for (int32_t bit = 0; bit < 6; ++bit) {
    if (!(flags & (1u << bit))) continue;
    Add(r, FlagPoints(kind, bit));
    if (bit >= 1 && bit <= 3) (*r)[13 + bit] += 1;
  }
  // A miss clears the run. ATTACK_BASKET's word 12 is left untouched here. The run has to be
  // updated before the bonus lookup below, so that the present make counts towards it.
  if (kind != CHALLENGE_KIND_ATTACK_BASKET) (*r)[12] = made ? (*r)[12] + 1 : 0;
  Add(r, GameType_GetChallengeCountBonus(kind, (*r)[12]));
  if (applied) EventLine(event, points);
  for (int32_t bit = 0; bit < 6; ++bit) {
    const int32_t p = FlagPoints(kind, bit);
    // Flag lines are the ones queued with category 2; the other lines of this code keep category
    // 0.
    if ((flags & (1u << bit)) && p > 0) Queue(2, kFlagTexts[bit], static_cast<int32_t>(kGood), p, 0, 0, 1, 2);
  }
  StreakLine(kind, (*r)[12]);
}

// The end-bonus rows {count: points} of STEAL and POST_DEFENSE.
int32_t EndRow(int32_t kind, int32_t count, int32_t* points) {
  // A lower count pays more: STEAL gives 500 for 0 and 50 for 3. A count past the row returns 0
  // and leaves *points unwritten, so the caller must test the result first.
  static constexpr int32_t kSteal[4] = {500, 200, 100, 50};
  static constexpr int32_t kPost[3] = {300, 200, 100};
  if (count < 0) return 0;
  if (kind == CHALLENGE_KIND_STEAL && count <= 3) return *points = kSteal[count], 1;
  if (kind == CHALLENGE_KIND_POST_DEFENSE && count <= 2) return *points = kPost[count], 1;
  return 0;
}

// Attempts of stages 0..stage in the kind's list (the whole list for a
// stage past its end).
int32_t CumulativeAttempts(int32_t kind, int32_t stage) {
  // With a list of 5, 5, -1 the sum is 5 for stage 0 and 10 for stage 1 or any later stage. A
  // negative stage gives 0.
  int32_t sum = 0;
  const int32_t* list = GameType_GetChallengeAttemptList(kind);
  for (int32_t s = 0; list[s] != -1 && s <= stage; ++s) sum += list[s];
  return sum;
}

int32_t ListLength(int32_t kind) {
  int32_t n = 0;
  for (const int32_t* list = GameType_GetChallengeAttemptList(kind); list[n] != -1;) ++n;
  return n;
}

bool IsStageCounterKind(int32_t kind) {
  return kind == CHALLENGE_KIND_AROUND_THE_WORLD || kind == CHALLENGE_KIND_SIGN_OUT;
}

// For the stage-counter kinds, words 8 to 12 are one counter for each of stages 0 to 4; a larger
// stage sums just those five.
int32_t CounterSum(const ChallengeRecord* r, int32_t stage) {
  int32_t sum = 0;
  for (int32_t s = 0; s <= stage && s <= 4; ++s) sum += (*r)[8 + s];
  return sum;
}

}  // namespace challenge_scoring_local

namespace CSC = challenge_scoring_local;

uint32_t GameType_GetChallengeEventText(int32_t event) {
  return event >= 1 && event <= 28 ? CSC::kEventTexts[event] : 0;
}
uint32_t GameType_GetChallengeGoodColour() { return CSC::kGood; }
uint32_t GameType_GetChallengeBadColour() { return CSC::kBad; }

// Lines are dropped while the challenge stage is 0, though the points of the same award still
// count, since the callers add them to the record separately.
void GameType_AddChallengeResultLine(ChallengeResultList* list, const ChallengeResultLine& line, int32_t tone,
                                     int32_t category) {
  if (!list || GameType_GetChallengeStage() == 0) return;
  // The oldest line makes room before the append; without this the write below would run past the
  // array.
  if (list->count >= CHALLENGE_RESULT_LINES) GameType_RemoveChallengeResult(list, 0);
  list->entries[list->count++] = ChallengeResultEntry{line, tone, category};
}
int32_t GameType_GetChallengeResultCount(const ChallengeResultList* list) { return list ? list->count : 0; }
// The pointer goes straight into the list, and a removal shifts entries beneath it, so use it
// before the list changes.
const ChallengeResultEntry* GameType_GetChallengeResultEntry(const ChallengeResultList* list, int32_t index) {
  return list && index >= 0 && index < list->count ? &list->entries[index] : nullptr;
}
// An index outside the list gives 0, the same as a line without a category.
int32_t GameType_GetChallengeResultCategory(const ChallengeResultList* list, int32_t index) {
  const ChallengeResultEntry* e = GameType_GetChallengeResultEntry(list, index);
  return e ? e->category : 0;
}
// Later lines move down one place to keep their order, so a loop that removes several should run
// from the end or stay on the same index after a removal.
void GameType_RemoveChallengeResult(ChallengeResultList* list, int32_t index) {
  if (!list || index < 0 || index >= list->count) return;
  for (int32_t i = index; i + 1 < list->count; ++i) list->entries[i] = list->entries[i + 1];
  --list->count;
}
void GameType_ClearChallengeResults(ChallengeResultList* list) {
  if (list) list->count = 0;
}

// The shot kinds go to ScoreShot and return. The remaining kinds take their points here and keep
// counters of their own, which GameType_GetChallengeAttemptsUsed reads back.
void GameType_ScoreChallengeEvent(ChallengeRecord* r, int32_t event, uint32_t flags) {
  if (!CSC::Live(r)) return;
  const int32_t kind = CSC::Kind(r);
  switch (kind) {
    case CHALLENGE_KIND_INVALID:
    case CHALLENGE_KIND_LINE_COURSE: return;
    case CHALLENGE_KIND_FREE_THROW:
    case CHALLENGE_KIND_SHOOTING:
    case CHALLENGE_KIND_ATTACK_BASKET:
    case CHALLENGE_KIND_POST_OFFENSE:
    case CHALLENGE_KIND_CHALLENGE_SHOT:
    case CHALLENGE_KIND_POST_DEFENSE:
    case CHALLENGE_KIND_KNOCKOUT:
    case CHALLENGE_KIND_FASTBREAK:
    case CHALLENGE_KIND_SCREEN_AND_ROLL:
    case CHALLENGE_KIND_TWO_MAN_REBOUND_POST: CSC::ScoreShot(r, kind, event, flags); return;
    default: break;
  }
  // Keeps an unknown kind away from the points lookup and the counters.
  if (!GameType_IsChallengeKind(kind)) return;
  int32_t applied = 0;
  const int32_t points = GameType_GetChallengeEventPoints(kind, event, flags, &applied);
  CSC::Add(r, points);
  switch (kind) {
    // Word 8 counts attempts, word 9 the run of event 10 and word 10 the events 21 and 22, which
    // lower the end bonus. Any event other than 10 breaks the run.
    case CHALLENGE_KIND_STEAL:
      (*r)[8] += 1;
      if (event == 10) {
        (*r)[9] += 1;
      } else {
        if (event == 21 || event == 22) (*r)[10] += 1;
        (*r)[9] = 0;
      }
      CSC::Add(r, GameType_GetChallengeCountBonus(kind, (*r)[9]));
      break;
    case CHALLENGE_KIND_DENY_POSITION: (*r)[12] += 1; break;
    // This kind counts attempts in word 10 because words 8 and 9 hold its two float sums.
    case CHALLENGE_KIND_FULL_COURT_PRESSURE: (*r)[10] += 1; break;
    case CHALLENGE_KIND_GRAB_REBOUND:
      (*r)[8] += 1;
      // Word 8 rises for every event, words 9 and 10 only for the listed ones, so the two need not
      // add up to word 8.
      if (event == 12 || event == 13) (*r)[9] += 1;
      if (event == 15 || event == 16) (*r)[10] += 1;
      break;
    case CHALLENGE_KIND_DEFENSE:
      (*r)[8] += 1;
      if (event == 19) (*r)[9] += 1;
      if (event == 20) (*r)[10] += 1;
      break;
    default: break;
  }
  if (applied) CSC::EventLine(event, points);
  if (kind == CHALLENGE_KIND_STEAL) CSC::StreakLine(kind, (*r)[9]);
}

// The flags choose a text and don't alter the points. The line is queued even when the key is
// worth 0.
void GameType_AwardChallengeBonus(ChallengeRecord* r, int32_t key, uint32_t flags) {
  if (!CSC::Live(r)) return;
  const int32_t points = GameType_GetChallengeKeyedBonus(CSC::Kind(r), key);
  CSC::Add(r, points);
  uint32_t flag_text = 0;
  // Flag 1 wins over flag 2, and flag 4 counts only beside one of them: flags 7 give entry 0,
  // flags 6 entry 1, flags 4 alone no text.
  if ((flags & 1) && (flags & 4)) flag_text = CSC::kKeyFlags[0];
  else if ((flags & 2) && (flags & 4)) flag_text = CSC::kKeyFlags[1];
  else if (flags & 1) flag_text = CSC::kKeyFlags[2];
  else if (flags & 2) flag_text = CSC::kKeyFlags[3];
  CSC::Queue(6, CSC::kKeyedTitle, static_cast<int32_t>(GameType_GetChallengeBonusKeyText(key)),
             static_cast<int32_t>(flag_text), static_cast<int32_t>(CSC::Colour(points)), std::abs(points),
             points >= 0 ? 1 : 0);
}

void GameType_AwardChallengeContest(ChallengeRecord* r, int32_t grade) {
  if (!CSC::Live(r)) return;
  const int32_t points = CSC::ContestPoints(CSC::Kind(r), grade);
  CSC::Add(r, points);
  // Non-zero points also prove that the grade is 1 to 4, which keeps the index into kGradeTexts in
  // range.
  if (points != 0)
    CSC::Queue(3, CSC::kContestTitle, static_cast<int32_t>(CSC::kGradeTexts[grade]),
               static_cast<int32_t>(CSC::Colour(points)), std::abs(points), 0, points > 0 ? 1 : 0);
}

void GameType_AwardChallengeFlat(ChallengeRecord* r, int32_t award, uint32_t flags) {
  static constexpr int32_t kKinds[6] = {CHALLENGE_KIND_DRIBBLE_COURSE,        CHALLENGE_KIND_FULL_COURT_PRESSURE,
                                        CHALLENGE_KIND_TWO_MAN_REBOUND_POST, CHALLENGE_KIND_TWO_MAN_REBOUND_POST,
                                        CHALLENGE_KIND_SCREEN_AND_ROLL,      CHALLENGE_KIND_SHOOTING};
  static constexpr int32_t kPoints[6] = {150, 150, 50, 25, 100, 25};
  // The range test must stay ahead of the kKinds lookup. An award for a kind other than the
  // running one is ignored.
  if (award < 0 || award > 5 || !CSC::Is(r, kKinds[award])) return;
  int32_t points = kPoints[award];
  if (award == CHALLENGE_FLAT_SCREEN_AND_ROLL && (flags & 1)) points = 50;
  CSC::Add(r, points);
  CSC::Queue(2, CSC::kFlatTexts[award], static_cast<int32_t>(CSC::kGood), points, 0, 0, 1);
}

void GameType_AwardChallengeContactPoints(ChallengeRecord* r, int32_t points) {
  if (!CSC::Live(r) || points == 0) return;
  CSC::Add(r, points);
  CSC::Queue(2, 0xc9af8d67u, static_cast<int32_t>(CSC::kGood), points, 0, 0, 1);
}

// Pays one point for each full tenth of a second: 12.34 s gives 123. Less than a tenth adds
// nothing and shows no line, and non-finite times are refused because their conversion to an
// integer is undefined.
void GameType_AwardDribbleTime(ChallengeRecord* r, float seconds) {
  if (!CSC::Is(r, CHALLENGE_KIND_DRIBBLE_COURSE) || !std::isfinite(seconds)) return;
  const int32_t points = seconds > 0.0f ? static_cast<int32_t>(std::floor(seconds * 10.0f)) : 0;
  CSC::Add(r, points);
  if (points >= 1)
    CSC::Queue(3, CSC::kTimeTitle, static_cast<int32_t>(CSC::kTimeText), static_cast<int32_t>(CSC::kGood), points, 0,
               1);
}

// The stage's counter climbs to 3 and stays there, paying 50, 100 and 200, then 200 for each
// further award. The same counters are the attempts used for these kinds, so an award past the
// third uses up no attempt.
void GameType_AwardStageCounter(ChallengeRecord* r, int32_t stage) {
  if (!CSC::Live(r) || !CSC::IsStageCounterKind(CSC::Kind(r)) || stage < 0 || stage > 4) return;
  static constexpr int32_t kPoints[4] = {0, 50, 100, 200};
  int32_t& count = (*r)[8 + stage];
  if (count < 3) ++count;
  const int32_t points = kPoints[count];
  CSC::Add(r, points);
  CSC::Queue(4, CSC::kStageCounter, count, static_cast<int32_t>(CSC::kGood), points, 0, 1);
}

// Steps -50, -100, -200 on word 13, which also ends the challenge once it reaches 3
// (GameType_IsChallengeRecordDone). The line shows the amount without its sign, in the bad colour.
void GameType_AwardSignOutPenalty(ChallengeRecord* r) {
  if (!CSC::Is(r, CHALLENGE_KIND_SIGN_OUT)) return;
  static constexpr int32_t kPoints[4] = {0, -50, -100, -200};
  int32_t& count = (*r)[13];
  if (count < 3) ++count;
  const int32_t points = kPoints[count];
  CSC::Add(r, points);
  CSC::Queue(4, CSC::kStageCounter, count, static_cast<int32_t>(CSC::kBad), -points, 0, 0);
}

void GameType_AwardDenyValue(ChallengeRecord* r, float value) {
  if (!CSC::Is(r, CHALLENGE_KIND_DENY_POSITION) || !std::isfinite(value) || value < 1.0f) return;
  // Fractions are cut off, so 3.9 pays 60. The cap keeps both the conversion and 20 * n (at most
  // 20,000,000) within 32 bits.
  const int32_t n = value > 1.0e6f ? 1000000 : static_cast<int32_t>(value);
  CSC::Add(r, 20 * n);
  CSC::Queue(1, CSC::kPosition, n, 20 * n, 0, 0, 1);
}

// Word 17 makes this a one-time award and is also what marks KNOCKOUT as done, so it is set even
// for a place that pays nothing.
void GameType_AwardKnockoutPlace(ChallengeRecord* r, int32_t place) {
  if (!CSC::Is(r, CHALLENGE_KIND_KNOCKOUT) || (*r)[17]) return;
  static constexpr int32_t kPoints[6] = {0, 500, 300, 200, 100, 0};
  const int32_t points = place >= 1 && place <= 5 ? kPoints[place] : 0;
  CSC::Add(r, points);
  if (points != 0)
    CSC::Queue(3, CSC::kContestTitle, static_cast<int32_t>(CSC::kPlaceTexts[place]),
               static_cast<int32_t>(CSC::Colour(points)), std::abs(points), 0, points > 0 ? 1 : 0);
  (*r)[17] = 1;
}

// which selects value A (0), value B (1) or their sum (2). With 4 in word 8 and -9 in word 9 the
// results are 4, 3 and 7.
float GameType_GetPressureValue(const ChallengeRecord* r, int32_t which) {
  if (!r || CSC::Kind(r) != CHALLENGE_KIND_FULL_COURT_PRESSURE || which < 0 || which >= 3) return 0.0f;
  const float a = r->Float(8);
  // Value B sums negative amounts: its root is taken of the magnitude.
  const float b = std::sqrt(std::fabs(r->Float(9)));
  return which == 0 ? a : which == 1 ? b : a + b;
}

// The scan stops at the first of four thresholds the value misses, so they must run from easiest
// to hardest. With higher better and 0, 100, 200, 300, a value of 250 is grade 2. Grade 0 also
// comes back when the first threshold is missed.
int32_t GameType_GetChallengeGrade(int32_t kind, float value) {
  const float* t = GameType_GetChallengeGradeRow(kind);
  const bool higher = GameType_IsChallengeHigherBetter(kind) != 0;
  int32_t grade = 0;
  for (int32_t i = 0; i <= 3; ++i) {
    if (!(higher ? value >= t[i] : value <= t[i])) break;
    grade = i;
  }
  return grade;
}

// Each kind is read from the word its scoring raises. SHOOTING reads word 10, the makes, so a
// missed shot uses up no attempt there.
int32_t GameType_GetChallengeAttemptsUsed(const ChallengeRecord* r) {
  if (!r) return 0;
  switch (CSC::Kind(r)) {
    case CHALLENGE_KIND_DRIBBLE_COURSE:
    case CHALLENGE_KIND_SHOOTING:
    case CHALLENGE_KIND_FULL_COURT_PRESSURE: return (*r)[10];
    case CHALLENGE_KIND_GRAB_REBOUND:
    case CHALLENGE_KIND_STEAL:
    case CHALLENGE_KIND_DEFENSE: return (*r)[8];
    case CHALLENGE_KIND_DENY_POSITION: return (*r)[12];
    case CHALLENGE_KIND_AROUND_THE_WORLD:
    case CHALLENGE_KIND_SIGN_OUT: return CSC::CounterSum(r, 4);
    case CHALLENGE_KIND_FREE_THROW:
    case CHALLENGE_KIND_ATTACK_BASKET:
    case CHALLENGE_KIND_POST_OFFENSE:
    case CHALLENGE_KIND_CHALLENGE_SHOT:
    case CHALLENGE_KIND_POST_DEFENSE:
    case CHALLENGE_KIND_KNOCKOUT:
    case CHALLENGE_KIND_FASTBREAK:
    case CHALLENGE_KIND_SCREEN_AND_ROLL:
    case CHALLENGE_KIND_TWO_MAN_REBOUND_POST: return (*r)[11];
    default: return 0;
  }
}

int32_t GameType_GetChallengeTotalAttempts(const ChallengeRecord* r, int32_t* stages) {
  const int32_t kind = r ? CSC::Kind(r) : 0;
  if (stages) *stages = CSC::ListLength(kind);
  // The huge stage lies far past a list's end, so the sum runs to the -1 and takes the whole list.
  return CSC::CumulativeAttempts(kind, 1 << 20);
}

// May go below 0 when more attempts were counted than listed, so callers compare with <= 0. The
// kinds excluded here report 0.
int32_t GameType_GetChallengeAttemptsLeft(const ChallengeRecord* r) {
  if (!r) return 0;
  const int32_t kind = CSC::Kind(r);
  if (kind == 0 || kind == CHALLENGE_KIND_LINE_COURSE || kind == CHALLENGE_KIND_PASSING) return 0;
  return GameType_GetChallengeTotalAttempts(r) - GameType_GetChallengeAttemptsUsed(r);
}

// Attempts still open up to and including the stage, never below 0. With 5 and 5 listed and 7
// used, stage 0 gives 0 and stage 1 gives 3. The stage-counter kinds compare only the counters of
// those stages.
int32_t GameType_GetChallengeAttemptsThrough(const ChallengeRecord* r, int32_t stage) {
  if (!r || stage < 0) return 0;
  const int32_t kind = CSC::Kind(r);
  if (kind == 0 || kind == CHALLENGE_KIND_LINE_COURSE || kind == CHALLENGE_KIND_PASSING) return 0;
  const int32_t used = CSC::IsStageCounterKind(kind) ? CSC::CounterSum(r, stage) : GameType_GetChallengeAttemptsUsed(r);
  const int32_t left = CSC::CumulativeAttempts(kind, stage) - used;
  return left > 0 ? left : 0;
}

// The first stage whose running total exceeds the attempts used: with 5 and 5 listed, 7 used is
// stage 1, and 10 used gives -1 because nothing is left.
int32_t GameType_GetChallengeCurrentStage(const ChallengeRecord* r) {
  if (!r) return -1;
  const int32_t kind = CSC::Kind(r);
  if (kind < 4 || kind >= CHALLENGE_KIND_COUNT) return -1;
  const int32_t n = CSC::ListLength(kind);
  for (int32_t s = 0; s < n; ++s) {
    const int32_t used = CSC::IsStageCounterKind(kind) ? CSC::CounterSum(r, s) : GameType_GetChallengeAttemptsUsed(r);
    if (CSC::CumulativeAttempts(kind, s) > used) return s;
  }
  return -1;
}

// Splits the first open stage into a pair number, capped at 3, and an odd-even part: stage 5 gives
// 2 and 1, stage 8 gives 3 and 0. The outputs stay unwritten when it returns 0.
int32_t GameType_GetChallengeStagePhase(int32_t out_pair[1], int32_t out_odd[1]) {
  const ChallengeRecord* r = GameType_GetDrillRecord();
  const int32_t kind = CSC::Kind(r);
  const int32_t n = kind == CHALLENGE_KIND_ATTACK_BASKET ? 5 : CSC::ListLength(kind);
  for (int32_t s = 0; s < n; ++s) {
    if (GameType_GetChallengeAttemptsThrough(r, s) <= 0) continue;
    if (out_pair) *out_pair = s / 2 < 3 ? s / 2 : 3;
    if (out_odd) *out_odd = s % 2;
    return 1;
  }
  return 0;
}

// Looks at the first three stages only; *out_stage is written just when 1 is returned.
int32_t GameType_GetChallengeOpenStage(int32_t* out_stage) {
  const ChallengeRecord* r = GameType_GetDrillRecord();
  for (int32_t s = 0; s < 3; ++s) {
    if (GameType_GetChallengeAttemptsThrough(r, s) <= 0) continue;
    if (out_stage) *out_stage = s;
    return 1;
  }
  return 0;
}

// Only reports, and doesn't set the done word. PASSING and SHOOTING are not ended by their
// counters, so they stay open until that word is set. SIGN_OUT ends when its attempts run out or
// at the third penalty, whichever comes first.
int32_t GameType_IsChallengeRecordDone(const ChallengeRecord* r) {
  if (!r) return 0;
  if ((*r)[CHALLENGE_WORD_DONE]) return 1;
  switch (CSC::Kind(r)) {
    case CHALLENGE_KIND_LINE_COURSE: return (*r)[8] == 0 && (*r)[10] ? 1 : 0;
    case CHALLENGE_KIND_PASSING:
    case CHALLENGE_KIND_SHOOTING: return 0;
    case CHALLENGE_KIND_KNOCKOUT: return (*r)[17] ? 1 : 0;
    case CHALLENGE_KIND_SIGN_OUT: return GameType_GetChallengeAttemptsLeft(r) <= 0 || (*r)[13] >= 3 ? 1 : 0;
    default: return GameType_GetChallengeAttemptsLeft(r) <= 0 ? 1 : 0;
  }
}

// The done word is set last, and a second call stops at Live, so the end bonus can't be added
// twice. With apply_end_bonus at 0 the record is closed on its present score.
void GameType_FinishChallengeRecord(ChallengeRecord* r, int32_t apply_end_bonus) {
  if (!CSC::Live(r)) return;
  const int32_t kind = CSC::Kind(r);
  if (apply_end_bonus) {
    switch (kind) {
      case CHALLENGE_KIND_FREE_THROW:
        // Without a shot there is no percentage, and the test avoids dividing by zero. 7 makes of
        // 10 give 70.
        if ((*r)[11] > 0) {
          const float percent = 100.0f * static_cast<float>((*r)[10]) / static_cast<float>((*r)[11]);
          CSC::Add(r, GameType_GetChallengeValueBonus(kind, percent));
          CSC::ValueLine(kind, percent);
        }
        break;
      case CHALLENGE_KIND_STEAL:
      case CHALLENGE_KIND_POST_DEFENSE: {
        // Word 10 holds the events 21 and 22 for STEAL and the makes for POST_DEFENSE, so a low
        // count is the good result in both.
        const int32_t count = (*r)[10];
        int32_t points = 0;
        if (!CSC::EndRow(kind, count, &points)) break;
        CSC::Add(r, points);
        const uint32_t* texts = kind == CHALLENGE_KIND_STEAL ? CSC::kStealEnd : CSC::kPostEnd;
        const int32_t tone = points > 0 ? 1 : 0;
        // A count of 0 has a text of its own and needs no number; otherwise entry 2 is the
        // singular for exactly 1 and entry 3 the plural.
        if (count == 0)
          CSC::Queue(2, texts[0], static_cast<int32_t>(CSC::Colour(points)), points, 0, 0, tone);
        else
          CSC::Queue(5, texts[1], count, static_cast<int32_t>(texts[count == 1 ? 2 : 3]),
                     static_cast<int32_t>(CSC::Colour(points)), points, tone);
        break;
      }
      case CHALLENGE_KIND_SHOOTING: {
        const int32_t points = 50 * GameType_SumCourtRegionOwners(GameType_GetCourtRegions());
        CSC::Add(r, points);
        if (points != 0)
          CSC::Queue(2, CSC::kRegionBonus, static_cast<int32_t>(CSC::Colour(points)), std::abs(points), 0, 0,
                     points > 0 ? 1 : 0);
        break;
      }
      case CHALLENGE_KIND_FASTBREAK: {
        // 25 a point of the trainee's team's lead; a deficit gives nothing.
        const GAME_ACTOR* trainee = GameType_GetChallengeRoleActor(kind, 0);
        // Without a trainee the margin is taken as 0 and no bonus follows. A lead of 4 pays 100.
        const int32_t margin = trainee ? Rules_GetScoreMargin(trainee->team) : 0;
        const int32_t points = margin > 0 ? 25 * margin : 0;
        CSC::Add(r, points);
        if (points >= 1) CSC::Queue(2, CSC::kMarginBonus, static_cast<int32_t>(CSC::kGood), points, 0, 0, 1);
        break;
      }
      case CHALLENGE_KIND_FULL_COURT_PRESSURE: {
        // Uses the raw sums, not the root from GameType_GetPressureValue: 12.5 and -3 give 95
        // points, and a negative total gives 0. The cap below keeps the conversion inside 32 bits.
        const float sum = (r->Float(8) + r->Float(9)) * 10.0f;
        const int32_t points = std::isfinite(sum) && sum > 0.0f ? static_cast<int32_t>(std::fmin(sum, 1.0e9f)) : 0;
        CSC::Add(r, points);
        if (points >= 1) CSC::Queue(2, CSC::kPressure, static_cast<int32_t>(CSC::kGood), points, 0, 0, 1);
        break;
      }
      default: break;
    }
  }
  (*r)[CHALLENGE_WORD_DONE] = 1;
}
