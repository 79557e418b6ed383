// Court evaluation's per-player help entries and each side's defence
// record, as the actor core sets and clears them. The entries are indexed
// by the player actor's pool index (0..9); an actor that is not a player
// has none. The defence record's words belong to the control states that
// read them (no field of it is named outside them). Both are kept for real
// and cleared with CourtEval_ResetHelpEntries. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

constexpr int32_t COURTEVAL_HELP_ENTRIES = 10;
constexpr int32_t COURTEVAL_DEFENCE_WORDS = 76;

struct COURTEVAL_HELP_ENTRY {
  GAME_ACTOR* help_target;
  int32_t help_flag;
  GAME_ACTOR* focus;    // the third mark word, cleared with the mark
  float next_decision;  // game time of the player's next side decision
  int32_t deep;         // stands deep toward the basket it attacks
  int32_t strong_side;  // stands on the right half (x above 0)
};

struct COURTEVAL_DEFENCE_RECORD {
  int32_t words[COURTEVAL_DEFENCE_WORDS];
};

// Null for a null actor or one that is not a player.
COURTEVAL_HELP_ENTRY* CourtEval_GetHelpEntry(const GAME_ACTOR* actor);
// The side's record; null for a null team.
COURTEVAL_DEFENCE_RECORD* CourtEval_GetDefenceRecord(const TEAM_GAME_RECORD* team);
void CourtEval_ResetHelpEntries();
