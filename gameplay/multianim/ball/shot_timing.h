// Shots the game starts by script (a jump shot of the ball's shot code, a
// shot restarted by a rules state, a presentation moment): the switch into
// the shot state, the timing record filled from the animation's release
// event, the player's signature turn where the shot kind allows it, the
// release point and heading, and the common last steps. The release
// evaluator tells the shot controls how far the release window has come.
// The shot set-up, animation choice, release point and jump flight are the
// ball's named entries of multianim_seams.h. Main thread only.
#pragma once
#include <cstdint>

struct ANIM_CLIP;
struct ANIM_EVENT;
struct GAME_ACTOR;

// Release states.
enum : int32_t {
  SHOT_RELEASE_WAITING = 0,
  SHOT_RELEASE_HELD = 1,
  SHOT_RELEASE_RELEASED = 2,
  SHOT_RELEASE_BY_USER = 3,
  SHOT_RELEASE_FORCED = 4
};

// The timing record of a running shot (in the shot state's block). Times
// are seconds of the shot; `time` is where the shot stands now.
struct MULTIANIM_SHOT_TIMING {
  int32_t valid;
  int32_t kind;
  float length;
  float release_event_time;
  float second_length;
  int32_t event_kind;
  float release_time;
  float fallback_time;
  int32_t release_state;
  float window_start, hold, release, window_end;
  float time;
  float forced_time;  // the forced path's release time
};
MULTIANIM_SHOT_TIMING* MultiAnim_GetShotTiming(GAME_ACTOR* actor);

// The first event 0x13, 0x1f, 0x1d or 0x1e; null none. Its time, 0 none.
const ANIM_EVENT* MultiAnim_FindReleaseEvent(const ANIM_CLIP* animation);
float MultiAnim_GetReleaseEventTime(const ANIM_CLIP* animation);
// second null: the first stands for it.
void MultiAnim_FillShotTiming(MULTIANIM_SHOT_TIMING* record, const ANIM_CLIP* animation, const ANIM_CLIP* second);
// The reported release state; out_state and out_weight may be null. A
// window ending at or before 0 has weight 1.
int32_t MultiAnim_EvalShotRelease(MULTIANIM_SHOT_TIMING* record, int32_t released, int32_t* out_state,
                                  float* out_weight);

// The signature heading of a scripted shot: the entry's angle (degrees)
// less its base angle plus the input offset, mirrored for a left-hander,
// added to the angle toward the basket; 16-bit.
int32_t MultiAnim_GetSignatureHeading(float entry_degrees, int32_t base_angle, int32_t offset, int32_t left_handed,
                                      int32_t to_basket);
// The jump shot's signature turn of kind k (0 for kinds 2, 3, 4 and any
// other than 0, 1, 5..9).
int32_t MultiAnim_GetJumpShotTurn(int32_t kind, float entry_degrees, int32_t base_angle);

void MultiAnim_StartScriptedShot(GAME_ACTOR* shooter, int32_t signature, int32_t heading_offset,
                                 int32_t second_offset);
void MultiAnim_RestartScriptedShot(GAME_ACTOR* shooter);
void MultiAnim_StartJumpShotScript(GAME_ACTOR* shooter, int32_t kind, int32_t heading, int32_t choice, float scale);
void MultiAnim_FinishShotStart(GAME_ACTOR* shooter);
