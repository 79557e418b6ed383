// The VIP context: the user slot whose profile the VIP texts read, the
// grades of the two split values and the summary of the profile that the
// slot keeps for the loading screens.
//
// A slot's VIP profile is read from its extension block, which gameplay
// fills as the user's team history (gameplay/rules/history/vip_profile.h):
// its two game counters are the record book's wins and losses. Setting the
// context reads the profile; the statistics are vip_stats.h. The report
// sentences and the statistic writer are vip_report.h; the VIP screen's
// cache, the moves and the play style come through GAMETEXT_VIP_SERVICES.
// Main thread only.
#pragma once
#include <cstdint>


struct USER_SLOT;
struct TEAM_HISTORY_RECORD;
struct VIP_PROFILE;

constexpr uint32_t VIP_TEXT_NONE = 0xC1518516u;
constexpr uint32_t VIP_TEXT_NO_SENTENCE = 0x3B809A96u;
constexpr int32_t VIP_REPORT_SENTENCES = 8;
constexpr int32_t VIP_STAT_COUNT = 94;

struct GAMETEXT_VIP_SERVICES {
  // The name text of a move word (0 none).
  uint32_t (*Moves_GetMoveNameText)(uint32_t move);
  // Statistic i as the VIP screen cached it when it last opened.
  float (*FrontEnd_GetVipCachedStat)(int32_t i);
  // The flag byte of the move record of a move index.
  int32_t (*Moves_GetMoveRecordFlags)(uint32_t move_index);
  // The play-style text of a profile.
  uint32_t (*VipProfile_GetPlayStyleText)(const VIP_PROFILE* profile);
};
void GameText_SetVipServices(const GAMETEXT_VIP_SERVICES* services);  // null: none
const GAMETEXT_VIP_SERVICES& GameText_GetVipServices();

// The slot's profile (its extension), null for none or a slot without one.
TEAM_HISTORY_RECORD* GameText_GetSlotVipProfile(const USER_SLOT* slot);
// The profile's two game counters (0 for none).
int32_t VipProfile_GetGamesA(const TEAM_HISTORY_RECORD* profile);
int32_t VipProfile_GetGamesB(const TEAM_HISTORY_RECORD* profile);

// The team entry k of the slot's profile; null for a slot outside the
// current table or one without a profile.
struct TEAMDATA;
TEAMDATA* VelkoMenu_GetSlotVipTeam(const USER_SLOT* slot, int32_t k);

void GameText_SetVipContext(USER_SLOT* slot);  // null clears it
USER_SLOT* GameText_GetVipUserSlot();
VIP_PROFILE* GameText_GetVipProfile();  // null without a context
int32_t GameText_GetVipGamesA();
int32_t GameText_GetVipGamesB();

// Grade texts of a value, from the highest threshold it reaches.
uint32_t GameText_GradeVipStatD(float value);
uint32_t GameText_GradeVipStatE(float value);

// The summary block inside the slot's match record: three category-1 and
// three category-0 sentences from the context's reports, then statistics
// 91, 92, 93, 51, 48, 49, 50 and 73 from the VIP screen's cache.
void GameText_StoreVipSummary(USER_SLOT* slot);
