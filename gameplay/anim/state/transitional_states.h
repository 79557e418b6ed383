// Short states through which gameplay code has an actor do one thing (hold
// a clip, slide to a spot while a clip plays, turn in place, come to rest,
// hold a presentation pose) before it goes back to free movement. The
// caller fills the state's parameter block (the views below) and switches
// with Anim_SwitchState; each update decides every frame whether the actor
// stays, goes back to ANIM_STATE_MOVE or steps out into the state of a
// newly requested move in the same frame.
//
// "Leave to move" clears the lock and switches to ANIM_STATE_MOVE;
// "step out" clears the lock, sets the move index to -1 and runs the
// per-actor step. A path is {displacement x, z, progress, elapsed,
// duration}; advancing it moves the physics position by the change of the
// eased progress times the displacement.
//
// Handlers of other families that these states name (the team AI's, the
// multi-actor animations' and the choosers') are wired where those families
// land; until then the entry is null. The walk-off and random-clip tables
// have no rows until animation content (the default clip set) exists: a
// walk-off hands the actor back to ANIM_STATE_MOVE and a random clip plays
// nothing and draws nothing.
// Services owned by later subsystems come through a table; a null entry
// does what a world without that subsystem does. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

struct ANIM_CLIP;
struct ANIM_STATE;
struct ANIM_STATE_DESC;
struct GAME_ACTOR;

constexpr float ANIM_COAST_DECELERATION = 370.6368f;  // cm/s per second
constexpr int32_t ANIM_TURN_IN_PLACE_RATE = 0x6000;     // 135 degrees a second

struct ANIM_PATH {
  float dx, dz;
  float progress;
  float elapsed;
  float duration;
};
static_assert(sizeof(ANIM_PATH) == 20, "five words");

// Moves the actor along the path to elapsed (eased by the kind).
void Anim_MoveAlongPath(GAME_ACTOR* actor, ANIM_PATH* path, int32_t ease);

// ------------------------------------------------------------ parameter views

struct ANIM_SINGLE_CLIP_WORDS {
  int32_t words[4];
  int32_t stick_leaves;  // word 4: a pushed stick without button 5 ends the clip
};
struct ANIM_BLEND_TO_SPOT_WORDS {
  int32_t target_facing;
  int32_t word1;
  float blend_duration;  // word 2
  int32_t word3;
  float target[4];
};
struct ANIM_CONTACT_SLIDE_WORDS {
  ANIM_PATH path;  // words 0..4
  int32_t word5;
  int32_t slide_kind;  // word 6: 25 or 26
};
struct ANIM_TURN_AND_LEAVE_WORDS {
  int32_t words[4];
  ANIM_PATH path;        // words 4..8
  GAME_ACTOR* partner;  // word 9
};
struct ANIM_CLIP_UNTIL_STICK_WORDS {
  int32_t keep_team;  // word 0: 0 ends the clip once the team loses the ball
  int32_t word1;
  const void* team;  // word 2: the offence's team record at the start
};
struct ANIM_TURN_IN_PLACE_WORDS {
  int32_t words[3];
  int32_t step_out_on_move;  // word 3
};
struct ANIM_STEP_OUT_WORDS {
  float dx, dz, progress;  // words 0..2
  float path_start;        // word 3: clip time the path begins
  float path_end;          // word 4
};
struct ANIM_COAST_WORDS {
  int32_t word0;
  uint32_t clip_flags;  // word 1: 0x100 side, 0x200 slide, 0x400 fixed clips
  int32_t words2[11];
  int32_t slide_angle;  // word 13
  int32_t paused;       // word 14: the slide does not run
  int32_t words15[2];
  float slide_x, slide_z;  // words 17, 18: the dive's slide offset
  float progress;          // word 19
  float start_time;        // word 20: the coast's last update, the dive's start
  float catch_time;        // word 21
};
struct ANIM_COAST_LEAD_WORDS {
  int32_t words[20];
  float target[4];  // words 20..23
  int32_t words24[12];
  float other_target[4];  // words 36..39
};
struct ANIM_TIMED_CLIP_WORDS {
  float end_time;     // word 0: the clip time the state finishes at
  int32_t shot_seen;  // word 1: set by requested moves 18 and 19
  float dx, dz, progress;  // words 2..4
  float path_start;        // word 5
  float path_end;          // word 6
};
struct ANIM_HOLD_WORDS {
  float dx;  // word 0
  int32_t word1;
  float dz;        // word 2
  float progress;  // word 3
  float elapsed;   // word 4
  float duration;  // word 5
  GAME_ACTOR* pair_actor;  // whose clip a paired hold follows
  int32_t frozen;     // nothing more happens while set
  int32_t may_leave;  // the requested moves may end the hold
};
struct ANIM_OPTIONAL_PATH_WORDS {
  int32_t words[2];
  ANIM_PATH path;  // words 2..6
  int32_t active;  // word 7
};
struct ANIM_TIMED_PATH_WORDS {
  ANIM_PATH path;  // words 0..4
};
// The side path and the approach jump share words 67..71.
struct ANIM_APPROACH_WORDS {
  const ANIM_CLIP* approach_clip;  // words 0, 1
  int32_t words2[6];
  float start_a[4];  // word 8: the start with the flag
  int32_t words12[8];
  int32_t facing;  // word 20
  int32_t words21[23];
  float start_b[4];  // word 44: the start without it
  float clip_start;  // word 48
  int32_t words49[18];
  ANIM_PATH path;  // words 67..71
};
static_assert(offsetof(ANIM_COAST_WORDS, slide_angle) == 13 * 4 && offsetof(ANIM_COAST_WORDS, catch_time) == 21 * 4,
              "coast words");
