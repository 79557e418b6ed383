// The draft prospect vocabulary: (pipe, cell holding the prospect's
// address, format): his player, the franchise's texts and news about him,
// the days until his date, his scout, whether he is scouted, his class, his
// value to the user's team and the draft slots that hold him. What only
// the franchise season knows comes through the queries below (unset: the
// forms that need them write their no-answer text or nothing). A null
// prospect, an empty format or an unlisted name writes nothing. Main
// thread only.
#pragma once
#include <cstdint>

#include "engine/localize/localize.h"

struct COACHDATA;
struct PLAYERDATA;
struct TEAMDATA;

struct GAMETEXT_PROSPECT {
  uint16_t player;  // roster player index, 0xFFFF none
  uint16_t word;    // bits 0-2: class 0..4
};

struct GAMETEXT_PROSPECT_QUERIES {
  // The franchise's texts about the prospect, n 0..2; 0 none.
  uint32_t (*Franchise_GetProspectTextA)(const GAMETEXT_PROSPECT* prospect, int32_t n) = nullptr;
  uint32_t (*Franchise_GetProspectTextB)(const GAMETEXT_PROSPECT* prospect, int32_t n) = nullptr;
  // The LEAGUE_DATE kept with the prospect, 0 for none.
  uint32_t (*Franchise_GetProspectDate)(const GAMETEXT_PROSPECT* prospect) = nullptr;
  // The user team's scout on him; null none.
  const COACHDATA* (*Franchise_GetProspectScout)(const GAMETEXT_PROSPECT* prospect) = nullptr;
  int32_t (*Franchise_IsProspectScouted)(const GAMETEXT_PROSPECT* prospect) = nullptr;
  int32_t (*Franchise_GetProspectTeamValue)(const GAMETEXT_PROSPECT* prospect, const TEAMDATA* team) = nullptr;
  // A team's news entries of a kind: their count and the n-th; the player
  // an entry's first item names.
  int32_t (*Franchise_CountTeamItems)(const TEAMDATA* team, int32_t kind) = nullptr;
  const void* (*Franchise_GetTeamItem)(const TEAMDATA* team, int32_t kind, int32_t n) = nullptr;
  const PLAYERDATA* (*item_player)(const void* item) = nullptr;
  // The news entry vocabulary: (pipe, cell holding the entry, rest).
  void (*expand_news_entry)(KZSTRINGBUFFER* pipe, const void* const* item, const char16_t** cursor) = nullptr;
};
// Null removes them.
void GameText_SetProspectQueries(const GAMETEXT_PROSPECT_QUERIES* queries);
const GAMETEXT_PROSPECT_QUERIES* GameText_GetProspectQueries();

// Among the user team's news entries of kind 4 that name the prospect's
// player, the c-th (from 0); null when none is, or he has no player.
const void* GameText_FindProspectItem(const GAMETEXT_PROSPECT* prospect, int32_t c);
void GameText_ExpandProspectToken(KZSTRINGBUFFER* pipe, const GAMETEXT_PROSPECT* const* cell, const char16_t* format);
