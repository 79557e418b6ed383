// Human and computer control drive an actor through one ACTOR_CONTROLLER
// (engine/input/actor_controller.h): input code writes a user's sticks and
// buttons into it, behaviours write a computer player's requests, and the
// animation-state switch reads the requested move. This module owns the
// pool of 107 records, the default state-switch hook, the binding of users
// to players at match start and after a change, and the look-ups of a
// user's player.
//
// Per-user memory (ten entries, by user slot): the preferred player (set
// when a position-locked user is first bound) and the last player (written
// by court evaluation). A user's position lock is word 6 of the user's
// set-up: 0 none, 1..5 a court slot. User slots outside 0..9 find nothing
// and change nothing. Main thread only.
#pragma once
#include <cstdint>

#include "engine/input/actor_controller.h"

struct GAME_ACTOR;
struct PLAYERDATA;

constexpr int32_t ACTOR_CONTROLLER_POOL = 107;
constexpr int32_t ACTOR_CONTROL_USERS = 10;
constexpr int32_t ACTOR_MOVE_TABLE_SIZE = 168;
constexpr uint32_t ACTOR_BUTTON_PINNED = 1u << 12;
constexpr uint32_t ACTOR_ASSIST_NO_RUMBLE = 1u << 17;

// The pool entry n, null outside 0..106 (tests and tools).
ACTOR_CONTROLLER* Actor_GetControllerRecord(int32_t n);
// Clears all 107 records.
void Actor_ClearControllers();
// Gives each actor of the all-actor list the next record from the first
// index: user slot -1, mode 0, the default hook. Returns the next index;
// actors past the pool get none.
int32_t Actor_AttachControllers(int32_t first);
// Default state-switch hook: consumes the requested move.
void Actor_ConsumeMove(ACTOR_CONTROLLER* controller, void* context);
ACTOR_CONTROLLER* Actor_GetController(const GAME_ACTOR* actor);

// Match start: the six steps in order. The trace (null: off) hears the name
// of each step's call.
void Actor_SetStartControlTrace(void (*trace)(const char* name));
void Actor_StartControl();
// Binds users to computer-controlled players: mode 0 the first of the
// side, 1 by remembered player, 2 by position lock. Other modes bind none.
void Actor_AssignUsersToPlayers(int32_t mode);
void Actor_ReassignUsers();
// Binds the user to the player (nothing for a null player), then sets the
// players' user-side flags.
void Actor_BindUserToPlayer(GAME_ACTOR* actor, int32_t user, GAME_ACTOR* player);
// The actor's controller goes to the user (0..9), or to computer control
// with -1; then the players' user-side flags. Nothing for another user.
void Actor_AssignToUser(GAME_ACTOR* actor, int32_t user);
GAME_ACTOR* Actor_FindUserPlayer(int32_t user);
// Walks the actor's team-mates once from the actor; null after a full turn.
GAME_ACTOR* Actor_FindNextComputerTeammate(GAME_ACTOR* actor);
int32_t Actor_HasPositionLockedUser(const ACTOR_CONTROLLER* controller);
// 0 for a slot outside 0..9; else clears the preferred player and gives 1.
int32_t Actor_ClearPreferredPlayer(int32_t user);
PLAYERDATA* Actor_GetPreferredPlayer(int32_t user);
PLAYERDATA* Actor_GetLastPlayer(int32_t user);
void Actor_SetLastPlayer(int32_t user, PLAYERDATA* player);
int32_t Actor_IsSingleUserMode();
// Idle-user takeover: the gameplay state word that enables it. Nothing in
// the game sets the word, so it stays clear (0).
int32_t Actor_IsTakeoverEnabled();
void Actor_ClearSingleUserMode();

void Actor_ApplyMoveLocks(ACTOR_CONTROLLER* controller);
void Actor_RefreshControlMode(GAME_ACTOR* actor);
void Actor_CancelComputerMovesInOneOnOne();
void Actor_ClearNonPlayerInput();
int32_t Actor_CanUserTakeControl(const ACTOR_CONTROLLER* controller, GAME_ACTOR* candidate);
int32_t Actor_IsControlPinned(const ACTOR_CONTROLLER* controller);
// The catch's user-switch tests: whether the user of user_actor's
// controller may take the receiver over, and whether the actor is pinned
// to its control (Actor_IsControlPinned of its controller).
int32_t Actor_MaySwitchTo(GAME_ACTOR* user_actor, GAME_ACTOR* receiver);
int32_t Actor_IsLockedToUser(GAME_ACTOR* actor);
GAME_ACTOR* Actor_FindFirstHumanPlayer();
GAME_ACTOR* Actor_FindNextHumanPlayer(const GAME_ACTOR* actor);
GAME_ACTOR* Actor_FindPlayerOfUser(int32_t user);

// The sideways filter switch (a gameplay flag, off until set).
void Actor_SetSidewaysFilter(int32_t on);
void Actor_FilterStickSideways(float* magnitude, int32_t* angle);

int32_t Actor_IsDirectionalMove(int32_t move);  // 1..16
int32_t Actor_IsMove97Or101(int32_t move);
int32_t Actor_IsMoveOfClassA(int32_t move);  // 4, 5, 6, 11, 16
int32_t Actor_IsMoveOfClassB(int32_t move);  // 17, 20..41
