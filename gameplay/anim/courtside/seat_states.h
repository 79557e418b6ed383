// Bench players sitting down on their seats, settling into one of three
// seated poses, getting up and walking off, and waiting beside the seat.
//
// Every state keeps the seat state word of the ANIM_STATE up to date (the
// reactions read it): 0 standing, 1 seated, 2, 3 and 6 seated in the pose
// of move 153, 152 and 154, 7 getting up, 8 sitting down. Seated means 1, 2
// or 8; standing 0 or 7.
//
// The sit-down rows' derived floats (sit time, far and near distance) come
// from their clips when TeamAI_DeriveSitDownRows runs at game start; the
// pose tables resolve their clips on first use. The walk-off choice tables
// and the sit-down clips are content: their rows carry no clips here, so
// what they select plays nothing. The bench-seating behaviour lies above
// the animation code and is asked through the services table (null: no
// bench player idles in mode 3). Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/clip/anim_ref.h"

struct ANIM_CHOICE_TABLE;
struct ANIM_CLIP;
struct ANIM_STATE_DESC;
struct GAME_ACTOR;

constexpr int32_t ANIM_SEAT_STANDING = 0;
constexpr int32_t ANIM_SEAT_SEATED = 1;
constexpr int32_t ANIM_SEAT_POSE_153 = 2;
constexpr int32_t ANIM_SEAT_POSE_152 = 3;
constexpr int32_t ANIM_SEAT_POSE_154 = 6;
constexpr int32_t ANIM_SEAT_GETTING_UP = 7;
constexpr int32_t ANIM_SEAT_SITTING_DOWN = 8;
constexpr int32_t ANIM_SEAT_FACING_NONE = 0xc000;
constexpr float ANIM_SEAT_DEFAULT_X = 822.96f;  // the spot of an actor without a team

inline int32_t Anim_IsSeatedState(int32_t s) { return s == 1 || s == 2 || s == 8 ? 1 : 0; }
inline int32_t Anim_IsStandingState(int32_t s) { return s == 0 || s == 7 ? 1 : 0; }

// Degrees of the relative angle between the actor's facing and the seat
// facing; the floats are derived at game start.
struct SIT_DOWN_ROW {
  ANIM_REF* animation;
  int32_t min_angle;
  int32_t max_angle;
  float near_distance;  // cm: root travel from the sit time to the end
  float far_distance;   // cm: root travel over the whole clip
  float sit_time;       // s: event 157
};
constexpr int32_t ANIM_SIT_DOWN_ROWS = 4;
extern SIT_DOWN_ROW SIT_DOWN_ROWS[ANIM_SIT_DOWN_ROWS];

struct SEAT_POSE_LIST {
  int32_t count;
  ANIM_REF* const* refs;
};
// Lists 0 idle loops, 1 settle into the pose, 2 get up out of it; [side - 1][list].
struct SEAT_POSE_TABLE {
  int32_t move;
  int32_t sit_down_state;  // 8
  int32_t pose_state;      // 3, 2, 6
  int32_t getting_up_state;  // 7
  SEAT_POSE_LIST lists[2][3];
};
extern const SEAT_POSE_TABLE SEAT_POSE_TABLES[3];  // moves 152, 153, 154

// The stand-up walk-off tables: A default, B bench-seating behaviour in mode 3, C game state 16.
extern const ANIM_CHOICE_TABLE ANIM_STAND_UP_TABLES[3];

struct ANIM_SEAT_SERVICES {
};
// Null: every entry null.
void Anim_SetSeatServices(const ANIM_SEAT_SERVICES* services);

// Derives the sit-down rows' floats from their clips (rows without a clip
// keep zeros).
void TeamAI_DeriveSitDownRows();

int32_t Anim_ClassifySeatPose(const GAME_ACTOR* actor);
// Side 0 or 3 draws side 1 or 2 with one random bit; null for another move.
const ANIM_CLIP* Anim_PickSeatPoseAnim(int32_t move, int32_t list, int32_t side);
// Sides 1, 2 or 3 (either).
int32_t Anim_IsSeatPoseAnim(const ANIM_CLIP* animation, int32_t move, int32_t list, int32_t sides);
// The seat spot ({x, 0, z, 1}) and facing as the sit-down takes them.
void Anim_GetSeatSpot(GAME_ACTOR* actor, float out_spot[4], int32_t* out_facing);
void Anim_PullTowardSeat(GAME_ACTOR* actor);

// The actor's AI flags off (half-word &= 0xff01, bit 0 of the first flag
// word cleared) and restored (the kind's default, bit 0 set).
void Anim_SeatAiFlagsOff(GAME_ACTOR* actor);
void Anim_SeatAiFlagsRestore(GAME_ACTOR* actor);

void Anim_EnterBenchSitDown(GAME_ACTOR* actor);
int32_t Anim_UpdateBenchSitDown(GAME_ACTOR* actor);
void Anim_FinishBenchSitDown(GAME_ACTOR* actor, const ANIM_CLIP* ended);
void Anim_ExitBenchSeat(GAME_ACTOR* actor);
void Anim_EnterBenchStandUp(GAME_ACTOR* actor);
int32_t Anim_UpdateBenchStandUp(GAME_ACTOR* actor);
void Anim_FinishBenchStandUp(GAME_ACTOR* actor, const ANIM_CLIP* ended);
void Anim_ExitBenchStandUp(GAME_ACTOR* actor);
void Anim_EnterBenchSeatPose(GAME_ACTOR* actor);
void Anim_ExitBenchSeatPose(GAME_ACTOR* actor);
int32_t Anim_UpdateBenchWait(GAME_ACTOR* actor);
void Anim_FinishBenchWait(GAME_ACTOR* actor, const ANIM_CLIP* ended);
// The seated state's enter: collision off; a seated actor plays the seated
// clip of the state's current choice entry facing the seat, a standing
// one leaves for ANIM_STATE_MOVE.
void TeamAI_EnterBenchSeated(GAME_ACTOR* actor);
// The seated update every seated state shares: the pull toward the seat.
int32_t Anim_UpdateBenchSeated(GAME_ACTOR* actor);

extern const ANIM_STATE_DESC ANIM_STATE_BENCH_SEATED;  // 0x01000000
extern const ANIM_STATE_DESC ANIM_STATE_BENCH_WAIT;    // 0x01000000
