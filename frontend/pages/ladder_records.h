// The legends front end's two ladders, A (mode 0) and B (mode 1): the row
// of the next opponent team, the user's team row and a flag, each {-1, -1,
// 0} until set; the getters and setters act on the current mode's ladder
// (other modes: setters do nothing, getters answer -1 for rows and 1 for
// the flag). And the ladder battle's game record the street event's start
// hands its game type. Main thread only.
#pragma once
#include <cstdint>

struct GAMETYPE_LADDER_RECORD;
struct TEAMDATA;

constexpr int32_t FRONTEND_LEGENDS_MODES = 9;

struct FRONTEND_LADDER {
  int32_t rung;      // the row of the next opponent team, -1 none
  int32_t team_row;  // the user's own team row, -1 none
  int32_t flag;
};

// The legends mode 0..8 (others are refused).
int32_t FrontEndPage_GetDlcMode();
void FrontEndPage_SetDlcMode(int32_t mode);
int32_t FrontEndPage_IsLadderMode(int32_t mode);

int32_t FrontEndPage_GetLadderRung();
// A negative rung is stored as 0.
void FrontEndPage_SetLadderRung(int32_t rung);
int32_t FrontEndPage_GetLadderTeamRow();
void FrontEndPage_SetLadderTeamRow(int32_t row);
int32_t FrontEndPage_GetLadderFlag();
void FrontEndPage_SetLadderFlag(int32_t flag);
int32_t FrontEndPage_HasLadderA();
int32_t FrontEndPage_HasLadderB();
void FrontEndPage_ResetLadderA();
void FrontEndPage_ResetLadderB();
const FRONTEND_LADDER& FrontEndPage_GetLadder(int32_t which);  // 0 A, 1 B

// Moves the rung by step (plus 1 with extra, plus 1 more when the user's
// own team row lies after the rung and up to the new one: his team is
// never an opponent); a negative result keeps the rung. Returns the team
// row.
int32_t FrontEndPage_AdvanceLadder(int32_t step, int32_t extra);
// Team-list rows against opponent indices, the user's row skipped.
int32_t FrontEndPage_LadderIndexFromRung(int32_t index);
int32_t FrontEndPage_RungFromLadderIndex(int32_t row);
int32_t FrontEndPage_GetLadderOpponentIndex();
// A rung's title text (rungs 1..12), 0 for any other.
uint32_t FrontEndPage_GetLadderRungText(int32_t rung);

// The ladder battle's record for a game between the user's team and the
// opponents' team: the user's first two or three players, and a rung for
// each further group of that many opponents (four at most). 0 (the record
// cleared) when either team lacks the players for the user's side and one
// rung, or the side size is not 2 or 3.
int32_t FrontEndPage_BuildLadderGame(GAMETYPE_LADDER_RECORD* record, const TEAMDATA* user, const TEAMDATA* opponents,
                                     int32_t per_side);
