// The handlers that many state descriptors share: the default finish and
// its variants, the straight-path updates and the early leave on a new
// move, the enters that count repeated entries or post an actor cue, the
// direct switch to the next free-throw state, and the small exits that
// undo what a state put on the actor before the common exit runs.
//
// Path states keep the path at the start of their parameter block
// (ANIM_PATH_WORDS); paired states (categories 2, 4 and 7) keep the
// partner beside it. The replay capture, the script globals, the online
// game events and the presentation's tracked actor lie above gameplay:
// they are reached through the services table below, and a null entry is
// a world without that subsystem (no capture open, nothing tracked).
// Main thread only.
#pragma once
#include <array>
#include <cstdint>

struct ANIM_CLIP;
struct ANIM_STATE;
struct ANIM_STATE_DESC;
struct GAME_ACTOR;

// The path words (and the pair words after them) of path and pair states.
struct ANIM_PATH_WORDS {
  float path_dx;  // cm
  float path_dz;
  float path_progress;  // 0..1 reached so far
  float path_elapsed;   // s
  float path_duration;  // s
  GAME_ACTOR* partner;  // paired states: the other actor, or null
  int32_t pair_words[12];
  GAME_ACTOR* partner_link;  // the partner's pair link (a back-down partner)
  int32_t pair_words2[8];
  int32_t row_kind;  // the pair's row kind; 25 a back-down
};

// The repeat counter a player owns.
struct ANIM_REPEAT_COUNTER {
  int32_t count;
  float expiry;  // s
};

constexpr int32_t ANIM_CUE_BASE_COUNT = 302;
constexpr int32_t ANIM_CUE_VALUE_COUNT = 24;
constexpr float ANIM_REPEAT_WINDOW = 10.0f;        // s an entry counts towards the next
constexpr float ANIM_REPEAT_AFTER_PAIR = 5.0f;     // s after the pair-move state ended
constexpr float ANIM_STEER_HOLD_TIME = 0.75f;      // s a steering path keeps going
constexpr float ANIM_STEER_MIN_STICK = 0.625f;
constexpr int32_t ANIM_STEER_MAX_GAP = 8193;       // 16-bit units: beyond 45 degrees
constexpr uint32_t ANIM_HOLD_RELEASED_BODY_FLAG = 1u << 3;  // body flag word: a hold was released

// Cue bases by reaction id 0..301 (other ids read 0) and cue values by
// cue kind 0..23.
extern const std::array<uint8_t, ANIM_CUE_BASE_COUNT> ANIM_CUE_BASE_TABLE;
extern const int32_t ANIM_CUE_VALUE_TABLE[ANIM_CUE_VALUE_COUNT];
int32_t Anim_GetCueBase(int32_t reaction_id);
// The actor's reaction record's base; 0 without a record.
int32_t Anim_GetActorCueBase(const GAME_ACTOR* actor);

// Capture kinds by actor kind (0: none).
extern const int32_t ANIM_CAPTURE_KIND_BY_ACTOR[16];

struct ANIM_HANDLER_SERVICES {
  // Ends (or drops) the actor's open capture record of the kind and channel.
  void (*Replay_FindCaptureRecord)(int32_t kind, int32_t channel, GAME_ACTOR* actor, int32_t flags);
  void (*Script_SetGlobalNumber)(int32_t index, float value);
  void (*Online_RecordGameEvent)(int32_t event);
  // Ends the presentation's tracked-actor slot when one is active.
  void (*Presentation_EndTrackedActor)(GAME_ACTOR* actor);
};
void Anim_SetHandlerServices(const ANIM_HANDLER_SERVICES* services);
ANIM_HANDLER_SERVICES Anim_GetHandlerServices();  // the table in use

// The descriptor a handler here switches into; defined with its routines
// in single_clip_states.cpp.
extern const ANIM_STATE_DESC ANIM_STATE_GREETING;  // 0x14000000

// Ease of a path: 0 linear, 1 square, 2 square root, 3 smoothstep; clamped
// to 0..1, and 1 for a duration below 1.1920929e-7.
float Anim_EaseProgress(int32_t mode, float t, float duration);
// Moves the physics position by (new - old progress) × displacement in x
// and z; stores and returns the increment.
float Anim_AdvanceAlongPath(GAME_ACTOR* actor, int32_t mode, float elapsed, float duration, float dx, float dz,
                            float* progress);
