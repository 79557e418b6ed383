// The constant tables of the twenty drill-challenge kinds: names, drill
// options, the result's direction, the attempt and challenge clocks, the
// countdown flags, grade thresholds, attempt lists, casts, the event-point,
// count-bonus, value-bonus and keyed-bonus rows, and the drill-option
// descriptors with their start formations. Every table is indexed by kind
// 0..20; kind 0 has an empty entry everywhere and is never played. Lengths
// are court centimetres for a side attacking towards +z.
#pragma once
#include <cstdint>

enum ChallengeKind : int32_t {
  CHALLENGE_KIND_INVALID = 0,
  CHALLENGE_KIND_LINE_COURSE = 1,
  CHALLENGE_KIND_DRIBBLE_COURSE = 2,
  CHALLENGE_KIND_PASSING = 3,
  CHALLENGE_KIND_FREE_THROW = 4,
  CHALLENGE_KIND_SHOOTING = 5,
  CHALLENGE_KIND_ATTACK_BASKET = 6,
  CHALLENGE_KIND_POST_OFFENSE = 7,
  CHALLENGE_KIND_GRAB_REBOUND = 8,
  CHALLENGE_KIND_STEAL = 9,
  CHALLENGE_KIND_CHALLENGE_SHOT = 10,
  CHALLENGE_KIND_DENY_POSITION = 11,
  CHALLENGE_KIND_POST_DEFENSE = 12,
  CHALLENGE_KIND_DEFENSE = 13,
  CHALLENGE_KIND_KNOCKOUT = 14,
  CHALLENGE_KIND_FASTBREAK = 15,
  CHALLENGE_KIND_SCREEN_AND_ROLL = 16,
  CHALLENGE_KIND_AROUND_THE_WORLD = 17,
  CHALLENGE_KIND_SIGN_OUT = 18,
  CHALLENGE_KIND_FULL_COURT_PRESSURE = 19,
  CHALLENGE_KIND_TWO_MAN_REBOUND_POST = 20,
};
constexpr int32_t CHALLENGE_KIND_COUNT = 21;

// 1 for kinds 0..20.
inline bool GameType_IsChallengeKind(int32_t kind) { return kind >= 0 && kind < CHALLENGE_KIND_COUNT; }

// Per-kind columns; a kind outside 0..20 reads kind 0's entry.
const char16_t* GameType_GetChallengeKindName(int32_t kind);
int32_t GameType_GetChallengeKindOption(int32_t kind);
// 1 when a higher result is better (every kind but LINE_COURSE).
int32_t GameType_IsChallengeHigherBetter(int32_t kind);
float GameType_GetChallengeAttemptClock(int32_t kind);    // seconds, -1 none
float GameType_GetChallengeClock(int32_t kind);           // seconds, -1 none
int32_t GameType_HasChallengeCountdown(int32_t kind);
// Column 0 the sentinel every value passes, then grades 1..3.
const float* GameType_GetChallengeGradeRow(int32_t kind);
// The attempts of each stage, ended by -1; an empty list for no limit.
const int32_t* GameType_GetChallengeAttemptList(int32_t kind);
// The scorebug's clock flag and the front end's two-man flag.
int32_t GameType_DoesChallengeShowClock(int32_t kind);
int32_t GameType_IsChallengeTwoManKind(int32_t kind);
// The names of the medals' textures of grades 1..3 (bronze, silver, gold)
// and a grade's name hash (0 outside 1..3).
constexpr const char* CHALLENGE_MEDAL_TEXTURES[3] = {"drill_medal_bronze", "drill_medal_silver", "drill_medal_gold"};
uint32_t GameType_GetChallengeMedalTexture(int32_t grade);

// One participant slot of a kind's cast; lists end with word -1.
constexpr int32_t CHALLENGE_CAST_TRAINEE_SIDE = 1;
constexpr int32_t CHALLENGE_CAST_OTHER_SIDE = 2;
constexpr int32_t CHALLENGE_CAST_TRAINEE = 4;
constexpr int32_t CHALLENGE_CAST_VERSUS = 8;
struct ChallengeCastEntry {
  int32_t word;  // 0; -1 ends the list
  int32_t position;
  int32_t flags;
};
const ChallengeCastEntry* GameType_GetChallengeCast(int32_t kind);
// One more than the side-1 entries before the trainee's; 1 without one.
int32_t GameType_GetChallengeTraineeSlot(int32_t kind);

struct ChallengeEventPointsRow {
  int32_t event;  // 0 ends the list
  int32_t points;
  uint32_t mask;
};
struct ChallengeCountBonusRow {
  int32_t count;  // -1 ends the list
  int32_t points;
};
struct ChallengeValueBonusRow {
  float value;  // -1 ends the list
  int32_t points;
};
struct ChallengeBonusRow {
  int32_t key;  // 0 ends the list
  int32_t points;
};
const ChallengeEventPointsRow* GameType_GetChallengeEventRows(int32_t kind);
const ChallengeCountBonusRow* GameType_GetChallengeCountRows(int32_t kind);
const ChallengeValueBonusRow* GameType_GetChallengeValueRows(int32_t kind);
const ChallengeBonusRow* GameType_GetChallengeBonusRows(int32_t kind);
// The text id of a bonus key 0..10; 0 for key 0 and keys outside.
uint32_t GameType_GetChallengeBonusKeyText(int32_t key);

// The row lookups. Event points: the first row of the event whose mask is
// 0, or shares a bit with the flags, or any row when no flags are passed;
// 0 without one (applied reports whether a row applied).
int32_t GameType_GetChallengeEventPoints(int32_t kind, int32_t event, uint32_t flags, int32_t* applied = nullptr);
// The points of the last row whose count (value) does not exceed the
// argument; 0 below the first row.
int32_t GameType_GetChallengeCountBonus(int32_t kind, int32_t count);
int32_t GameType_GetChallengeValueBonus(int32_t kind, float value);
int32_t GameType_GetChallengeKeyedBonus(int32_t kind, int32_t key);

// A start formation: sets of positions (x, height, z, 1), one picked at
// random per attempt.
struct DrillFormationTable {
  int32_t positions_per_set;
  int32_t set_count;
  int32_t reserved[2];
  const float (*positions)[4];  // set_count × positions_per_set entries
};

using DRILL_OPTION_INSTALLER = void (*)();
struct DrillOptionDescriptor {
  int32_t size_code;  // players per side minus one
  int32_t user_defends;
  int32_t pass_flag_a;
  int32_t offence_count;
  int32_t defence_count;
  int32_t pass_flag_b;
  DRILL_OPTION_INSTALLER installer;  // the kind's hooks; null until built
  const DrillFormationTable* offence;  // null: a hook supplies it
  const DrillFormationTable* defence;
  int32_t side_counts[2];
  uint32_t flag_words[2];
};
// The descriptor of a challenge kind (1..20); null for kind 0 and others.
const DrillOptionDescriptor* GameType_GetChallengeDescriptor(int32_t kind);
// The descriptor of a drill option id when a challenge kind starts it.
const DrillOptionDescriptor* GameType_GetChallengeOptionDescriptor(int32_t option);
