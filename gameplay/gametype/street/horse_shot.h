// HORSE's places and called shots: the special spots around the street
// court (most raised; a user walking into one is warped onto it), the
// called-shot table, the lists of shots offered at a place, the users' and
// computer shooters' choice of spot and shot, the shooter's reactions and
// the module state of the one HORSE shot that exists at a time. Positions
// in cm (x across, y up, z along the court); angles binary (65536 a turn).
// Animation hashes stay 0 until content names them (row 0 plays the
// shooter's own jump shot). Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/clip/anim_ref.h"

struct GAME_ACTOR;
struct GAME_BALL;
class HORSE_AIM;
class GAMETYPE_HORSE;

constexpr int32_t HORSE_SPOT_COUNT = 17;
constexpr int32_t HORSE_WARP_SPOT_COUNT = 12;
constexpr int32_t HORSE_CALLED_SHOT_COUNT = 58;
constexpr int32_t HORSE_NO_SPOT = -1;
// A place's distance from the rim point (x and z) that ends the near and
// the mid list; the behind list's point and radius.
constexpr float HORSE_NEAR_LIMIT = 1219.2f;
constexpr float HORSE_FAR_LIMIT = 2743.2f;
constexpr float HORSE_BEHIND_Z = -1350.0f;
constexpr float HORSE_BEHIND_RADIUS = 152.4f;
// Outside this court rectangle a shooter not at a spot gets a generic reaction.
constexpr float HORSE_COURT_HALF_X = 762.0f;
constexpr float HORSE_COURT_HALF_Z = 1432.56f;
// User buttons pressed this frame that step the offered shot.
constexpr uint32_t HORSE_BUTTON_PREVIOUS = 0x2000u;
constexpr uint32_t HORSE_BUTTON_NEXT = 0x1000u;
constexpr uint32_t HORSE_BUTTON_RANDOM = 0x40u;
constexpr int32_t HORSE_RAISED_AREA_COUNT = 5;
constexpr int32_t HORSE_RAISED_AREA_MAX_VERTICES = 20;
constexpr float HORSE_RISE_TIME = 0.5f;     // s to the full rise
constexpr float HORSE_RISE_RATE = 30.0f;    // cm per s
constexpr float HORSE_RISE_HEIGHT = 15.0f;  // cm

struct HORSE_SPOT {
  int32_t rating_adjustment;
  ANIM_REF stance, made_reaction, missed_reaction;
  int32_t max_launch_angle;
  float centre[4];
  float stand[4];
  float radius;
  const int32_t* shot_list;  // rows, ending with -1
};

struct HORSE_CALLED_SHOT {
  uint32_t id;  // name hash of the display name
  float difficulty;
  int32_t rating_kind;  // 0..3
  ANIM_REF approach, shot, alternative;
  int32_t turn, offset_angle;
  float displacement[3];
  int32_t balls;  // 1 or 2
  float distance1, distance2;
  int32_t max_angle;  // 32768: any direction
  float height_adjustment;
  int32_t used;
};

struct HORSE_SHOT_MODULE {
  GAME_ACTOR* shot_actor;
  GAME_ACTOR* aimed_actor;
  HORSE_CALLED_SHOT* current_called_shot;
  int32_t called_shot_index;
  GAME_BALL* first_ball;
  int32_t second_ball_hand;  // 23 or 24; -1 none
  int32_t two_releases;
  int32_t at_spot;
  float stand_position[4];
  float shot_target[4];
  const int32_t* current_list;
  int32_t list_index;
  int32_t spot_index;
  int32_t warped;
  float rise_timer;
  float raised_areas[HORSE_RAISED_AREA_COUNT][HORSE_RAISED_AREA_MAX_VERTICES][2];
  int32_t raised_area_vertices[HORSE_RAISED_AREA_COUNT];  // 0: the area is not used
  float height_offset;  // the aimed shooter's, last set here
};

// What the module asks of the rest of the game; a null entry does nothing
// (no buttons, no sound, no height change).
struct HORSE_SHOT_SERVICES {
  uint32_t (*pressed_buttons)(int32_t user_slot);
  void (*menu_sound)();
  void (*clear_ai_flag)(GAME_ACTOR* actor);  // the AI's flag 0x80
  void (*set_height_offset)(GAME_ACTOR* actor, float height);
  void (*raise_warp_event)();
  void (*start_play_transition)();
  void (*court_shot_event)(GAME_ACTOR* actor);   // a shot at spot 1
  void (*second_release)(GAME_ACTOR* actor, int32_t value);
  // The arena's raised area by index 0..4: its vertices (x, z) into out,
  // the count returned (0 none).
  int32_t (*raised_area)(int32_t index, float (*out)[2], int32_t capacity);
  void (*set_raised_flag)(GAME_ACTOR* actor, int32_t raised);
  void (*clear_carry_flag)(GAME_ACTOR* actor);  // the ball-carry flag 0x04
  void (*raise_shooter_change)();
  // The shot's end: the shot trigger, the ball code's ordinary launch toward
  // the rim (null: the record's launch), its shot release step after either
  // launch, and the end of a scripted state with the shooting behaviour
  // started again.
  void (*raise_shot_trigger)();
  void (*ordinary_launch)(GAME_ACTOR* actor, GAME_BALL* ball);
  void (*shot_release_step)(GAME_ACTOR* actor, GAME_BALL* ball);
  void (*restart_shooting)(GAME_ACTOR* actor);
};
void HorseShot_SetServices(const HORSE_SHOT_SERVICES* services);
// The shooter's height offset (cm), kept in the module and handed on.
void HorseShot_SetHeightOffset(GAME_ACTOR* actor, float height);
const HORSE_SHOT_SERVICES* HorseShot_GetServices();