// Clears the partner word; a partner in category 2, 4 or 7 is unlocked and
// switched to ANIM_STATE_MOVE.
void Anim_ReleasePartner(GAME_ACTOR* actor);
// Writes the move and its argument into the controller (its move-changed
// hook hears the move), lifts the state lock, forgets the move index and
// steps the actor at once.
void Anim_IssueMoveAndStep(GAME_ACTOR* actor, int32_t move, int32_t argument);

// Finishes.
void Anim_DefaultFinish(GAME_ACTOR* actor, const ANIM_CLIP* ended);
void Anim_FinishTurnToSavedFacing(GAME_ACTOR* actor, const ANIM_CLIP* ended);
void Anim_FinishTurnToRootForward(GAME_ACTOR* actor, const ANIM_CLIP* ended);
void Anim_FinishReleaseHold(GAME_ACTOR* actor, const ANIM_CLIP* ended);
void Anim_FinishNotifyDunkContest(GAME_ACTOR* actor, const ANIM_CLIP* ended);
// Called from outside: the default finish without animation, only while
// game-type rule 2 reads 1.
void Anim_FinishIfRuleActive(GAME_ACTOR* actor);
void Anim_FinishMoveState(GAME_ACTOR* actor, const ANIM_CLIP* ended);
void Anim_FinishReplay(GAME_ACTOR* actor, const ANIM_CLIP* ended);
void Anim_FinishToMultiState(GAME_ACTOR* actor, const ANIM_CLIP* ended);
void Anim_FinishToNextRoutineState(GAME_ACTOR* actor, const ANIM_CLIP* ended);

// Updates; the leave returns 1 when it left.
int32_t Anim_UpdateFollowPath(GAME_ACTOR* actor);
int32_t Anim_LeaveOnRequestedMove(GAME_ACTOR* actor);
int32_t Anim_UpdatePathThenLeave(GAME_ACTOR* actor);
int32_t Anim_UpdatePathThenSteer(GAME_ACTOR* actor);

// Enters.
void Anim_EnterCountRepeat(GAME_ACTOR* actor);
// Posts the actor's cue base + the kind's cue value (kind 19: + 65).
void Anim_PostActorCueOfKind(GAME_ACTOR* actor, int32_t kind);
void Anim_EnterPostCue5(GAME_ACTOR* actor);
void Anim_EnterPostCue7(GAME_ACTOR* actor);
void Anim_EnterPostCue14(GAME_ACTOR* actor);
void Anim_EnterPostCue15(GAME_ACTOR* actor);
void Anim_EnterPostCue18(GAME_ACTOR* actor);
void Anim_EnterPostCue19(GAME_ACTOR* actor);

// The patterns the exits share.
// Body priority 0, hold bit (5) cleared and bit 3 set; the AI record's
// contact-pair words 0.
void Anim_ReleaseHoldRecord(GAME_ACTOR* actor);
// The body's hold bit and priority cleared, nothing else.
void Anim_ClearBodyHold(GAME_ACTOR* actor);
void Anim_CloseCaptureRecord(GAME_ACTOR* actor, int32_t channel);
void Anim_ClearHoldMark(ANIM_STATE* state);

// Exits.
void Anim_ExitPathState(GAME_ACTOR* actor);
void Anim_ExitReleaseHold(GAME_ACTOR* actor);
void Anim_ExitAfterTimedStep(GAME_ACTOR* actor);
void Anim_ExitPlain(GAME_ACTOR* actor);
void Anim_ExitCountRepeat(GAME_ACTOR* actor);
void Anim_ExitWithCapture14(GAME_ACTOR* actor);
void Anim_ExitRestartBlend(GAME_ACTOR* actor);
void Anim_ExitWithCapture18(GAME_ACTOR* actor);
void Anim_ExitCoastA(GAME_ACTOR* actor);
void Anim_ExitCoastB(GAME_ACTOR* actor);
// Leaves the ended state's playback running: no common exit.
void Anim_ExitCoastC(GAME_ACTOR* actor);
void Anim_ExitApproachJump(GAME_ACTOR* actor);
void Anim_ExitClearHold(GAME_ACTOR* actor);
void Anim_ExitFreeThrowMeter(GAME_ACTOR* actor);
void Anim_ExitUnhold(GAME_ACTOR* actor);
void Anim_ExitWithCapture19(GAME_ACTOR* actor);
void Anim_ExitLanding(GAME_ACTOR* actor);
// What the landing exits share: the capture record of channel 5 closed and
// script global 60 set to 1.
void Anim_CloseLandingRecord(GAME_ACTOR* actor);
void Anim_ExitWalkOff(GAME_ACTOR* actor);
void Anim_ExitCategory13(GAME_ACTOR* actor);