static_assert(offsetof(ANIM_COAST_LEAD_WORDS, other_target) == 36 * 4, "lead-in words");
static_assert(offsetof(ANIM_APPROACH_WORDS, start_a) == 8 * 4 && offsetof(ANIM_APPROACH_WORDS, facing) == 20 * 4 &&
                  offsetof(ANIM_APPROACH_WORDS, start_b) == 44 * 4 && offsetof(ANIM_APPROACH_WORDS, path) == 67 * 4,
              "approach words");
struct ANIM_WALK_OFF_WORDS {
  int32_t turning_out;  // word 0
};

// ------------------------------------------------------------ states

extern const ANIM_STATE_DESC ANIM_STATE_SINGLE_CLIP;
extern const ANIM_STATE_DESC ANIM_STATE_BLEND_TO_SPOT;
extern const ANIM_STATE_DESC ANIM_STATE_CONTACT_SLIDE;    // category 3
extern const ANIM_STATE_DESC ANIM_STATE_CONTACT_SLIDE_B;  // category 4
extern const ANIM_STATE_DESC ANIM_STATE_RANDOM_CLIP;
extern const ANIM_STATE_DESC ANIM_STATE_POSE_LOOP;
extern const ANIM_STATE_DESC ANIM_STATE_TURN_AND_LEAVE;
extern const ANIM_STATE_DESC ANIM_STATE_TURN_AND_LEAVE_B;
extern const ANIM_STATE_DESC ANIM_STATE_CLIP_UNTIL_STICK;
extern const ANIM_STATE_DESC ANIM_STATE_STEP_OUT;
extern const ANIM_STATE_DESC ANIM_STATE_TURN_CHECK;
extern const ANIM_STATE_DESC ANIM_STATE_COAST;
extern const ANIM_STATE_DESC ANIM_STATE_COAST_LEAD_IN;
extern const ANIM_STATE_DESC ANIM_STATE_DIVE_FOR_BALL;
extern const ANIM_STATE_DESC ANIM_STATE_TIMED_CLIP;
extern const ANIM_STATE_DESC ANIM_STATE_HOLD;
extern const ANIM_STATE_DESC ANIM_STATE_OPTIONAL_PATH;
extern const ANIM_STATE_DESC ANIM_STATE_SIDE_PATH;
extern const ANIM_STATE_DESC ANIM_STATE_APPROACH_JUMP;
extern const ANIM_STATE_DESC ANIM_STATE_PRESENT_TIMER;
extern const ANIM_STATE_DESC ANIM_STATE_TIMED_PATH;
extern const ANIM_STATE_DESC ANIM_STATE_MOVE_FACING;
extern const ANIM_STATE_DESC ANIM_STATE_WALK_OFF;
extern const ANIM_STATE_DESC ANIM_STATE_WAIT_FOR_PARTNER;
// ANIM_STATE_SHARED_PATH and its five siblings and ANIM_STATE_TURN_IN_PLACE
// are defined with the predicates and the state routines.

