// What the game start and the per-frame gameplay step ask of the player
// behaviours.
//
// Game start: Behavior_StartGame runs its seven steps in order (a table of
// named steps heard by Behavior_SetStartTrace): the behaviour modules'
// per-game records, the zeroed pool of 107 stacks, the stacks attached
// (on-court players from index 0, then the bench, then every other actor),
// the second module reset, the start hooks of the court-side performers
// and of the court crew, and the module's further start hooks, counters
// and animation tables. The module steps are the behaviour modules'
// (module_start.h, match_helpers.h); the game-type lists' start hooks and
// the decision code's counters and scratch records, not written yet, name
// their step and run nothing.
//
// Per frame: Actor_UpdateAllControl is the AI tick. Its controller pass
// (Actor_UpdateControllers) decides for every on-court player in list order
// who drives his controller this frame: a computer player (user slot -1)
// gets his saved control state back and runs his stack; a human player
// keeps his input, gets the stick assist and may gather a loose ball; an
// assisted human runs his stack over the restored state unless he holds a
// move that the restore would take away. Then every other actor of the
// all-actor list takes the restored step. The pass keeps no state between
// frames; each player's trace (restore, hook, run, keep move) is heard by
// Behavior_SetControlTrace.
//
// The camera's takeover rule, its cut back to the gameplay camera, the
// user's analog game actions, the pregame teaser and the actor the camera
// focuses come from the layers above through BEHAVIOR_CONTROL_SERVICES; a
// null entry answers as a world without them (takeover allowed, no shot to
// cut, no analog input, no teaser, no focus actor). Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct GAME_BALL;

// Assist flag bits the controller pass reads and writes.
constexpr uint32_t BEHAVIOR_ASSIST_LOCKED_SLOT = 1u << 1;
constexpr uint32_t BEHAVIOR_ASSIST_BIT6 = 1u << 6;
constexpr uint32_t BEHAVIOR_ASSIST_BIT7 = 1u << 7;
constexpr uint32_t BEHAVIOR_ASSIST_KEEP_MOVE_100_124 = 1u << 17;
constexpr uint32_t BEHAVIOR_ASSIST_KEEP_MOVE = 1u << 20;
constexpr uint32_t BEHAVIOR_ASSIST_DRILL_ACTOR = 1u << 23;
// Button bits 6..8 keep their live values over a restore.
constexpr uint32_t BEHAVIOR_LIVE_BUTTONS = 0x1C0u;

struct BEHAVIOR_CONTROL_SERVICES {
  int32_t (*Camera_IsUserTakeoverAllowed)();
  void (*Camera_EndShotOnUserTakeover)();
  // The analog value of a game action in the user's control-slot record.
  float (*Presentation_GetSlotEntryFloatAt)(int32_t user_slot, int32_t action);
  int32_t (*Presentation_IsTeaserActive)();
  GAME_ACTOR* (*Camera_GetFocusActor)();
};
// The table is copied; null restores the world without the layers above.
void Behavior_SetControlServices(const BEHAVIOR_CONTROL_SERVICES* services);
const BEHAVIOR_CONTROL_SERVICES& Behavior_GetControlServices();
int32_t Behavior_IsTeaserActive();
// The actor the current camera focuses; null without a camera.
GAME_ACTOR* Behavior_GetCameraFocusActor();
// The analog value (0..1) of the game action in the user's control-slot
// record; 0 without the layer above.
float Behavior_GetUserActionValue(int32_t user_slot, int32_t action);

// ------------------------------------------------- game start

struct BEHAVIOR_START_STEP {
  const char* name;
  void (*run)();  // null: a module step its module fills
};
constexpr int32_t BEHAVIOR_START_STEP_COUNT = 16;
const BEHAVIOR_START_STEP* Behavior_GetStartSteps();
void Behavior_SetStartTrace(void (*trace)(const char* name));  // null: off
void Behavior_StartGame();

// The module's block of globals, cleared at the game start with the group
// moment (behavior_exits.h); its first word is the loose-ball race mark.
constexpr int32_t BEHAVIOR_MODULE_GLOBAL_WORDS = 16;
int32_t* Behavior_GetModuleGlobals();

void Behavior_ResolveResources();
void Behavior_SetInitialPose(GAME_ACTOR* player);
void Behavior_ResetTeamState();

// ------------------------------------------------- per actor

// Nothing while the actor is inactive (flag bit 0). An empty stack gives an
// on-court player his idle default; any other actor under computer control
// or assist gets neutral control. Then the stack runs, also when empty.
void Behavior_StepActor(GAME_ACTOR* actor);
// The saved control state over the controller (all six words), the move
// cleared through the move-changed hook, then Behavior_StepActor.
void Behavior_StepRestoredActor(GAME_ACTOR* actor);
// For an on-court player with an empty stack, by the current game state:
// 10 the offence default for the offence (or in the local variant 2 mode)
// and the defence default for the defence; 8 the defence default for the
// defence and the offence default for every other player; any other state
// neutral control for a computer or assisted player.
void Behavior_StartIdleDefault(GAME_ACTOR* player);

// ------------------------------------------------- per frame

// The argument is ignored.
void Actor_UpdateAllControl(int32_t user);
void Actor_UpdateControllers(int32_t user);
// The control pass's per-player steps, for the tests (null: off).
void Behavior_SetControlTrace(void (*trace)(const GAME_ACTOR* actor, const char* step));
// Every bench actor that is active (flag bit 0 clear) or still animates
// (flag bit 2) advances its clip by the frame step.
void Behavior_AdvanceBenchAnimations();
void Behavior_UpdateFlowFlags(float dt);
