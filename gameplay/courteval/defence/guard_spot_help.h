// The help-and-deny spot: where a defender stands against a man without the
// ball, or when he sags off his man to help. From the man (looked 0.2 s
// ahead) it moves toward the basket and the help anchor by an angle and a
// distance of how far the man is from both, waits at the slot's depth
// while the man is not picked up, keeps out of the lane and sets the flag
// word the movement controller reads. Also the per-frame deny timers.
// Distances in cm, angles 16-bit. Main thread only.
#pragma once
#include <cstdint>

struct COURTEVAL_GUARD_CONTEXT;
struct COURTEVAL_GUARD_SPOT;
struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

// The spot and its flags (0x44 tight, 0x40 help stance, 0x20 settled, 0x80
// far settled, 0x100 loose); 1, or 0 without the pair.
int32_t CourtEval_ComputeHelpDenySpot(COURTEVAL_GUARD_SPOT* spot, const COURTEVAL_GUARD_CONTEXT* context);
// The point alone: the man's start, the help angle or offset, the wait.
void CourtEval_ComputeHelpDenyPoint(float point[4], COURTEVAL_GUARD_CONTEXT* context);
// The man's near-basket word (213.36 while near, 182.88 to become so), the
// far word and the defender slot's copy.
void CourtEval_UpdateBasketProximity(const COURTEVAL_GUARD_CONTEXT* context);
// The defender's point for a man near the basket (or on a zone request): on
// the man's line to the basket, the two body widths in front of him.
void Actor_PlaceNearBasketGuard(const COURTEVAL_GUARD_CONTEXT* context, float point[4]);
// The man's basket heading when the anchor lies within 40 degrees of it;
// else 40 degrees off the anchor's heading on the side the defender slot
// keeps (10 degrees of hysteresis about 180).
int32_t CourtEval_GetHelpAngle(const COURTEVAL_GUARD_CONTEXT* context);
void CourtEval_PlaceAtHelpAngle(const COURTEVAL_GUARD_CONTEXT* context, float point[4]);
// The sag toward the anchor; 1 when the caller should refine the point
// (while trapping without a deny).
int32_t CourtEval_AddHelpOffset(float point[4], COURTEVAL_GUARD_CONTEXT* context);
// Toward the anchor's side by tightness, held within the side band; with
// five a side the trap help step toward the basket line.
void CourtEval_RefineHelpPoint(float point[4], const COURTEVAL_GUARD_CONTEXT* context);
int32_t CourtEval_ShouldGuardTight(const COURTEVAL_GUARD_CONTEXT* context, const float point[4]);
int32_t CourtEval_IsHelpStance(const COURTEVAL_GUARD_CONTEXT* context);
int32_t CourtEval_IsDrivingAtDefender(const COURTEVAL_GUARD_CONTEXT* context, const GAME_ACTOR* defender);
// 0 when a team-mate on the defender's half stands in a front move or still
// deep near the middle (he has help behind him); else 1.
int32_t CourtEval_HasNoHelpBehind(const GAME_ACTOR* defender, const GAME_ACTOR* opponent);

// The post front against the man O, P his position: a defender with no help
// behind, close to a still man near the basket, on his assignment's side of
// the man's basket line starts a deny (1); one already fronting keeps the
// front move up; past the bands (441.96 and 548.64 from the basket, spot
// lag 0.1 and 0.2, guard gap 121.92) only a fronting defender goes on.
int32_t CourtEval_TryFrontPost(GAME_ACTOR* opponent, GAME_ACTOR* defender, float point[4]);
// Asks for the deny move the pair calls for when the defender's differs;
// 1 when the defender is within 457.2 of the basket and nothing ended.
int32_t CourtEval_RequestFrontMove(GAME_ACTOR* opponent, GAME_ACTOR* defender);

// The deny position: within 182.88 of the man and within 40 degrees of his
// line to the ball target (the ball when there is none), the defender
// between them.
int32_t Actor_IsDenyPosition(const GAME_ACTOR* defender, const GAME_ACTOR* opponent);

// The sprint rule of a help or double-team spot: the same beaten test that
// lets a pressing defender sprint (CourtEval_IsDefenderBeaten).
int32_t Actor_MustSprintToSpot(const COURTEVAL_GUARD_SPOT* spot, GAME_ACTOR* defender, const GAME_ACTOR* opponent);
// Holds the help spot against a picked-up man within 457.2 of him, so that
// the defender can still close out on him: a farther spot moves along its
// line to the man. A man not picked up keeps his waiting spot. 1 when it
// moved.
int32_t Actor_AdjustHelpSpot(COURTEVAL_GUARD_SPOT* spot, const GAME_ACTOR* defender, const GAME_ACTOR* opponent,
                             const COURTEVAL_GUARD_CONTEXT* context);
// Each defender's deny timer grows by the frame time while he stands in
// deny position against his man (the ball holder under rule bit 10 of word
// 2), else falls five times as fast, not below 0 (the gameplay frame time).
void CourtEval_UpdateDenyTimers(TEAM_GAME_RECORD* team);
