// The team AI's answers to the offence behaviours and the defence
// launchers: whether a player's reaction fires, his cut point, a court zone
// for a cut, the delay before his next reaction, how firmly a holder
// controls the ball and the help timing of a team. An installer, or a
// test, hands the answers in as a table; without it no reaction fires,
// nobody has a cut point, no zone is chosen (-1), the delay is 0, every
// holder is in full control (1.0) and no team has a help timing (0); null
// restores that world. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

struct TEAMAI_DECISIONS {
  int32_t (*check_reaction)(GAME_ACTOR* actor, uint32_t mask, int32_t flags);
  int32_t (*get_cut_point)(float out[4], GAME_ACTOR* actor);
  int32_t (*choose_zone)(GAME_ACTOR* actor, uint32_t zone_mask, int32_t previous_zone);
  float (*reaction_delay)(GAME_ACTOR* actor);
  float (*ball_control)(const GAME_ACTOR* holder);
  int32_t (*help_timing)(const TEAM_GAME_RECORD* team);
};
// The table is copied; any entry may be null.
void TeamAI_SetDecisions(const TEAMAI_DECISIONS* decisions);
const TEAMAI_DECISIONS& TeamAI_GetDecisions();

// Non-zero when the actor's reaction fires (the behaviour then returns 2).
// 0 while a drill that replaces the game logic runs, except drill 19.
int32_t TeamAI_CheckReaction(GAME_ACTOR* actor, uint32_t mask, int32_t flags);
// 1 and the point when the actor has a cut point; out is left alone otherwise.
int32_t TeamAI_GetCutPoint(float out[4], GAME_ACTOR* actor);
// A court zone for a cut from the mask, without the previous zone; -1 none.
int32_t TeamAI_ChooseZone(GAME_ACTOR* actor, uint32_t zone_mask, int32_t previous_zone);
// Seconds until the actor's next off-ball reaction.
float TeamAI_GetReactionDelay(GAME_ACTOR* actor);
// 0..1: how firmly the holder controls the ball (below 0.1 a defender may
// take it at once).
float TeamAI_GetBallControlValue(const GAME_ACTOR* holder);
// The timing word the slot-timing mark of a defender of the team starts with.
int32_t TeamAI_GetHelpTiming(const TEAM_GAME_RECORD* team);
