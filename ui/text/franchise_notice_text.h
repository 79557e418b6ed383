// The online franchise's notices: 36 kinds, each written in three forms
// with the teams, players, members, trades and staff its three values
// name. No state; main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

class KZSTRINGBUFFER;
struct TEAMDATA;

struct FRANCHISE_NOTICE {
  uint8_t head[16];
  uint64_t v1, v2, v3;  // +16, +24, +32
  uint32_t kind_word;   // +40: bits 0-5 the kind
};
static_assert(offsetof(FRANCHISE_NOTICE, kind_word) == 40, "franchise notice layout");

constexpr int32_t GAMETEXT_TRADE_ITEMS = 12;
// A trade record: its two teams' league slots, then its items, each
// beginning with two league slots.
struct GAMETEXT_TRADE_RECORD {
  uint8_t first_slot, second_slot;
  uint8_t reserved[6];
  uint8_t items[GAMETEXT_TRADE_ITEMS][8];  // +8
};

// What the notices ask of the online services and the franchise above
// this area; a null entry answers none.
struct GAMETEXT_NOTICE_SERVICES {
  TEAMDATA* (*Online_GetMemberTeam)(uint64_t member_id);
  uint32_t (*Franchise_GetNoticeTextKey)(int32_t index);
  const GAMETEXT_TRADE_RECORD* (*Franchise_GetTradeRecord)(int32_t index);
  int32_t (*Franchise_IsTradeItemInUse)(const uint8_t* item);
  TEAMDATA* (*Online_GetFranchiseTeam)();
};
void GameText_SetNoticeServices(const GAMETEXT_NOTICE_SERVICES* services);
const GAMETEXT_NOTICE_SERVICES* GameText_GetNoticeServices();

// The first team other than the record's first that an in-use item names;
// null when none does.
TEAMDATA* Franchise_GetTradePartnerTeam(const GAMETEXT_TRADE_RECORD* record);
// Value: cell of a FRANCHISE_NOTICE; the next name is the form.
// Kinds 36..63 and unlisted forms write nothing.
void GameText_ExpandFranchiseNoticeToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