HORSE_SPOT* HorseShot_GetSpot(int32_t spot);  // null outside 0..16
HORSE_CALLED_SHOT* HorseShot_GetCalledShot(int32_t row);  // row 0 outside 0..57
HORSE_SHOT_MODULE* HorseShot_GetModule();
// The place lists: near, mid, far, behind, spot lists A-H (index 0..7).
const int32_t* HorseShot_NearList();
const int32_t* HorseShot_MidList();
const int32_t* HorseShot_FarList();
const int32_t* HorseShot_BehindList();
const int32_t* HorseShot_SpotList(int32_t letter);

void HorseShot_Reset();
void HorseShot_SelectCalledShot(GAME_ACTOR* actor);
int32_t HorseShot_TryWarp(GAME_ACTOR* actor);
const int32_t* HorseShot_ListForPosition(const float position[4]);
void HorseShot_UpdateList(GAME_ACTOR* actor);
void HorseShot_ChooseCpuSpot(float out[4]);
int32_t HorseShot_ChooseCpuCalledShot(GAME_ACTOR* actor, float position[4]);
void HorseShot_ChooseTarget(GAME_ACTOR* actor, int32_t row, float out[4]);
// Returns 1 when the place's direction was within the row's angle limit.
int32_t HorseShot_ConstrainToShot(float position[4], const GAME_ACTOR* actor, int32_t row, const float rim[4],
                                  const float reference[4]);
void HorseShot_MarkUsed(GAME_ACTOR* actor, int32_t value);
ANIM_REF* HorseShot_MadeReaction(const GAME_ACTOR* actor, int32_t spot);
ANIM_REF* HorseShot_MissedReaction(const GAME_ACTOR* actor, int32_t spot);
int32_t HorseShot_IsInSpot(const float position[4]);
void HorseShot_GetSpotPosition(int32_t spot, int32_t flag, float out[4]);
HORSE_CALLED_SHOT* HorseShot_GetCurrentCalledShot();
// The stand height's size adjustment at spots 5 and 7 by the player's scale.
float HorseShot_SpotSizeAdjustment(int32_t spot, float scale);

// The turn's start and the shot records: both aim records' state, calls and
// release word cleared; a new shooter's list refreshed.
void HorseShot_ClearAimRecords();
void HorseShot_ResetForShooter(GAME_ACTOR* actor);
int32_t HorseShot_GetAttemptsPerShot();  // 2 when the shot releases twice
// 1 when (x, z) lies inside a used raised area (even-odd crossings).
int32_t HorseShot_IsInRaisedArea(const float position[4]);
// One frame of the aimed shooter: the warp try, then away from a spot the
// raised areas' rise and fall over the frame time.
void HorseShot_UpdateAim(GAME_ACTOR* actor, float frame_seconds);

// The shot's difficulty x: the kind rating's curve (30, 80, 100) -> (20,
// 0, -20) plus the row's difficulty and the spot's adjustment, 0..130.
float HorseShot_GetKindRating(const GAME_ACTOR* actor, int32_t kind);
float HorseShot_GetDifficultyX(const GAME_ACTOR* actor, int32_t row, int32_t spot);
// The aim records for the started shot (the module's shot actor): calls,
// difficulty, record 1 from the release point, record 2 for a second ball
// (else done).
void HorseShot_StartAim(GAME_ACTOR* actor, const float release[4], const float second_release[4]);
// 1 when an aim whose shot is gone or whose ball is lost was ended.
int32_t HorseShot_Abort(GAME_ACTOR* actor);
// The ball's launch at the animation's release by the record in use.
void HorseShot_ReleaseBall(GAME_ACTOR* actor);

// Queries.
int32_t HorseShot_GetCalledShotIndex();
int32_t HorseShot_GetSpotIndex();
uint32_t HorseShot_GetCalledShotId();
float HorseShot_GetCalledShotDifficulty();
int32_t HorseShot_GetShownRow();  // the table row of the entry shown
void HorseShot_GetRimPoint(float out[4]);
GAMETYPE_HORSE* HorseShot_GetHorseGame();  // null unless the current game type is HORSE
