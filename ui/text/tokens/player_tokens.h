// The player vocabulary: (pipe, cell holding the player record's address,
// rest of the token): the labelled fields and their captions, signature
// styles, numbers, grades, shoe options, the nickname, height and weight,
// and the tokens handed on: name, team, position and stat placeholders. A
// null record or rest, or an unlisted name, writes nothing. Main thread
// only.
#pragma once
#include <cstdint>

#include "engine/hash/name_hash.h"
#include "engine/localize/localize.h"

struct PLAYERDATA;

void GameText_ExpandPlayerToken(KZSTRINGBUFFER* pipe, const PLAYERDATA* const* player, const char16_t** cursor);
// A season-record player's tokens are the player vocabulary's.
void GameText_ExpandSeasonPlayerToken(KZSTRINGBUFFER* pipe, const PLAYERDATA* const* player, const char16_t** cursor);
// The same as an argument writer: value is the address of a player pointer,
// the field's format the player token.
void GameText_WritePlayerArgument(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);

// The player's person name through the name writer's forms.
void GameText_ExpandPlayerNameToken(KZSTRINGBUFFER* pipe, const PLAYERDATA* const* player, const char16_t** cursor);
// The player's team (his in-match team while a match has him) as a team token.
void GameText_ExpandPlayerTeamToken(const PLAYERDATA* const* player, KZSTRINGBUFFER* pipe, const char16_t** cursor);
// His primary position (5, none, for an empty cell) through the position forms.
void GameText_ExpandPlayerPositionToken(const PLAYERDATA* const* player, KZSTRINGBUFFER* pipe, const char16_t** cursor);
// A name record (the roster's {wide text, id, localized text hash}), by the
// address of its pointer, for the name option: the localized text when
// set, else the stored one.
void GameText_ExpandNameRecordToken(KZSTRINGBUFFER* pipe, const void* const* record, const char16_t** cursor);

// What the player texts ask of the create-player screens and the running
// match, handed down by the shell; unset, the career player has no place in
// the lineup and no player has match options.
struct GAMETEXT_PLAYER_QUERIES {
  // The career player's place in his team's lineup, -1 none.
  int32_t (*PlayerCreate_GetCareerLineupIndex)() = nullptr;
  // The running match's option words of the player (those of his record's
  // side and slot); null when the match has no record of him.
  const int32_t* (*match_options)(const PLAYERDATA* player) = nullptr;
  // The points the player scored since the court evaluation's marks A and
  // B.
  int32_t (*CourtEval_GetPointsSinceMarkA)(const PLAYERDATA* player) = nullptr;
  int32_t (*CourtEval_GetPointsSinceMarkB)(const PLAYERDATA* player) = nullptr;
  // The shoe editors: the brand and model of his shoe (0 when none), their
  // texts (a custom model also gives its custom-shoe record), the custom
  // shoes of list 0 (A) and 1 (B) and a record's 12-bit shoe id.
  int32_t (*PlayerCreate_LookUpPlayerShoe)(const PLAYERDATA* player, int32_t* brand, int32_t* model) = nullptr;
  uint32_t (*PlayerCreate_GetShoeBrandText)(int32_t brand) = nullptr;
  uint32_t (*PlayerCreate_GetShoeModelText)(int32_t brand, int32_t model, const void** custom_shoe) = nullptr;
  int32_t (*PlayerCreate_CountCustomShoesA)() = nullptr;
  const void* (*PlayerCreate_GetCustomShoeA)(int32_t index) = nullptr;
  int32_t (*PlayerCreate_CountCustomShoesB)() = nullptr;
  const void* (*PlayerCreate_GetCustomShoeB)(int32_t index) = nullptr;
  int32_t (*custom_shoe_id)(const void* shoe) = nullptr;
  // The fields of a custom-shoe record the shoe editor keeps: 1 with them
  // written, 0 for none.
  int32_t (*read_custom_shoe)(const void* shoe, struct GAMETEXT_CUSTOM_SHOE* out) = nullptr;
};

// What the shoe texts read of a custom-shoe record: its template's kind and
// name text, its own name, and the entry index and number of its template
// and of its override (used when the override flag is 1).
struct GAMETEXT_CUSTOM_SHOE {
  uint32_t template_kind;
  uint32_t template_name_text;
  const char16_t* own_name;
  int32_t template_entry, template_number;
  int32_t override_flag, override_entry, override_number;
};
// Value: the address of a custom-shoe record pointer (null for a shop
// model: nothing). Its name, or its rating field's name and its number.
void GameText_ExpandCustomShoeToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
// Null removes them.
void GameText_SetPlayerQueries(const GAMETEXT_PLAYER_QUERIES* queries);
const GAMETEXT_PLAYER_QUERIES* GameText_GetPlayerQueries();

// 1 without a team, or unsigned on a free-agent team (division 6 or 7).
int32_t GameText_IsPlayerUnsigned(const PLAYERDATA* player);

constexpr int32_t GAMETEXT_NICKNAMES = 53;
// The English text of nickname row 0..52 (null outside).
const char16_t* GameText_GetNicknameText(int32_t index);
// The localized text of a row of one of the player vocabulary's text lists
// ("LEVEL", "SHOE", "NICKNAME" and the others): the name hash of the list's
// name followed by the row number.
constexpr uint32_t GameText_PlayerListText(const char* list, int32_t row) {
  char name[48] = {};
  int32_t n = 0;
  for (const char* c = "PLAYERTEXT_"; *c; ++c) name[n++] = *c;
  for (const char* c = list; *c && n < 40; ++c) name[n++] = *c;
  if (row >= 10) name[n++] = static_cast<char>('0' + row / 10);
  name[n++] = static_cast<char>('0' + row % 10);
  return Util_HashNameConst(name);
}
