// Small queries that gameplay code of every subsystem calls many times a
// frame: the ball holder, whether an actor holds the ball or runs a named
// script, unassisted human control, the intrusive attachment list that
// carries a held ball, a lazily resolved animation reference, the move
// spring's stiffness, game-state and drill predicates and the game-clock
// getter of the constant parameter table. None keeps state. The menu
// queries of the front end live with the menus. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

struct ACTOR_ATTACHMENT;
struct ACTOR_CONTROLLER;
struct ANIM_CLIP;
struct GAME_ACTOR;
struct GAME_BALL;

// Null under the local variant-2 mode and when there is no current ball.
GAME_ACTOR* Anim_GetBallHolder();
int32_t Anim_ActorHoldsBall(const GAME_ACTOR* actor);
// A player whose named-script record has a command to run.
int32_t Anim_IsRunningNamedScript(const GAME_ACTOR* actor);
// A user's controller (slot not -1) with no assist flag set.
int32_t Actor_IsUnassistedHuman(const ACTOR_CONTROLLER* controller);
// The computer's, or one that a drill or assist bit 17 or 21 hands to it.
int32_t Actor_IsComputerOrAssisted(const ACTOR_CONTROLLER* controller);

// Pushes the node at the front of the owner's list.
void Anim_LinkNode(ACTOR_ATTACHMENT* node, GAME_ACTOR* owner);
// Puts the ball's node at the front of the actor's list as a ball node and
// makes the actor its holder; the ball must be out of any list.
void Anim_AttachBallToActor(GAME_BALL* ball, GAME_ACTOR* actor);
// Takes the node out of its owner's list, clears its links and owner and
// returns its old next node. A node without owner is only cleared.
ACTOR_ATTACHMENT* Anim_UnlinkNode(ACTOR_ATTACHMENT* node);

// The locomotion step's move-spring stiffness at speed factor x (0..1):
// 250 except for a player in live play (game state 10), where the ball,
// the stick and the player's rating 27 set it.
float Anim_GetMoveSpringStiffness(const GAME_ACTOR* actor, float x);

float Anim_Atan2Angle(float x, float z);
// Copies 32-bit words until the destination reaches destination + bytes;
// a count below one word copies nothing.
void Util_CopyWords(void* destination, const void* source, size_t bytes);


// Live or stoppage states that hold the stance (9, 10, 18), outside the
// local variant 2 and HORSE.
int32_t GameType_IsInPlayState();
// 0 in game states 1, 3 to 7 and 19.
int32_t GameType_IsOpenPlayState();
int32_t GameType_IsDrillEleven();

// The state with id 0x1a000000 keeps two flags and a float; a player in it
// takes the group away.
int32_t Anim_IsGroupStateFree();
float Anim_GetGroupStateValue();
// Written by that state's enter and update routines.
void Anim_SetGroupStateWords(int32_t first_flag, int32_t second_flag, float value);

// Anim_IsUserActionPrompted is with the action-state queries (action_queries.h).
