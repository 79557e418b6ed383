// The hooks of the defence schemes that pace or forward work to the actor
// core, and the man-to-man spot hook: the man-to-man update (every 0.1 s of gameplay time, matchups
// reassigned in live play only), the trap scheme's enter, update and exit,
// the zone update and clear, and the pass swap of the two ball-side roles
// of zone 6. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

// The man-to-man pacing: the next update time (gameplay seconds; -1 makes
// the next frame's update run) and the interval (0.1 at load).
struct COURTEVAL_MAN_PACING {
  float next_update;
  float interval;
};
COURTEVAL_MAN_PACING* CourtEval_GetManPacing();
// Back to load: next update 0, interval 0.1, both swap roles 0.
void CourtEval_ResetSchemeHooks();

// Update hook of man-to-man and the three pressure levels: once the time
// passed the next update it is paced on by the interval; in live play the
// screen switch and the matchup reassignment run.
void Actor_UpdateManToMan(TEAM_GAME_RECORD* team);
// The half-court trap: the man-to-man update, then in live play or a press
// inbound the trap areas' test.
void CourtEval_UpdateTrapScheme(TEAM_GAME_RECORD* team);
// The man-to-man check, then the trap's area, trappers and mirror flag 0.
void CourtEval_EnterTrapScheme(TEAM_GAME_RECORD* team, int32_t value);
void CourtEval_ExitTrapScheme(TEAM_GAME_RECORD* team, int32_t next);
// Ends a running trap (its trappers let go of their press) and returns its
// first trapper; a trap that is not running is left alone and gives null.
GAME_ACTOR* CourtEval_EndTrap();
// The zone update of the actor core.
void Actor_UpdateZone(TEAM_GAME_RECORD* team);
// Clears the team's zone record.
void CourtEval_ClearZone(TEAM_GAME_RECORD* team, int32_t next);
// The court slots 0..4 (slot - 1) of the first and second ball-side role.
int32_t* CourtEval_GetZoneSwapRoles();
// A pass by the offence swaps the two roles when its target lies more than
// 91.44 nearer to the second role's defender Y than to the first's X:
// |T - X| > |T - Y| + 91.44 (strict).
void CourtEval_ZonePassSwap(GAME_ACTOR* passer, GAME_ACTOR* receiver, const float target[4]);

struct COURTEVAL_GUARD_SPOT;
// The man-to-man spot hook (man-to-man, the pressure levels and the traps;
// the scheme's value is the pick-up level): the inbound pressure spot when
// it is given, else against the ball target the guard spot at the level in
// force, else the help-and-deny spot; tagged
// with the opponent. 0 (spot untouched) without the pair or when that spot
// is not given.
int32_t CourtEval_GetManToManSpot(COURTEVAL_GUARD_SPOT* spot, GAME_ACTOR* defender, GAME_ACTOR* opponent);
