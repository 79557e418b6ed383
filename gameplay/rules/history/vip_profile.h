// A user's VIP profile: what the VIP screens read of the user's team history
// (team_history.h), which gameplay fills while the user plays. The profile
// is a copy taken from the history when a screen asks for it, in the
// profile's own order: the games, the guarding time and its on-ball share,
// the defence counter triples, the team event tallies, the record book's
// two lists, the head-to-head teams, the shot records, the possession logs
// and the last game, the shot and finish category groups and the post
// counts. The move lists, the attempt pairs, the four-counter group, the
// counter row, the value pair and the kind-count block have no field in the
// history yet: they read 0 until gameplay keeps them. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/rules/history/team_history.h"

constexpr int32_t VIP_TRIPLES = 12;
constexpr int32_t VIP_ACCUMULATORS = 19;
constexpr int32_t VIP_FIRST_LIST = 12;
constexpr int32_t VIP_SECOND_LIST = 9;
constexpr int32_t VIP_TEAM_ENTRIES = 30;
constexpr int32_t VIP_MOVE_ENTRIES = 10;
constexpr int32_t VIP_PLAY_RECORDS = RULES_SHOT_SPOTS;
constexpr int32_t VIP_LOGS = RULES_BANKS;
constexpr int32_t VIP_LOG_ENTRIES = RULES_BANK_ENTRIES;

// A shot record as the history keeps it, from its third byte.
struct VIP_PLAY_RECORD {
  uint16_t percent_word;  // low byte a percentage
  uint16_t value_word;    // top six bits 1..63 once used; bit 7 a flag
  uint8_t byte;
  uint8_t kind;  // play kind in the low 5 bits
  uint8_t zone;  // shot zone 1..5 in the low 3 bits, 0 none
  uint8_t more;
};

struct VIP_MOVE_ENTRY {
  uint32_t move;  // 0 empty; bits 4..19 the move's index in the move table
  uint8_t count;
  uint8_t more[3];
};

struct VIP_PROFILE {
  int32_t games[2];
  float attempts;   // T: seconds guarding
  float successes;  // of them on the ball
  int32_t triples[VIP_TRIPLES][3];  // total, first kind, second kind
  float acc[VIP_ACCUMULATORS];      // 0 seconds played, 1 the game level, then per-game totals
  uint16_t first_counts[VIP_FIRST_LIST];
  uint16_t second_counts[VIP_SECOND_LIST];
  int32_t team_ids[VIP_TEAM_ENTRIES];  // -1 none
  VIP_MOVE_ENTRY moves_a[VIP_MOVE_ENTRIES];
  VIP_MOVE_ENTRY moves_b[VIP_MOVE_ENTRIES];
  float p, q, r, s;  // two attempt-and-success pairs
  int32_t four_counters[4];
  float five_counters[5];  // off-ball seconds by court slot
  VIP_PLAY_RECORD plays[VIP_PLAY_RECORDS];
  // Per log entry: its flag word and its kind (the first action's), and
  // whether any of its four actions is used.
  struct LOG_ENTRY {
    uint32_t words[4];
    uint8_t actions[RULES_ENTRY_ACTIONS][RULES_ACTION_BYTES];
    uint8_t kind;
    uint8_t used;
  } logs[VIP_LOGS][VIP_LOG_ENTRIES];
  uint16_t counter_row[4];
  float value_pair[2];
  struct KIND_COUNTS {
    int32_t total;
    int32_t pairs[3][2];
    int32_t fifth;
  } kind_counts;
  uint8_t seven_counts[21];      // every third byte counts
  uint8_t groups8[7][8];         // shot categories
  uint8_t groups12[14][12];      // finish categories
  int32_t miss_pair[2];          // (n, m)
  const TEAM_HISTORY_RECORD* history;  // the source, for the record book
};

struct TEAMDATA;
// The roster team whose id the profile's team entry k holds; null for a
// null profile, an entry outside the thirty or an id of -1.
TEAMDATA* VipProfile_GetTeamEntry(const VIP_PROFILE* profile, int32_t k);

// The profile of a history (out cleared first; a null history gives a
// cleared profile with no source).
void VipProfile_ReadHistory(const TEAM_HISTORY_RECORD* history, VIP_PROFILE* out);
int32_t VipProfile_GetGames(const VIP_PROFILE* profile);  // the two counters' sum
int32_t VipProfile_IsRecordUsed(const VIP_PLAY_RECORD& record);
int32_t VipProfile_CountUsedRecords(const VIP_PROFILE* profile);

// What the profile asks of the rules: the play-record tests (5, 6, 7, 8
// and 10 are read here). With none no record passes a test.
struct VIP_PROFILE_SERVICES {
  int32_t (*Rules_TestPlayRecord)(const VIP_PROFILE* profile, const VIP_PLAY_RECORD* record, int32_t t) = nullptr;
};
void VipProfile_SetServices(const VIP_PROFILE_SERVICES* services);  // null: none
const VIP_PROFILE_SERVICES& VipProfile_GetServices();
// Whether a used play record passes test t.
int32_t VipProfile_TestPlayRecord(const VIP_PROFILE* profile, const VIP_PLAY_RECORD* record, int32_t t);
// The used records that test t marks over the used records (1 when none).
float VipProfile_GetRecordTestShare(const VIP_PROFILE* profile, int32_t t);
// Over the log entries whose flag word has bit 0, 1 or 2: the mean of the
// sums their bits select (0 when none).
float VipProfile_GetLogColumnMean(const VIP_PROFILE* profile);

// The analytics of the scouting report; each answers 0 for a null profile.
// G below is the game count taken as 1 when not above 0.
void VipProfile_GetTripleShares(const VIP_PROFILE* profile, float* second_share, float* first_share);
float VipProfile_GetCounterPerGame(const VIP_PROFILE* profile, int32_t k);
float VipProfile_GetValueAPerGame(const VIP_PROFILE* profile);
float VipProfile_GetValueBPerGame(const VIP_PROFILE* profile);
float VipProfile_GetSevenCountPerGame(const VIP_PROFILE* profile);
float VipProfile_GetGroupSuccessShare(const VIP_PROFILE* profile);
void VipProfile_GetGroupKindShares(const VIP_PROFILE* profile, float* first, float x, float* second);
float VipProfile_GetMissShare(const VIP_PROFILE* profile);
void VipProfile_GetKindCountShares(const VIP_PROFILE* profile, int32_t kind, float* value, float* second, float* first);
// Flagged sub-records over the log entries with a counted one (filter -1:
// any kind), at most 1.
float VipProfile_GetLogFlagShare(int32_t filter, const VIP_PROFILE* profile);
float VipProfile_GetLogFlagShareAll(const VIP_PROFILE* profile);
// Move list A's use counts, split by whether the move's flag byte has bit 2
// (flags(move index) answers it; null: none flagged), each over G.
void VipProfile_GetMoveFlagRates(const VIP_PROFILE* profile, int32_t (*flags)(uint32_t move_index), float* flagged,
                                 float* other);
