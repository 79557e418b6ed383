// The director events of the play the rules and the shot code report: a
// shot (its start and the shoot event), a made or missed shot's outcome,
// rebounds, blocks, fouls, turnovers, deflections and the single free
// throw, posted into the history with the payloads the window stats and
// the other readers of the history take. Payload words naming a player are
// the window offsets of the in-match rows (Presentation_WindowWord).
//
// Each fills what the match can tell it; a field whose source the program
// does not have (animation and move queries, the script side's shot
// values, skeleton points) stays 0. The posters marked "gated" post
// nothing in play type 3 without its option 1. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/gametype/core/director_event_ids.h"
#include "presentation/replay/director_events.h"

struct GAME_ACTOR;
struct GAME_BALL;
struct TEAM_GAME_RECORD;

// Part 0 of a shot outcome (32 bytes).
struct PRESENTATION_SHOT_OUTCOME {
  uint32_t shooter;
  float spot[3];
  float direction;
  uint8_t made;
  uint8_t and_one_foul;  // the possession's foul was of type 11
  uint8_t category;      // the shot start's shot category
  uint8_t distance_class;
  uint8_t points;
  uint8_t missed_without_shooter;
  uint8_t unused[2];
  uint32_t play_flags;  // the shot-kind marks set since the shot started
};
static_assert(sizeof(PRESENTATION_SHOT_OUTCOME) == REPLAY_EVENT_PART_SIZES[DIRECTOR_EVENT_SHOT_OUTCOME][0],
              "the history copies the outcome byte for byte");

// 1 when the gated posters post: not in play type 3 without option 1, not
// while the pregame teaser runs.
int32_t Presentation_ArePostersOpen();

// Gated. A shot start on its own: the shooter, his shot category, the shot
// mark (taken), the attack direction, the value, his block; then the
// play-flag word is cleared.
void Presentation_PostShotInitiatedEvent(GAME_ACTOR* shooter, int32_t value);
// Sets bit n (0..31) of the play-flag word the next shot outcome carries;
// a shot start clears it.
void Presentation_MarkShotKind(int32_t n);
uint32_t Presentation_GetPlayFlags();

