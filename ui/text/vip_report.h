// The VIP scouting report of the VIP context's profile (vip_context.h):
// sentences of two categories chosen at random by rules over the profile's
// statistics, the statistic argument writer of the VIP texts, the record
// list items, the last game's summary with its shot chart and their token
// writers. The report draws from the engine's global random generator.
// Main thread only.
#pragma once
#include <cstdint>

#include "engine/localize/localize.h"

struct USER_SLOT;
struct VIP_PROFILE;

constexpr uint32_t VIP_TEXT_TOO_FEW_GAMES = 0x1452622Bu;
constexpr int32_t VIP_REPORT_KINDS = 18;
constexpr int32_t VIP_SHOTS = 70;

// Builds the category's report (0 or 1); the count.
int32_t GameText_BuildVipReport(int32_t category);
void GameText_BuildVipReport0();
void GameText_BuildVipReport1();
int32_t GameText_GetVipReportCount0();
int32_t GameText_GetVipReportCount1();
uint32_t GameText_GetVipReportSentence0(int32_t i);
uint32_t GameText_GetVipReportSentence1(int32_t i);
// The category's kinds (0..6 or 7..17) available at report level L.
int32_t GameText_CountVipReportKinds(int32_t category, int32_t level);
int32_t GameText_GetVipReportKindLevel(int32_t kind);

struct VIP_REPORT_PICK {
  int32_t category;
  int32_t level;
  int32_t order;  // the kind counted from the category's first
  USER_SLOT* slot;
  const VIP_PROFILE* profile;
};
// One sentence of the kind, by its rule and a draw.
uint32_t GameText_PickVipSentence(const VIP_REPORT_PICK& pick);
int32_t GameText_IsWithin(float a, float b, float c);  // |a - b| <= |c|

// Value: const int32_t* const* (the statistic index). The first name picks
// the name, an item, the value in the statistic's display form, or one of
// the summary's fixed statistics for the rest of the format.
void GameText_WriteVipStat(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);

struct VIP_ITEM_RECORD {
  int32_t level;
  int32_t kind;
  uint32_t date;  // LEAGUE_DATE
  const char16_t* long_text;  // the second list's only
  int32_t number;
  int32_t position;
  int32_t value;
  const char16_t* main_text;
  const char16_t* first_text;
};
// The item of statistic 22..42; null outside, without a context or for an
// entry whose shown text is empty. One record, overwritten by each call.
const VIP_ITEM_RECORD* GameText_GetVipItem(int32_t stat);
// Value: const VIP_ITEM_RECORD* const*.
void GameText_ExpandVipItemToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);

struct VIP_SHOT {
  int32_t made;
  int32_t x;  // feet across the court
  int32_t y;  // feet from the baseline
};
VIP_SHOT GameText_DecodeVipShot(uint32_t word);

struct VIP_SCOUTING_TEAM {
  const char16_t* name;
  int32_t periods[5];  // four quarters, the overtime
  const char16_t* leader_names[3];
  uint32_t leader_values[3];
};
struct VIP_SCOUTING_RECORD {
  int32_t side;  // 1: block B is the user's
  const char16_t* opponent;
  int32_t kind;
  int32_t level;
  int32_t overtime;
  uint32_t pairs[2][2];  // made, attempted
  int32_t shot_count;
  VIP_SHOT shots[VIP_SHOTS];
  VIP_SCOUTING_TEAM teams[2];  // home, away
};
// The last game of the profile; null without a context or with no games.
const VIP_SCOUTING_RECORD* GameText_GetVipScoutingRecord();
// A copy of shot k; null for a null record or k outside the shots.
const VIP_SHOT* GameText_GetVipShot(const VIP_SCOUTING_RECORD* record, int32_t k);
// Value: const VIP_SCOUTING_RECORD* const*.
void GameText_ExpandVipGameToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);

// A handler bound to no table: it writes its statistic through
// GameText_WriteVipStat.
class VIP_SCOUTING_STAT_PARAMETER_HANDLER final : public KZLOCALIZE_PARAMETER_HANDLER {
 public:
  static constexpr uint32_t kNamespace = 0x53D02F04u;
  VIP_SCOUTING_STAT_PARAMETER_HANDLER() : KZLOCALIZE_PARAMETER_HANDLER(kNamespace) {}
  intptr_t Expand(KZLOCALIZE_PARAMETER_HANDLER* head, KZSTRINGBUFFER* pipe, const char16_t** cursor) override;
  int32_t stat = 0;
};
VIP_SCOUTING_STAT_PARAMETER_HANDLER& GameText_GetVipScoutingStatHandler();
