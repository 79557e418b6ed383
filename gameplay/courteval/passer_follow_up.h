// What a passer does after his pass and who follows a post entry: the
// roll to the basket after a pass into the post on his side (half the
// time), the alternative roll of a passer 457.2 to 914.4 cm from his
// basket (by his roll attribute), the post entry search and the run to a
// low post, and the search for a team-mate who may grab a loose ball.
//
// The grab start of a loose ball is the animation layer's, not written yet;
// without an installed starter nobody grabs (none). Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct GAME_BALL;
struct TEAM_GAME_RECORD;

// The follow-up lock: while set, neither follow-up runs.
void CourtEval_SetFollowUpLock(int32_t locked);
int32_t CourtEval_GetFollowUpLock();

int32_t CourtEval_TryPostCutFollowUp(GAME_ACTOR* passer, GAME_ACTOR* receiver);
void CourtEval_RollAfterPass(GAME_ACTOR* passer);
int32_t CourtEval_TryRollAfterPass(GAME_ACTOR* passer, GAME_ACTOR* receiver);
GAME_ACTOR* CourtEval_FindPostEntryMate(GAME_ACTOR* player);
int32_t CourtEval_SendToPost(int32_t spot, GAME_ACTOR* player);

struct COURTEVAL_GRAB_SERVICES {
  // 1 when the player's animation allows a grab and it started.
  int32_t (*start_grab)(GAME_ACTOR* player, GAME_BALL* ball);
};
// The table is copied; null empties it.
void CourtEval_SetGrabServices(const COURTEVAL_GRAB_SERVICES* services);
// The team's player whose grab of the current ball started; null none.
GAME_ACTOR* CourtEval_FindLooseBallGrabber(TEAM_GAME_RECORD* team);
