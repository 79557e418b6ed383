// What the ball handler's option choice asks of the multi-actor code about
// team-mates and post-ups. No routine yet tells a locked state's
// interruption or a blocked team-mate: a locked state cannot be interrupted
// and no team-mate is blocked; the
// court test, the post-up defender of a posting player and the post-up
// edge answer from the players' own records. No animation pair measures a
// matchup edge yet (0). Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

int32_t MultiAnim_CanInterruptState(const GAME_ACTOR* actor);
int32_t MultiAnim_IsTeammateBlocked(const GAME_ACTOR* handler, const GAME_ACTOR* mate);
// Inside the court (762 x 1432.56) grown by 152.4 on both axes (0 for a
// computer handler); always outside live play and in play type 3 unless
// its option is 1, 2 or 4.
int32_t MultiAnim_IsPassTargetOnCourt(const GAME_ACTOR* handler, const GAME_ACTOR* mate);
// Kind 0: 0.3 height rating + 0.15 weight rating + 0.1 ratings 41 and 27 +
// 0.35 post rating (15 for the attacker, 19 for the defender), attacker
// minus defender.
float MultiAnim_GetPostMatchupEdge(const GAME_ACTOR* attacker, const GAME_ACTOR* defender, int32_t kind);
float MultiAnim_GetMatchupEdge(const GAME_ACTOR* actor, const GAME_ACTOR* partner, int32_t kind);
// The defender a player in the post state (category 0x24) is linked with;
// null for anyone else.
GAME_ACTOR* MultiAnim_GetPostUpDefender(const GAME_ACTOR* actor);
// 1 when the post player's defender plays on his first side, else 2. No
// post pair keeps a side yet: the defender (the post-up one, else the
// matched one) counts as on the first side while he stands at the lower x.
int32_t MultiAnim_GetPostSide(const GAME_ACTOR* post_player);
