// The small questions every gameplay module asks about actors (who guards
// whom, how much time is left to act, which team-mate is nearest in front,
// where the baskets and court ends are) and the moves of an actor by an
// offset or to a point that keep the records following it in step.
//
// Positions are centimetres from centre court, y up; a basket point has
// y 0 and lies at z = attack direction x 1274.445. A team's matchup table
// (court evaluation's control record) names, by court slot 1..5, the
// opposing player assigned to that slot; an actor with a court slot outside
// 1..5 (bench actors have 0) has no entry. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

constexpr float ACTOR_BASKET_Z = 1274.445f;
constexpr int32_t ACTOR_CONE_HALF_WIDTH = 9102;  // 50 degrees
constexpr float ACTOR_TELEPORT_DISTANCE = 60.96f;
constexpr uint32_t ACTOR_TELEPORT_FLAG = 1u << 1;

GAME_ACTOR* Actor_GetOpponent(const GAME_ACTOR* actor);
// The opponent recorded at the last matchup set-up (the ball step spares
// the hoop-pass timer while he holds the current ball); null until one is
// recorded.
GAME_ACTOR* Actor_GetLastMatchupOpponent();
void Actor_SetLastMatchupOpponent(GAME_ACTOR* actor);

// The assignment record: first and second target player, target point,
// mode and flag word. The mode of an actor without one is
// ACTOR_ASSIGNMENT_NONE. A target of null and a point of null leave none.
constexpr int32_t ACTOR_ASSIGNMENT_NONE = 8;
void Actor_SetAssignment(GAME_ACTOR* actor, GAME_ACTOR* target, GAME_ACTOR* second, const float point[4],
                         int32_t mode, uint32_t flags);
void Actor_ClearAssignment(GAME_ACTOR* actor);
int32_t Actor_HasAssignment(const GAME_ACTOR* actor);
int32_t Actor_GetAssignmentMode(const GAME_ACTOR* actor);
uint32_t Actor_GetAssignmentFlags(const GAME_ACTOR* actor);
GAME_ACTOR* Actor_GetAssignmentSecond(const GAME_ACTOR* actor);
// 1 and the target point; 0 (out untouched) without one.
int32_t Actor_GetAssignmentPoint(const GAME_ACTOR* actor, float out[4]);
// The kind word and its stamp (game time) of a present record; 0 and 0.
void Actor_SetAssignmentKindWord(GAME_ACTOR* actor, int32_t word, float stamp);
int32_t Actor_GetAssignmentKindWord(const GAME_ACTOR* actor, float* out_stamp);
// An on-court player's record follows his team's matchup table, which
// stays the one store of who guards whom: while his team is not the
// offence it names the opponent his court slot guards, with mode
// ACTOR_ASSIGNMENT_GUARD; on offence, or with nobody to guard, it is
// empty. Run wherever the table or the offence changes.
constexpr int32_t ACTOR_ASSIGNMENT_GUARD = 1;
void Actor_SyncAssignment(GAME_ACTOR* player);
void Actor_SyncTeamAssignments(TEAM_GAME_RECORD* team);
float Actor_GetClockTimeLeft();

// Shifts the actor and everything that follows it: its position, the align
// point of a named script that holds it there in the plane, the foot-lock
// points, the joint transforms, the body's points; a running root warp ends.
void Actor_MoveBy(GAME_ACTOR* actor, float dx, float dz);
void Actor_SetPlanarPosition(GAME_ACTOR* actor, float x, float z);
// The gameplay step's teleport flags (bit 1: a player was moved directly).
uint32_t Actor_GetTeleportFlags();
void Actor_ClearTeleportFlags();
// Sets these bits of the flag word (bits 0 and 1: players placed on spots).
void Actor_SetTeleportFlags(uint32_t bits);

// Court end points A (0) and B (1): (x, 0, z, 1).
void Actor_UpdateCourtEndPoints();
void Actor_SetCourtEndPoints(float ax, float bx, float az, float bz);
void Actor_GetCourtEndPoint(int32_t n, float out[4]);

GAME_ACTOR* Actor_FindNearestTeammateInCone(const GAME_ACTOR* actor, const GAME_ACTOR* excluded, int32_t cone);
void Actor_GetBasketPoint(float out[4], int32_t direction);
// The basket of the team on offence; the home direction (+1) while no
// court side is set.
void Actor_GetAttackBasketPoint(float out[4]);
// The squared planar distance from the actor to the basket the offence
// attacks; without an offence, the basket of an on-court player's own team,
// else of the first team record. 0 without a physics record.
float Actor_DistanceSqToAttackedBasket(const GAME_ACTOR* actor);
// The attack direction of the team (+1 or -1; +1 without a court side).
int32_t Actor_GetAttackDirection(const TEAM_GAME_RECORD* team);
int32_t Actor_GetInboundFacing();
int32_t Actor_CountPlayersNearBasket(const TEAM_GAME_RECORD* team, float radius_squared);

