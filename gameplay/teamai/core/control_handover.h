// The hand-over of user control between two on-court players: the users of
// the two players' controllers are exchanged with their control states, and
// the locked-player records, the user-focus marker, the take-over time and
// the online record follow. Three wrappers add the bookkeeping of a switch
// with reset, the defender matched to an attacker, and a user leaving a
// player in live play.
//
// A user's locked player is word 6 of his set-up (GameMode_GetUserRole: 0
// roams, 1..5 the court slot he is locked to). What the hand-over tells the
// layers above gameplay (the online game record, the camera and the
// presentation objects the human-control pass steps) comes through
// TEAMAI_CONTROL_SERVICES; an empty entry answers 0 and records nothing.
// Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct PLAYERDATA;
struct EXPRESSION_RECORD;

struct TEAMAI_CONTROL_SERVICES {
  void (*record_game_event)(int32_t kind, GAME_ACTOR* a, GAME_ACTOR* b);
  int32_t (*is_gameplay_camera_active)();
  // The actor's face object and its update, which stores the look kind (0
  // none, 1 looking, 2 at another actor; the point null for kind 0) and
  // steps the face from the actor's face record; null without one.
  void* (*face_object)(GAME_ACTOR* actor);
  void (*update_face)(void* face, const float* look_point, int32_t look_kind, float dt,
                      const EXPRESSION_RECORD* record);
  // The actor's fixed-rate animation object, its pause and its advance in
  // counter ticks; null without one.
  void* (*fixed_rate_object)(GAME_ACTOR* actor);
  int32_t (*is_fixed_rate_paused)(void* object);
  void (*advance_fixed_rate)(void* object, int64_t ticks);
};
// The table is copied; null restores the world without those layers.
void TeamAI_SetControlServices(const TEAMAI_CONTROL_SERVICES* services);
const TEAMAI_CONTROL_SERVICES& TeamAI_GetControlServices();

constexpr int32_t TEAMAI_CONTROL_USERS = 10;
constexpr int32_t TEAMAI_ONLINE_HAND_OVER = 20;
// Per user slot, the first player a position-locked user ever received.
extern PLAYERDATA* TeamAI_FirstLockedPlayer[TEAMAI_CONTROL_USERS];
// Per team (0 home, 1 away), the last player given a user by
// TeamAI_HandOverAndReset or TeamAI_GiveMatchedDefenderToUser.
extern GAME_ACTOR* TeamAI_LastSwitchTarget[2];
// Game start: both records cleared.
void TeamAI_ResetControlHandOver();

// Receiving A gets giving B's user and B gets A's (either may be the
// computer). Nothing under rule bit 10 of rule word 2, or for a player
// without a controller.
void TeamAI_HandOverControl(GAME_ACTOR* a, GAME_ACTOR* b);
void TeamAI_HandOverAndReset(GAME_ACTOR* a, GAME_ACTOR* b);
// The catch's switch: the candidate's user goes to the receiver of the
// ball, with the bookkeeping of a switch (TeamAI_HandOverAndReset).
void TeamAI_SwitchUserToReceiver(GAME_ACTOR* receiver, GAME_ACTOR* candidate);
// The defender matched to attacker X to a human team-mate who may take him.
void TeamAI_GiveMatchedDefenderToUser(GAME_ACTOR* x);
// P went to the computer, Q took the user.
void TeamAI_OnPlayerReleasedToAI(GAME_ACTOR* p, GAME_ACTOR* q);
