// The online franchise screens' texts: the franchise's name and number, the
// user's franchise team and its owner's status, the count of user teams, the
// league date, the notice of the moment and countdowns to the franchise's
// deadlines. The handler writes only while an online franchise is loaded;
// the franchise mode links it while one is. What it reads of the online
// service and the franchise comes through GAMETEXT_ONLINE_FRANCHISE_SERVICES;
// an unset entry answers none (0, null). Main thread only.
#pragma once
#include <cstdint>

#include "ui/text/game_text_parameters.h"

struct TEAMDATA;

constexpr uint32_t GAMETEXT_ONLINE_FRANCHISE_NAMESPACE = 0x0ECC4B93u;

struct GAMETEXT_ONLINE_FRANCHISE_SERVICES {
  const char16_t* (*Online_GetFranchiseName)() = nullptr;
  int32_t (*franchise_id)() = nullptr;
  TEAMDATA* (*Online_GetFranchiseTeam)() = nullptr;  // the user's
  uint64_t (*Online_GetTeamOwnerId)(const TEAMDATA* team) = nullptr;
  int32_t (*Online_GetMemberStatus)(uint64_t member_id) = nullptr;
  int32_t (*Online_IsFranchiseCountPositive)() = nullptr;
  int64_t (*Online_GetPhaseTenSeconds)() = nullptr;
  // The calendar's marked date (a LEAGUE_DATE) and its time value.
  uint32_t (*Calendar_GetMarkedDate)() = nullptr;
  int64_t (*Calendar_GetTimeValue)() = nullptr;
  // The current notice (a FRANCHISE_NOTICE); null none.
  const void* (*Franchise_GetCurrentNotice)() = nullptr;
};
void GameText_SetOnlineFranchiseServices(const GAMETEXT_ONLINE_FRANCHISE_SERVICES* services);  // null removes them
const GAMETEXT_ONLINE_FRANCHISE_SERVICES* GameText_GetOnlineFranchiseServices();

class ONLINEFRANCHISETEXT_PARAMETER_HANDLER final : public GAMETEXT_COUNTED_PARAMETER_HANDLER {
 public:
  ONLINEFRANCHISETEXT_PARAMETER_HANDLER() : GAMETEXT_COUNTED_PARAMETER_HANDLER(GAMETEXT_ONLINE_FRANCHISE_NAMESPACE) {}
  intptr_t Expand(KZLOCALIZE_PARAMETER_HANDLER* head, KZSTRINGBUFFER* pipe, const char16_t** cursor) override;
};
ONLINEFRANCHISETEXT_PARAMETER_HANDLER* GameText_GetOnlineFranchiseTextHandler();