// The assigned opponents by court slot: under rule bit 10 of word 2 the
// opponent of the same slot, else the game type's matchup order.
void Actor_BuildMatchups(TEAM_GAME_RECORD* team);
// The default opponents, built the same way.
void Actor_SetDefaultMatchups(TEAM_GAME_RECORD* team);
// The assigned opponents := the defaults, with the assignment times and
// the second slot words zeroed and every player's help target cleared.
void Actor_ResetMatchups(TEAM_GAME_RECORD* team);
// The man-to-man enter hook: resets the matchups when an opposing player is
// guarded by other than one defender; the man-to-man update is then due
// (both pending-switch words -1).
void Actor_CheckManMatchups(TEAM_GAME_RECORD* team, int32_t value);
// The screen switch: when the ball holder, an on-court player, is in a post
// state (category 0x24) with a partner, the partner's defender takes the
// holder.
void Actor_SwitchOnScreen();
// The offence's on-court player nearest the current ball (planar, the
// first on ties) who passes the test (null: every player); null without a
// ball, an offence or such a player.
GAME_ACTOR* Actor_GetNearestOffenceHandler(int32_t (*test)(GAME_ACTOR* player));
// The offence's ball handler (null when the handler is not on the offence)
// becomes the ball target of all five defender slots.
void Actor_SetBallTarget();
// A catch in live play by the offence: the catcher becomes every defender
// slot's ball target, so his man guards him with the on-ball spot from the
// catch on (a pass otherwise left the passer there until the next scheme
// change). Nothing in other game states or for a defender's catch.
void Actor_UpdateDefenceOnCatch(GAME_ACTOR* receiver);
// The defence's per-frame upkeep of the guard tables: at a throw-in the
// inbound receiver (unless in category 12, 21 or 30..32) is the ball
// target; per player of the team by court slot, the pressure deadline
// re-rolled to now + 6 + (2r - 1) s once reached, the opponent slot's deep
// (868.68 on, 838.2 off along the attack) and +x side (45.72 on, -45.72 off)
// words.
void Actor_UpdateDefenceSlots(TEAM_GAME_RECORD* team);
// Each defender guarding another than his slot's default man, while neither
// he nor that man is in a post state (categories 0x24, 0x25) and the two
// stand within ACTOR_REASSIGN_DISTANCE, adds the elapsed time to his
// slot's switch timer and goes back to his man once it passes
// ACTOR_REASSIGN_LIMIT (the man's defender until then takes the one he
// leaves); otherwise the timer clears.
constexpr float ACTOR_REASSIGN_DISTANCE = 304.8f;
constexpr float ACTOR_REASSIGN_LIMIT = 0.5f;
void Actor_ReassignMatchups(TEAM_GAME_RECORD* team, float elapsed);
// 0 when every opposing player is matched exactly once, else the lowest
// opposing court slot whose player is not (the defence's two pending-switch
// words then read -1).
int32_t Actor_CheckMatchups(TEAM_GAME_RECORD* team);
float Actor_GetMatchupValue(const GAME_ACTOR* actor);

// The per-slot spot targets (slots 1..5).
void Actor_SetSpotTarget(int32_t court_slot, const float point[4], float until);
int32_t Actor_GetSpotTarget(const GAME_ACTOR* actor, float out[4], float game_time);
void Actor_GetClampedPosition(float out[4], const GAME_ACTOR* actor);
// The actor's position, or the court origin for a null actor or one
// without a body.
const float* Actor_GetPositionOrOrigin(const GAME_ACTOR* actor);

struct ACTOR_ZONE_TEST {
  const GAME_ACTOR* actor;
  int32_t mirrored;  // 1: x is taken mirrored
};
int32_t Actor_IsInCourtZone(const ACTOR_ZONE_TEST* test);
float Actor_GetLateralPosition(const GAME_ACTOR* actor);
int32_t Actor_GetClosenessLevel();
int32_t Actor_IsUnderFoulLimit(const GAME_ACTOR* actor);
void Actor_RefreshTeamUserFlags();
int32_t Actor_ClaimNearestToHolder(GAME_ACTOR* actor);
GAME_ACTOR* Actor_FindLowestRatedTeammate(const TEAM_GAME_RECORD* team, const GAME_ACTOR* excluded_a,
                                          const GAME_ACTOR* excluded_b);
int32_t Actor_IsBallHolderAvailable();
