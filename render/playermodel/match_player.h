// The in-match player record, the MATCH_PLAYER. The match session builds
// one per shown player and staff member (shell/match/match_records.h); the
// player models read and fill it. It begins with its row copy, so a record
// is a PLAYERDATA wherever a row is asked for.
//
// Main thread only.
#pragma once
#include <cstdint>

#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"

class PLAYERLOADER_BASE;
struct GFX_TEXTURE;

// The player-model appearance record of one match record.
struct MATCH_APPEARANCE {
  uint32_t words[16];
};

struct MATCH_PLAYER {
  PLAYERDATA row;                // word 13 bit 14: in-match mark; word 29 bits 10-11: side
  const PLAYERDATA* roster_row;  // null for none
  void* draw_node;
  int32_t team_value;
  const void* head_morph;        // a created player's head-morph record, else null
  MATCH_APPEARANCE* appearance;
  PLAYERLOADER_BASE* loader;     // null: no packages of his own
  GFX_TEXTURE* name_plate_texture;
  GFX_TEXTURE* logo_texture;
  GFX_TEXTURE* number_texture;
  const TEAMDATA* team;
  const void* uniform;  // the 68-byte uniform row
  int32_t staff;        // 1 for a coaching-staff record; the models' no-cloth flag
  uint32_t option_word;
  int32_t created_head_override;
};

// A walk over match records (the match and scene callers' player lists).
class PLAYERGAMEDATA_ITERATOR {
 public:
  virtual ~PLAYERGAMEDATA_ITERATOR() = default;
  virtual MATCH_PLAYER* First() = 0;
  virtual MATCH_PLAYER* Next() = 0;
  MATCH_PLAYER* current = nullptr;
};

// The record's set-up (the match's "PlayerModel_BuildMatchPlayer"): copies
// the row's 464 bytes; when the record is writable sets its in-match mark
// (bit 14 of word 52), marks it modified and writes the side bits; the
// head-morph pointer (the row's reference at byte 44 for a created player,
// else none); with clear_head_band and writable, clears the head-band bits;
// stores the rest; then the loader's RequestLoad (player, load argument).
void MatchPlayer_InitFromRecord(MATCH_PLAYER* player, const PLAYERDATA* row, int32_t side, const TEAMDATA* team,
                                const void* uniform, PLAYERLOADER_BASE* loader, int32_t load_argument,
                                int32_t clear_head_band, int32_t no_cloth, uint32_t option_word,
                                int32_t created_head_override);
// The loader's Unload; clears the head-morph and row pointers and the
// in-match mark.
void MatchPlayer_Release(MATCH_PLAYER* player);
// The loader's Refresh (player, record).
void MatchPlayer_Refresh(MATCH_PLAYER* player, const PLAYERDATA* record);
