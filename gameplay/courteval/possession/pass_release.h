// The pass release event: every pass and pass fake of a player goes
// through CourtEval_OnPassReleased, which updates the ball's flags, keeps the
// last passer's user slot and the last pass kind, hands a user's receiver
// his control, posts the pass to the defence (a slot-2 happening,
// ball/reactions/ball_side_states.h) and
// picks the defender who reacts to it. A fake makes each defender bite with
// a chance that falls with the fakes before it.
//
// The glance after the pass, the passer's expression switch, the rules'
// pass context and bookkeeping, the fake-pass director event, the game
// mode's challenge count, the device test of a passer's user and the
// reacting defender of a receive state are the code of other subsystems,
// asked through named entries (COURTEVAL_PASS_RELEASE_SERVICES); unset,
// none of them happens, every device passes its test and no receive state
// names a defender. Draws come from the game generator: one per defender
// at a fake. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct GAME_BALL;

constexpr float COURTEVAL_PASS_REACH = 609.6f;
constexpr float COURTEVAL_PASS_LOOK_AHEAD = 0.3f;
constexpr float COURTEVAL_LONG_PASS = 1524.0f;
constexpr float COURTEVAL_SHORTEST_PASS = 0.1f;

struct COURTEVAL_PASS_RELEASE_SERVICES {
  void (*glance_after_contact)(GAME_ACTOR* passer, GAME_ACTOR* receiver, int32_t argument);
  void (*switch_passer_expression)(GAME_ACTOR* passer);
  void (*Rules_NotePassContext)(GAME_ACTOR* passer, GAME_ACTOR* receiver, float value);
  void (*Presentation_PostFakePassEvent)(GAME_ACTOR* passer);
  void (*pass_bookkeeping)(GAME_ACTOR* passer, GAME_ACTOR* receiver);
  // The game mode's challenge pass count (it counts only in its career
  // challenge of game type 26).
  void (*challenge_pass_count)();
  // 1 when the device of the passer's user fails its test.
  int32_t (*device_test_fails)(GAME_ACTOR* passer);
  // The defender a receiver's receive state (category 0x11) names when its
  // reaction flag is set; none otherwise.
  GAME_ACTOR* (*receive_state_reactor)(GAME_ACTOR* receiver);
};
// The table is copied; any entry may be null; null restores the empty world.
void CourtEval_SetPassReleaseServices(const COURTEVAL_PASS_RELEASE_SERVICES* services);
const COURTEVAL_PASS_RELEASE_SERVICES* CourtEval_GetPassReleaseServices();

void CourtEval_OnPassReleased(GAME_ACTOR* passer, GAME_ACTOR* receiver, const float start[4], const float target[4],
                              float speed, int32_t kind, int32_t glance, int32_t fake, int32_t extra);
// A launched pass or hand-off (the ball, the team AI and the multi-actor
// passes call it when the pass is planned): keeps the passer, receiver,
// kind and glance word for the throw; the event itself waits for
// CourtEval_OnPassInFlight. The other words are the caller's (its catch
// time, turn word and catch-height fraction). Returns 1.
int32_t CourtEval_LaunchPass(GAME_ACTOR* passer, GAME_ACTOR* receiver, const float from[4], const float target[4],
                             float catch_time, int32_t kind, int32_t glance, int32_t word, float fraction);
// The pass leaving the passer's hands toward the receiver: the pass event
// from the ball's position to the target, its speed the planar length over
// the flight left to the ball's catch time (at least a frame), with the
// glance word of the launch that planned it (0 without one).
void CourtEval_OnPassInFlight(GAME_ACTOR* passer, GAME_ACTOR* receiver, GAME_BALL* ball, int32_t kind,
                              const float target[4], int32_t catch_class, uint32_t flags);
void CourtEval_ReactToFakePass(GAME_ACTOR* passer, GAME_ACTOR* receiver, const float target[4]);
// The point a defender aims at to cut the pass from `start` to `target`:
// the target moved back toward the start by the lead curve of the pass's
// length (at most the length), on the floor.
void CourtEval_GetPassAimPoint(const float start[4], const float target[4], float out[4]);
// The reacting defender, or none (no receiver, a fake, a pass under 0.1 cm,
// play type 3 without option 1, 2 or 4).
GAME_ACTOR* CourtEval_ChoosePassDefender(GAME_ACTOR* passer, GAME_ACTOR* receiver, const float start[4],
                                         const float target[4], float speed, int32_t kind, int32_t fake);
// The chance that a defender of the rating (rating 25) bites a fake made
// after that many fakes: {1.0, 0.8, 0.33, 0} by fakes x the bite table.
float CourtEval_GetFakeBiteChance(int32_t fakes_before, float rating);
// The user slot of the last passer (0..9, 8 for a user without a slot, -1
// none) and the kind of the last pass; -1 and 0 at game start.
int32_t CourtEval_GetLastPasserSlot();
int32_t CourtEval_GetLastPassKind();
void CourtEval_ResetPassRelease();
