// The double-team scheme: its record (the first double-team defender, the
// two never sent, the side position, the trapped player and the no-split
// word; the reaction times are the get-back state's, rolled at its set-up)
// and the spots of its defenders. The first double-team defender holds the
// basket on the handler's line (or between the handler and his own man);
// every other defender takes his man-to-man spot, sags toward the basket
// his man attacks when that man is far on the weak side, and stays nearer
// the basket than the trapped player. Distances in cm. Main thread only.
#pragma once
#include <cstdint>

struct COURTEVAL_GUARD_SPOT;
struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

struct COURTEVAL_DOUBLE_TEAM_RECORD {
  GAME_ACTOR* first_defender;  // takes the basket-side spot
  GAME_ACTOR* never_sent[2];   // do not squeeze toward the trapped player
  int32_t side_position;       // 1 or 2: the basket spot lies 365.76 out, else 243.84
  GAME_ACTOR* trapped;
  int32_t no_split;  // the first defender does not split the handler and his man
};
COURTEVAL_DOUBLE_TEAM_RECORD* CourtEval_GetDoubleTeamRecord();
void CourtEval_ClearDoubleTeamRecord();

// Enter hook of the double team: the get-back set-up (matchups and the
// rating-42 reaction times), the record cleared, then the defender nearest
// the basket he defends becomes the first double-team defender and the
// ball handler the trapped player.
void Actor_EnterDoubleTeam(TEAM_GAME_RECORD* team, int32_t value);
// Update hook: the get-back update; while the team still plays the double
// team the trapped player follows the ball handler.
void Actor_UpdateDoubleTeam(TEAM_GAME_RECORD* team);
// 1 while the defender's reaction time of the set-up lies ahead.
int32_t CourtEval_IsDoubleTeamReacting(const GAME_ACTOR* defender);

// Spot hook of the double team against the opponent (null: the defender's
// default opponent); 1, or 0 (spot untouched) without a defender.
int32_t CourtEval_GetDoubleTeamSchemeSpot(COURTEVAL_GUARD_SPOT* spot, GAME_ACTOR* defender, GAME_ACTOR* opponent);
// The spot of a defender who is not the first: the man-to-man spot; a man
// off the ball on the other side of the court from it, still more than
// 1005.84 from the basket he attacks, is sagged off toward that basket to
// 457.2 from it; with squeeze the spot keeps 91.44 nearer the basket than
// the trapped player and narrows toward him when he holds the ball. 1, or
// 0 without the pair.
int32_t CourtEval_GetDoubleTeamOffBallSpot(COURTEVAL_GUARD_SPOT* spot, GAME_ACTOR* defender, GAME_ACTOR* opponent,
                                           int32_t squeeze, int32_t same);