// Gated. The shot start (only when the possession has none), then the
// shoot event: shooter, the nearest opponent within 213.36 cm, the point
// value by the current ball's three-point flag, the shot clock, the spot.
void Presentation_PostShootEvent(GAME_ACTOR* shooter);
// Gated. The assist when the assist tracker credited one, then (with a
// shoot event and a shot start in the possession) the outcome, appended,
// and the made shot {points, shooter}.
void Presentation_PostShotMadeEvents(GAME_ACTOR* shooter, int32_t points);
// Gated. With a shoot event and a shot start in the possession, unless the
// miss was posted already: the outcome and the missed shot.
void Presentation_PostShotMissedEvents(int32_t points, GAME_ACTOR* shooter);
// Gated. The rebound {player, 1 when his team is not the defence} with the
// ball's spot, whether an opponent stands within 91.44 cm of the ball (by
// his position: no hand points are kept), and what the previous
// possession saw after its shot start (a block, the rebounder's box-out
// either way round, a loose ball, his tip), then the defensive or
// offensive rebound {player, that contesting opponent, the ball's spot}.
void Presentation_PostReboundEvent(GAME_ACTOR* rebounder);
// Gated; game state 10 with both actors.
void Presentation_PostBlockEvent(GAME_ACTOR* blocker, GAME_ACTOR* shooter, int32_t value);
// Gated. Part A the fouler; part B the fouled player, the fouler's block
// (the ball's for type 7), the type, the foul situation (type 7), the
// contact code (types 17, 19, 25), whether a team-mate in the fouler's
// cone stands within 182.88 cm (type 8), 1 when the fouler's side (or
// the offence) is away (type 7), 1 with no holder, the flag (type 19) and
// the value. The whistle's reaction state is gameplay's to set.
void Presentation_PostFoulEvent(int32_t type, GAME_ACTOR* actor1, GAME_ACTOR* actor2, int32_t flag, int32_t value);
// What the fouler was doing, by the newest of the possession's deflection
// (6), slap (3), block (4), inbound (2), catch (1), pick-up (1), pass (2)
// and shoot (0) events, refined by his animation and the ball: 7 caught
// in category 0x11, 8 picked up in 0x22, 1 an inbound without its pass,
// 3 a second deflection or a catch he lost, 5 a deflection by the
// offence. 1 for a null actor.
int32_t Presentation_FindFoulSituation(const GAME_ACTOR* actor);
// Gated.
void Presentation_PostTurnoverEvent(GAME_ACTOR* actor, int32_t kind);
// Gated; game state 10, not in the period's first 5 s.
void Presentation_PostBallDeflectedEvent(GAME_ACTOR* actor);
// Gated; game state 10, not in the period's first 5 s. Part B {the
// slapper, the handler who lost the ball}.
void Presentation_PostBallSlappedEvent(GAME_ACTOR* slapper, GAME_ACTOR* handler);
// Gated. Part B {the tipper}.
void Presentation_PostReboundTipEvent(GAME_ACTOR* tipper);
// Gated. A shooting foul called before the shot left the hands; the event
// carries no payload.
void Presentation_PostShootingFoulNoShotEvent(GAME_ACTOR* fouler, GAME_ACTOR* shooter);
// The free-throw start of the award's shooter (kind 6), then FT1 with the
// made flag (1 when made is 1).
void Presentation_PostSingleFreeThrowEvents(int32_t made);
// Gated. A trip to the line: a new possession, then its start {the award's
// shooter, shots awarded, the award kind 1..10 (else 0)}.
void Presentation_PostFreeThrowStartEvent();
// The next of FT1, FT2, FT3 after the newest free-throw start {shooter,
// made}; nothing without a start or once FT3 is posted.
void Presentation_PostFreeThrowEvent(uint32_t shooter, int32_t made);
// Gated. A made throw of the shooter; a missed one names the shooter of the
// possession's shoot event and needs it and a shot start.
void Presentation_PostFreeThrowMadeEvent(GAME_ACTOR* shooter);
void Presentation_PostFreeThrowMissedEvent();

// Gated; game state 10, or 8 while the inbound works (phase 3). Part B:
// both position blocks, passer, receiver, the kind's code, the bounce and
// lob flags, whether passer and receiver stand clear (no opponent within
// 213.36 cm), whether the pass bits ask a special pass, whether the team
// AI's catch check lets the receiver take it. The pass-style value has no
// source: 0.
void Presentation_PostPassEvent(GAME_ACTOR* passer, GAME_ACTOR* receiver, int32_t kind, const float target[4],
                                int32_t bounce, int32_t lob, uint32_t bits);
// Gated. The catcher, the ball's block, 1 in live play; then the fast break
// when the ball crossed the half-court line this possession and no break
// is posted yet.
void Presentation_PostBallCaughtEvent(GAME_ACTOR* catcher, GAME_BALL* ball);
// Gated; live play, not the local variant, an on-court holder of the
// current ball. The fast-break query of the player AI does not exist, so
// part B stays zero.
void Presentation_PostFastBreakEvent();
// Gated. Part A the stealer; part B the ball's block and 1 when the steal
// intercepted the possession's newest pass (not older than its newest
// catch, and no deflection within 0.07 s after it).
void Presentation_PostStealEvent(GAME_ACTOR* stealer);
// Not gated (the practice's situations warp players in play type 3): the
// cameras cut because players jump; no payload.
void Presentation_PostPlayerWarpEvent();
// Not gated: the half-court holder cleared the ball. Part B {the holder}.
void Presentation_PostBallClearedEvent(GAME_ACTOR* actor);
// Not gated: a photo of the actor for the pressbook. Part B {the actor}.
void Presentation_PostPressbookPhotoEvent(GAME_ACTOR* actor);
// Gated. {value, 1 when the team is not the home record}.
void Presentation_PostTimeoutEvent(TEAM_GAME_RECORD* team, int32_t value);
// Gated. {value}; the second form posts 2.
void Presentation_PostQuarterEndEvent(int32_t value);
void Presentation_PostQuarterEndEvent2();
