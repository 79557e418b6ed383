#include "frontend/pages/ladder_records.h"

#include "gameplay/gametype/street/ladder_battle.h"
#include "league/records/small_accessors.h"

namespace ladder_records_local {

constexpr FRONTEND_LADDER kEmpty = {-1, -1, 0};
FRONTEND_LADDER ladders[2] = {kEmpty, kEmpty};
int32_t mode = 0;
constexpr uint32_t kRungTexts[12] = {0x0814A68Au, 0xB531281Cu, 0xBB73DB5Au, 0x065655CCu, 0x8EC95BAFu, 0x33ECD539u,
                                     0x3DAE267Fu, 0x808BA8E9u, 0x500321C5u, 0xED26AF53u, 0x7398AB5Bu, 0x49A5FAA1u};

// The current mode's ladder, null outside the ladder modes.
FRONTEND_LADDER* Current() { return FrontEndPage_IsLadderMode(mode) ? &ladders[mode] : nullptr; }

// The team's first n players; 0 when it has fewer.
int32_t TakePlayers(const TEAMDATA* team, PLAYERDATA** from, int32_t n, PLAYERDATA* out[3]) {
  PLAYERDATA* p = *from;
  for (int32_t i = 0; i < 3; ++i) out[i] = nullptr;
  for (int32_t i = 0; i < n; ++i) {
    if (!p) return 0;
    out[i] = p;
    p = RosterRecord_GetNextPlayer(team, p);
  }
  *from = p;
  return 1;
}

}  // namespace ladder_records_local

namespace LRL = ladder_records_local;

int32_t FrontEndPage_GetDlcMode() { return LRL::mode; }
void FrontEndPage_SetDlcMode(int32_t mode) {
  if (mode >= 0 && mode < FRONTEND_LEGENDS_MODES) LRL::mode = mode;
}
int32_t FrontEndPage_IsLadderMode(int32_t mode) { return mode == 0 || mode == 1 ? 1 : 0; }

int32_t FrontEndPage_GetLadderRung() { return LRL::Current() ? LRL::Current()->rung : -1; }
void FrontEndPage_SetLadderRung(int32_t rung) {
  if (FRONTEND_LADDER* l = LRL::Current()) l->rung = rung < 0 ? 0 : rung;
}
int32_t FrontEndPage_GetLadderTeamRow() { return LRL::Current() ? LRL::Current()->team_row : -1; }
void FrontEndPage_SetLadderTeamRow(int32_t row) {
  if (FRONTEND_LADDER* l = LRL::Current()) l->team_row = row;
}
int32_t FrontEndPage_GetLadderFlag() { return LRL::Current() ? LRL::Current()->flag : 1; }
void FrontEndPage_SetLadderFlag(int32_t flag) {
  if (FRONTEND_LADDER* l = LRL::Current()) l->flag = flag;
}
int32_t FrontEndPage_HasLadderA() { return LRL::ladders[0].team_row != -1 ? 1 : 0; }
int32_t FrontEndPage_HasLadderB() { return LRL::ladders[1].team_row != -1 ? 1 : 0; }
void FrontEndPage_ResetLadderA() { LRL::ladders[0] = LRL::kEmpty; }
void FrontEndPage_ResetLadderB() { LRL::ladders[1] = LRL::kEmpty; }
const FRONTEND_LADDER& FrontEndPage_GetLadder(int32_t which) { return LRL::ladders[which == 1 ? 1 : 0]; }

int32_t FrontEndPage_AdvanceLadder(int32_t step, int32_t extra) {
  const int32_t rung = FrontEndPage_GetLadderRung(), team = FrontEndPage_GetLadderTeamRow();
  int32_t next = rung + step + (extra ? 1 : 0);
  if (team >= 0 && rung < team && team <= next) ++next;
  if (next >= 0) FrontEndPage_SetLadderRung(next);
  return team;
}

int32_t FrontEndPage_LadderIndexFromRung(int32_t index) {
  const int32_t team = FrontEndPage_GetLadderTeamRow();
  if (team == -1) return -1;
  return index >= team ? index + 1 : index;
}
int32_t FrontEndPage_RungFromLadderIndex(int32_t row) {
  return row >= FrontEndPage_GetLadderTeamRow() ? row - 1 : row;
}
int32_t FrontEndPage_GetLadderOpponentIndex() { return FrontEndPage_RungFromLadderIndex(FrontEndPage_GetLadderRung()); }

uint32_t FrontEndPage_GetLadderRungText(int32_t rung) { return rung >= 1 && rung <= 12 ? LRL::kRungTexts[rung - 1] : 0; }

int32_t FrontEndPage_BuildLadderGame(GAMETYPE_LADDER_RECORD* record, const TEAMDATA* user, const TEAMDATA* opponents,
                                     int32_t per_side) {
  if (!record) return 0;
  *record = GAMETYPE_LADDER_RECORD{};
  if (!user || !opponents || (per_side != 2 && per_side != 3)) return 0;
  PLAYERDATA* group[3];
  PLAYERDATA* next = RosterRecord_GetFirstPlayer(user);
  if (!LRL::TakePlayers(user, &next, per_side, group)) return 0;
  GameType_InitLadderRecord(record, group[0], group[1], per_side == 3 ? group[2] : nullptr);
  next = RosterRecord_GetFirstPlayer(opponents);
  while (record->rung_count < LADDER_MAX_RUNGS && LRL::TakePlayers(opponents, &next, per_side, group))
    GameType_AddLadderRung(record, group[0], group[1], group[2]);
  if (record->rung_count > 0) return 1;
  *record = GAMETYPE_LADDER_RECORD{};
  return 0;
}
