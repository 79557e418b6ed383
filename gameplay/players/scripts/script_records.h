// Named-script records and the operations that time a script's clip and
// move its actor. Each player of the 10-actor pool has one record (by its
// pool index) and the proxy actor, a single extra player that mirrors a
// copied player, has its own. The script clip slots name the clips that
// scripts play by slot; slot -2 is the record's own clip.
//
// The interpreter (named_scripts.h) calls these operations through its
// operation table; each reads its further operands at the record's cursor
// and never past the blob's command area (a script that would is ended).
// Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct ANIM_CLIP;
struct ANIM_MULTI_CLIP;
struct ANIM_STATE_DESC;
struct ANIM_ROOT_DELTA;
struct ACTOR_MATRIX;

constexpr int32_t SCRIPT_RECORD_POOL = 10;
constexpr int32_t SCRIPT_CLIP_SLOT_COUNT = 21;
constexpr int32_t SCRIPT_OWN_CLIP_SLOT = -2;
constexpr float SCRIPT_DEFAULT_GRAVITY = -30.295277f;  // feet per second squared
constexpr float SCRIPT_FEET_TO_CM = 30.48f;

// modes bits.
constexpr uint32_t SCRIPT_MODE_BALLISTIC = 1u << 1;
constexpr uint32_t SCRIPT_MODE_REANCHOR_ROOT = 1u << 16;
constexpr uint32_t SCRIPT_MODE_RESET_ROOT_STEP = 1u << 17;
constexpr uint32_t SCRIPT_MODE_CLIP_EVENTS = 1u << 19;
constexpr uint32_t SCRIPT_MODE_ALIGN_WHILE_RAMP = 1u << 20;
constexpr uint32_t SCRIPT_MODE_ALIGN_HEIGHT = 1u << 21;  // also: no gravity
constexpr uint32_t SCRIPT_MODE_ALIGN_PLANAR = 1u << 22;
// flags bits.
constexpr uint32_t SCRIPT_FLAG_FINISHED = 1u << 0;
constexpr uint32_t SCRIPT_FLAG_TIMED_PLAY = 1u << 1;
constexpr uint32_t SCRIPT_FLAG_RAMP = 1u << 2;
constexpr uint32_t SCRIPT_FLAG_PROXY_START = 1u << 3;
constexpr uint32_t SCRIPT_FLAG_PROXY_COPY = 1u << 4;
constexpr uint32_t SCRIPT_FLAG_FOLLOW_RATE = 1u << 5;

struct NAMED_SCRIPT_RECORD {
  const uint32_t* next;       // next command; null when no script runs
  const uint32_t* variables;  // return slot: the blob's count word (idle) or a return position
  uint32_t name_hash;
  const char16_t* name;
  uint32_t modes;
  uint32_t flags;
  int32_t wait;
  int32_t sub_index;     // the actor's part of a multi-actor clip
  int32_t clip_slot;     // -2 own clip, else 0..20
  int32_t pending_slot;  // taken over when a timed play ends; -1 none
  float target_time, current_time, start_time, previous_time;
  float rate;
  float rate_scale;
  float rate_floor;
  float play_duration, ramp_end, play_elapsed, ramp_elapsed;
  uint32_t root_flags;  // bit 0: the script's root motion moves the actor
  const ANIM_CLIP* own_clip;
  float start_value_b, start_value_a;
  int32_t start_words[3];
  int32_t start_mode;
  int32_t scratch;
  int32_t no_advance;  // 1: the interpreter does not advance the clip in this pass
  const ANIM_STATE_DESC* state_word;
  int32_t landing_event;
  int32_t frames_a;  // a frame count (1/60 s) for the play-to-time target
  float preset_a, preset_b, preset_c;
  float preset_time1, preset_time2, preset_time3;
  int32_t frames_b;  // a frame count (1/60 s) for the play-to-time duration
  float budget, step_time;
  float root_height;
  int32_t start_with_frame_time;
  int32_t bone_a, bone_b;
  int32_t bone_word;  // the angle operand after the two bones
  float velocity[4];  // feet per second
  float align_point[4];
  float flight_time, flight_duration;
  float height;  // cm
  float gravity;
  float slide_x, slide_z, slide_elapsed, slide_duration, slide_previous;
  // The interpreter's registers and the play operation's words.
  int32_t int_registers[8];
  float float_registers[8];
  int32_t extra_play_word;
  int32_t extra_play_words[2];
  float rate_factor;
  int32_t facing_target_set;
  int32_t facing_target;  // 16-bit angle
  float root_scale[2];
  float ramp_timers[2];
  float play_rate_ratio;
  float apex_height, apex_offset;
  // The behaviour commands' words: the status word (bit 4: the waits are
  // skipped; bit 3), the second flag word (the first is `modes`, which the
  // flag commands set so that a script can ask for its clip's events and
  // its alignment), a value word with its preset, the key
  // word a lock command may ask for, the side word an angle alternate reads
  // and the stored facing an angle may start from.
  uint32_t status;
  uint32_t flag_word2;
  int32_t value;
  int32_t preset_value;
  uint32_t key_word;
  int32_t side_word;
  int32_t stored_facing;
  // The shot start's words: cleared when a shot starts, then filled by the
  // shot chooser that took it for the shot script it starts (the shot's
  // animation is the record's own clip, which the script plays).
  struct {
    int32_t release_switch;      // 1: the script releases the ball; cleared at the start
    const ANIM_CLIP* entry;      // the chosen entry; null none
    float placement[3];          // the row's placement values, x negated when mirrored
    float search_time;
    int32_t placement_word;
    float start_offset;
    float contact_constant;  // the contact shot's
    float travel_length;  // planar length of the stored velocity
    float progress;
    float offset[4];
    float ball_angle;  // degrees, the negated heading of a changed shot
    float release_window[2];  // the shot state's start time and 0.07 s after it
  } shot;
  // The alley-oop finish scripts' parameters, written before they start.
  struct {
    const ANIM_CLIP* animation;
    float start_offset;
    int32_t heading;  // 16-bit angle
    float basket_offset[2];
    float extra_rise;
    int32_t cleared[2];
    float preset;
  } alleyoop;
};