struct ANIM_TRANSITIONAL_SERVICES {
  void (*Replay_StartActorCapture)(int32_t interest, GAME_ACTOR* actor, int32_t channel);
  int32_t (*GameType_GetCueValue)(int32_t kind);
  int32_t (*TeamAI_GetCueBase)(const GAME_ACTOR* actor);
  // The pose-match turn of a clip at a time.
  int32_t (*Ball_GetPoseMatchTurn)(const GAME_ACTOR* actor, const ANIM_CLIP* clip, float time);
  void (*Replay_AddCaptureRecord)(int32_t kind, const GAME_ACTOR* actor, int32_t actor_code);
  void (*MultiAnim_UpdatePairFollow)(GAME_ACTOR* actor);
  void (*TeamAI_StartPass)(GAME_ACTOR* actor);
  // Presentation: the hold, its tracked actor, and its slot-1 timer.
  int32_t (*Presentation_IsHolding)();
  GAME_ACTOR* (*Presentation_GetTrackedActor)();
  float (*Presentation_GetPropSlotTime)(int32_t slot);
  float (*Presentation_GetPropSlotLimit)(int32_t slot);
  void (*Presentation_SetPropSlotTime)(int32_t slot, float time);
  // The player's own pose clip (null: none).
  const ANIM_CLIP* (*GameType_GetPoseClip)(const GAME_ACTOR* actor);
};
void Anim_SetTransitionalServices(const ANIM_TRANSITIONAL_SERVICES* services);
ANIM_TRANSITIONAL_SERVICES Anim_GetTransitionalServices();  // the table in use

// The shared path states' two path sets: one for the designated first
// actor, one for every other actor.
ANIM_PATH* Anim_GetSharedPath(int32_t first);
void Anim_SetSharedPathFirstActor(const GAME_ACTOR* actor);

int32_t Anim_UpdateSingleClip(GAME_ACTOR* actor);
int32_t Anim_UpdateBlendToSpot(GAME_ACTOR* actor);
int32_t Anim_UpdateSharedPath(GAME_ACTOR* actor);
int32_t Anim_UpdateContactSlide(GAME_ACTOR* actor);
int32_t Anim_UpdateTurnAndLeave(GAME_ACTOR* actor);
int32_t Anim_UpdateClipUntilStick(GAME_ACTOR* actor);
int32_t Anim_UpdateTurnInPlace(GAME_ACTOR* actor);
int32_t Anim_UpdateStepOut(GAME_ACTOR* actor);
int32_t Anim_UpdateTurnCheck(GAME_ACTOR* actor);
int32_t Anim_UpdateCoast(GAME_ACTOR* actor);
int32_t Anim_UpdateDiveForBall(GAME_ACTOR* actor);
int32_t Anim_UpdateTimedClip(GAME_ACTOR* actor);
int32_t Anim_UpdateHold(GAME_ACTOR* actor);
int32_t Anim_UpdateOptionalPath(GAME_ACTOR* actor);
int32_t Anim_UpdateSidePath(GAME_ACTOR* actor);
int32_t Anim_UpdatePresentTimer(GAME_ACTOR* actor);
int32_t Anim_UpdateTimedPath(GAME_ACTOR* actor);
int32_t Anim_UpdateMoveFacing(GAME_ACTOR* actor);
int32_t Anim_UpdateWalkOff(GAME_ACTOR* actor);
int32_t Anim_UpdateWaitForPartner(GAME_ACTOR* actor);

void Anim_EnterRandomClip(GAME_ACTOR* actor);
void Anim_EnterPoseLoop(GAME_ACTOR* actor);
void Anim_EnterApproachJump(GAME_ACTOR* actor);
void Anim_SetupApproachJump(GAME_ACTOR* actor, int32_t with_clip);
void Anim_EnterCoast(GAME_ACTOR* actor);
void Anim_FinishToCoast(GAME_ACTOR* actor, const ANIM_CLIP* ended);
void Anim_EnterWalkOff(GAME_ACTOR* actor);
void Anim_ExitHoldBallState(GAME_ACTOR* actor);
