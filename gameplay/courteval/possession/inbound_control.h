// Court evaluation's set-up of a throw-in and its hand-overs. The set-up
// runs when play stops for an inbound: every on-court stack is cleared (a
// pinned top kept), the users' hand-overs run, the line-up walks to its
// spots (or the rules' restricted inbound puts the thrower-in and receiver
// on their rows), the defenders reset and the thrower-in gets
// BEHAVIOR_INBOUND_PASSER. A user who controls the thrower-in gives him up
// to a computer team-mate (the receiver when he is computer-controlled,
// else the first computer-controlled team-mate), unless the user is locked
// to his court slot (user set-up word 6) or the rules keep the inbound to
// the users; a computer inbounder takes over the first human team-mate's
// user the same way.
//
// The thrower-in is the rules' inbounder, the line-up the actor core's
// inbound receiver and further players with their formation's spots. The
// line-up placement of a repeated inbound, the request-record reset, the
// pair set-up, the play-flag clear, the game event and the thrower-in's own set-up are named entries
// (COURTEVAL_INBOUND_SERVICES); unset they do nothing. Draws come from the
// game generator: one start delay per walker, and its growth. Main thread
// only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

constexpr int32_t COURTEVAL_INBOUND_SET_UP_EVENT = 197;

struct COURTEVAL_INBOUND_SERVICES {
  void (*place_line_up)(TEAM_GAME_RECORD* offence, int32_t negative_side);
  void (*reset_requests)(GAME_ACTOR* actor);
  void (*pair_set_up)(GAME_ACTOR* thrower_in, GAME_ACTOR* receiver);
  void (*clear_play_flag)();
  void (*raise_game_event)(int32_t event);
  void (*thrower_in_set_up)(GAME_ACTOR* thrower_in);
  // The ball kind test that makes the first walker the inbound receiver.
  int32_t (*ball_kind_test)();
};
// The table is copied; any entry may be null; null restores the empty world.
void CourtEval_SetInboundServices(const COURTEVAL_INBOUND_SERVICES* services);
const COURTEVAL_INBOUND_SERVICES* CourtEval_GetInboundServices();

void CourtEval_SetUpInbound(TEAM_GAME_RECORD* offence);
void CourtEval_GiveUpControlForInbound(GAME_ACTOR* thrower_in);
void CourtEval_HandOverToInbounder();
// The inbound set-up's ready word (1 once the set-up ran; cleared at game
// start) and the offence's inbound receiver it names (none at the start).
int32_t CourtEval_IsInboundReady();
GAME_ACTOR* CourtEval_GetInboundReceiver();
void CourtEval_ResetInboundSetUp();