struct SCRIPT_CLIP_SLOT {
  uint32_t name_hash;  // 0 or 0x135e11fb: no clip
  const void* resource;  // an ANIM_CLIP, or an ANIM_MULTI_CLIP with the flag
  int32_t multi_actor;
};

// The slot table; its resources are resolved at game start.
SCRIPT_CLIP_SLOT* Player_GetScriptClipSlots();

// The proxy actor (a player outside the pool, with its own animation
// records) and its record.
GAME_ACTOR* Player_GetProxyActor();
NAMED_SCRIPT_RECORD* Player_GetScriptRecord(const GAME_ACTOR* actor);  // null for non-players

// Game start: resolves the clip slots, clears the pool records and the
// proxy's, resolves the named-script table.
void Player_InitScriptRecords();
void Player_ClearScriptRecord(GAME_ACTOR* actor);
void Player_StopNamedScript(GAME_ACTOR* actor);
void Player_CopyActorToProxy(const GAME_ACTOR* actor);

void Player_ApplyScriptMotion(GAME_ACTOR* actor, NAMED_SCRIPT_RECORD* record, const ANIM_ROOT_DELTA* override_delta,
                              float step_time);
void Player_StepScriptFlight(GAME_ACTOR* actor, NAMED_SCRIPT_RECORD* record);
void Player_UpdateTimedPlay(GAME_ACTOR* actor, NAMED_SCRIPT_RECORD* record);
void Player_AlignScriptActor(GAME_ACTOR* actor, NAMED_SCRIPT_RECORD* record);
float Player_GetFlightTimeLeft(const NAMED_SCRIPT_RECORD* record);
// The mean of the model-space positions of bones a and b (0..20) in a
// pose of joint matrices, each found through its parent chain of the
// standard skeleton (w 1); 0 with out untouched for a bone outside.
int32_t Player_GetBoneMidpoint(float out[4], const ACTOR_MATRIX* pose, int32_t a, int32_t b);

// The jump at the basket aims at this height over the attacked basket.
constexpr float SCRIPT_BASKET_JUMP_HEIGHT = 288.95673f;
constexpr float SCRIPT_BASKET_JUMP_Z = 1274.445f;

// The operations of the instruction table kept here.
void Player_ScriptOpPlayToTime(GAME_ACTOR* actor, NAMED_SCRIPT_RECORD* record, uint32_t m, uint32_t word);
void Player_ScriptOpPlayToTimeProportional(GAME_ACTOR* actor, NAMED_SCRIPT_RECORD* record, uint32_t m, uint32_t word);
void Player_ScriptOpEnd(GAME_ACTOR* actor, NAMED_SCRIPT_RECORD* record, uint32_t m, uint32_t word);
void Player_ScriptOpJumpAtBasket(GAME_ACTOR* actor, NAMED_SCRIPT_RECORD* record, uint32_t m, uint32_t word);
void Player_ScriptOpLaunchToClipTarget(GAME_ACTOR* actor, NAMED_SCRIPT_RECORD* record, uint32_t m, uint32_t word);
void Player_ScriptOpLaunchWithVelocity(GAME_ACTOR* actor, NAMED_SCRIPT_RECORD* record, uint32_t m, uint32_t word);
void Player_ScriptOpScaleVelocity(GAME_ACTOR* actor, NAMED_SCRIPT_RECORD* record, uint32_t m, uint32_t word);
void Player_ScriptOpLaunchUpward(GAME_ACTOR* actor, NAMED_SCRIPT_RECORD* record, uint32_t m, uint32_t word);
void Player_ScriptOpVelocityByAngle(GAME_ACTOR* actor, NAMED_SCRIPT_RECORD* record, uint32_t m, uint32_t word);
void Player_ScriptOpAlignWithHeight(GAME_ACTOR* actor, NAMED_SCRIPT_RECORD* record, uint32_t m, uint32_t word);
void Player_ScriptOpAlign(GAME_ACTOR* actor, NAMED_SCRIPT_RECORD* record, uint32_t m, uint32_t word);
void Player_ScriptOpStopAligning(GAME_ACTOR* actor, NAMED_SCRIPT_RECORD* record, uint32_t m, uint32_t word);

// Conditions 2 and 7 and their direction maps.
extern const int32_t SCRIPT_DIRECTION_MAP16[16];
extern const int32_t SCRIPT_DIRECTION_MAP8[8];
int32_t Player_ScriptDirection8(int32_t angle_difference);
int32_t Player_ScriptDirection4(int32_t angle_difference);
// Condition 7, the stick test: the stick's direction, relative to the
// reference of the kind, is a set bit of the mask (four-way when user_slot
// is 5); never below a magnitude of 0.4. The stick is the actor's
// controller's. The input layer asks it with a mask alone: against the
// facing, eight-way.
int32_t Player_StickTest(GAME_ACTOR* actor, int32_t mask, int32_t kind = 0, int32_t user_slot = 0);
// Condition 2: the current ball lies in a masked direction (from the facing,
// or from the direction of the attacked basket) within the distance in feet.
int32_t Player_ScriptCondBallDirection(GAME_ACTOR* actor, int32_t distance_feet, int32_t mask, int32_t basket);
