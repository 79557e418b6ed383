// The ladder battle (kind 3): the user's side (home) plays up to four
// rungs in one match, each a half-court game to 11 against a new group of
// two or three opponents. A lost rung ends the event; a won one leads to
// the next rung; the last one, with the end flag, to the final
// celebration. The ladder record comes from the front end's saved
// progress: the event start's builder checks it (GameType_CheckLadderRecord)
// and builds nothing for a record it cannot play.
// Main thread only.
#pragma once
#include <cstdint>

#include "engine/memory/window.h"
#include "gameplay/gametype/street/street_games.h"

struct PLAYERDATA;

constexpr int32_t LADDER_MAX_RUNGS = 4;
constexpr int32_t LADDER_TARGET_SCORE = 11;
constexpr uint32_t LADDER_RUNG_END_HASH = 0x5587BDAFu;

// Player references are window offsets into the roster's player table.
struct GAMETYPE_LADDER_RECORD {
  KZPTR32<PLAYERDATA> user[3];        // the third is 0 in a two-player ladder
  KZPTR32<PLAYERDATA> rungs[LADDER_MAX_RUNGS][3];
  int32_t players_per_side;           // 3 when a third user player is given, else 2
  int32_t rung_count;                 // 0..4
  int32_t end_flag;                   // the last rung won ends with the final celebration
  int32_t plain_opening;              // state 1 plays the legends opening
  int32_t resolved;                   // references turned into player records
};
static_assert(sizeof(GAMETYPE_LADDER_RECORD) == 80, "the front end's saved ladder record is 80 bytes");

// The front end's building: the user's two or three players (third null).
void GameType_InitLadderRecord(GAMETYPE_LADDER_RECORD* record, PLAYERDATA* a, PLAYERDATA* b, PLAYERDATA* c);
// A rung of two or three opponents; 0 (nothing added) when the third does
// not match the players per side or four rungs are present.
int32_t GameType_AddLadderRung(GAMETYPE_LADDER_RECORD* record, PLAYERDATA* a, PLAYERDATA* b, PLAYERDATA* c);
// 1 when the record can be played: rung count 0..4, two or three per side,
// every reference used is a roster player and unused ones are 0.
int32_t GameType_CheckLadderRecord(const GAMETYPE_LADDER_RECORD* record);
const char* GameType_GetLadderError();

class GAMETYPE_LADDER_BATTLE final : public GAMETYPE_HALFCOURT_LEGENDS {
 public:
  GAMETYPE_LADDER_BATTLE(const GameTypeRules& rules, const GAMETYPE_LADDER_RECORD& record, int32_t win_by_two);
  int32_t GetKind() const override { return 3; }
  int32_t Reset() override;
  void ResetModeState() override;
  void UpdateState(int32_t state) override;
  void OnStateChange(int32_t next, int32_t current) override;
  int32_t CheckWinner() override;
  // The next rung's opponents and state 3; 0 when no rung follows.
  int32_t AdvanceRung();
  int32_t IsLastRung() const { return current_rung + 1 >= ladder.rung_count; }

  GAMETYPE_LADDER_RECORD ladder;
  PLAYERDATA* users[3] = {};
  PLAYERDATA* opponents[LADDER_MAX_RUNGS][3] = {};
  GAMETYPE_POSE_GROUP user_intro_group{};
  void* rung_pose_set = nullptr;
  GAMETYPE_POSE_GROUP rung_group{};
  GAMETYPE_POSE_GROUP final_group{};
  int32_t rung_scores[LADDER_MAX_RUNGS][2] = {};
  int32_t current_rung = -1;
  int32_t won = 0;

 private:
  void BeginRung();
  void ResolveReferences();
  void ChooseRungPoses();
};
