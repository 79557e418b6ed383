// Starters that put one actor or a whole group into a clip that must land
// on a spot: the staged presentation trio, the group pose at a stoppage (up
// to four players of the group pose table), the court-side and bench
// reaction clips drawn from the table-clip lists, the per-frame scan that
// starts the court-side clips of on-court players, a catch planned by the
// ball code and the contest dunk placed from the selectable dunk rows.
//
// Every starter that finds no row, candidate or clip answers 0 (or null)
// and changes nothing; a participant that is started is left locked in its
// state, whose own update and finish end it. The group request lives from
// Anim_PickGroupRow to Anim_FinishGroupPose, its started flag lets
// Anim_StartGroupPose run once per request. The current contest dunk and
// the held-input record stay in module records for the game.
//
// The shared playback, the court-side states and starters, the
// presentation and script calls, the synchronised input and the selectable
// dunk rows belong to other modules and come through a services table; a
// null entry answers as a world without that module: nothing played, no
// candidate, no input, no row. A placed dunk is handed to the dunk-approach
// behaviour. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/clip/anim_ref.h"

struct ANIM_CLIP;
struct ANIM_MULTI_CLIP;
struct ANIM_STATE_DESC;
struct ANIM_DUNK_ROW;
struct GAME_ACTOR;
struct MULTIANIM_PLAYBACK_START;

extern const ANIM_STATE_DESC ANIM_STATE_GROUP_POSE;  // 0x01000004

// ------------------------------------------------------------ staged trio

// The trio's two references (side 0, side 1), resolved on first use.
ANIM_REF* Anim_GetStagedTrioRefs();
constexpr float ANIM_STAGED_TRIO_ORIGIN[2] = {792.48f, -1280.16f};
constexpr int32_t ANIM_STAGED_TRIO_FACING = -0x4000;

// The venue's side flag: bit 29 of its word 12.
int32_t Anim_GetVenueSideFlag();
void Anim_StartStagedTrio(float out_point[4], GAME_ACTOR* a, GAME_ACTOR* b, GAME_ACTOR* c);

// ------------------------------------------------------------ group poses

// Key k (1..10) swapped to the other team record's same slot.
constexpr int32_t ANIM_GROUP_KEY_MIRROR[11] = {0, 6, 7, 8, 9, 10, 1, 2, 3, 4, 5};

// The group request the pick fills: the row (0 none), whether its first
// key matched through the mirror table, the mirror flag of the playback,
// the four participants and the started flag. The request flag is the
// group pose state record's active word (the moment code sets it).
struct ANIM_GROUP_REQUEST {
  int32_t row;
  int32_t mirrored_match;
  int32_t mirror;
  GAME_ACTOR* actors[4];
  int32_t started;
};
ANIM_GROUP_REQUEST* Anim_GetGroupRequest();

// A player's key: its court slot, +5 on the second team record; 0 none.
int32_t Anim_GetGroupKey(const GAME_ACTOR* player);
GAME_ACTOR* Anim_PickGroupLeader();
ANIM_MULTI_CLIP* Anim_PickGroupRow();
int32_t Anim_StartGroupPose();

// The group pose parameter words 0..3: flags, the entry index (-1 none),
// the group start mark, and whether the entry's pose loops.
struct ANIM_GROUP_POSE_WORDS {
  uint32_t flags;
  int32_t entry_index;
  int32_t group_start;
  int32_t loop;
};
struct ANIM_NAMED_REACTION_PICK;
void Anim_StartPoseFromEntry(GAME_ACTOR* actor, const ANIM_NAMED_REACTION_PICK* entry, int32_t keep_loop);
void Anim_FinishGroupPose(GAME_ACTOR* actor, const ANIM_CLIP* ended);
// Frees a named-reaction slot of the group pose (negative: none).
void Anim_ReleaseGroupPoseSlot(int32_t index);
GAME_ACTOR* Anim_GetGroupPoseActor(int32_t index);
int32_t Anim_GetGroupPoseRowIndex(const GAME_ACTOR* actor);
int32_t Anim_GetGroupPoseRowOrZero(const GAME_ACTOR* actor);
// The actor's group pose words while its group start mark is set, else null.
const ANIM_GROUP_POSE_WORDS* Anim_GetGroupPoseWord(const GAME_ACTOR* actor);
// 1 in the group pose state with bit 7 (the focus mark) of its word 0.
int32_t Anim_IsGroupPoseMarked(const GAME_ACTOR* actor);

// ------------------------------------------------------------ table clips

struct ANIM_TABLE_CLIP_ROW {
  uint32_t hash1;  // played mirrored
  uint32_t hash2;  // played plain
  int32_t follow_up;
};
static_assert(sizeof(ANIM_TABLE_CLIP_ROW) == 12, "two references and the follow-up value");
constexpr int32_t ANIM_TABLE_CLIP_KINDS = 10;
struct ANIM_TABLE_CLIP_LIST {
  const ANIM_TABLE_CLIP_ROW* rows;
  int32_t count;
};
// Standing [0] and seated [1] lists of each kind.
extern const ANIM_TABLE_CLIP_LIST ANIM_TABLE_CLIP_LISTS[ANIM_TABLE_CLIP_KINDS][2];

const ANIM_TABLE_CLIP_ROW* Anim_PickTableClipRow(GAME_ACTOR* actor, int32_t kind, int32_t* out_mirror);
int32_t Anim_StartTableClip(GAME_ACTOR* actor, int32_t kind);

// ------------------------------------------------------------ court-side scan

void Anim_ScanTeamForLooseStarts();

// ------------------------------------------------------------ catch clip

constexpr uint32_t ANIM_CATCH_ROW_SLOT0 = 1u << 0;
constexpr uint32_t ANIM_CATCH_ROW_KEEP_SPEED = 1u << 5;
constexpr uint32_t ANIM_CATCH_ROW_SLOT1 = 1u << 6;
constexpr float ANIM_CATCH_VELOCITY_RANGE = 243.84f;
constexpr float ANIM_CATCH_MIN_SPEED = 0.95f;

struct ANIM_CATCH_ROW {
  ANIM_REF a;  // plain
  ANIM_REF b;  // mirrored
  uint32_t flags;
  float root_offset[3];  // at the catch time
  float catch_time;
  int32_t speed_scale_switch;
  float landing[3];
  float speed_scale;
  float height;
};
struct ANIM_CATCH_REQUEST {
  float base[4];
  float speed_x, height, speed_z;
  const ANIM_CATCH_ROW* row;
  float speed_factor;
  float range;
  float base_height;
  int32_t facing;
  int32_t second_flag;
  int32_t mirror;
  GAME_ACTOR* partner;
  float placement[2];  // written back
};
struct ANIM_CATCH_TUNING {
  float max_planar_speed;
  float value1, value2;
  float speed_factor;
  int32_t fixed_row;
};
struct ANIM_CATCH_PLAN {
  float hand_a[4];  // joint 14
  float hand_b[4];  // joint 20
  const ANIM_CATCH_ROW* row;
  float velocity[2];
  int32_t zero[2];
  float catch_time;
  int32_t mirror;
  int32_t second_flag;
};
static_assert(sizeof(ANIM_CATCH_PLAN) <= 16 * 4 + sizeof(void*), "sixteen words (the row a pointer)");

void Anim_StartCatchClip(ANIM_CATCH_PLAN* out, GAME_ACTOR* actor, ANIM_CATCH_REQUEST* request,
                         const ANIM_CATCH_TUNING* tuning);

// ------------------------------------------------------------ contest dunk

constexpr uint32_t ANIM_DUNK_ROW_NO_APPROACH_FLAG = 1u << 0;
constexpr uint32_t ANIM_DUNK_ROW_PARTNER_BALL = 1u << 1;
constexpr uint32_t ANIM_INPUT_DUNK_HELD = 1u << 8;

// A selectable dunk row: the dunk row, its flags, participants, the
// multi-actor animation (plain and mirrored) and the placement radius.
struct ANIM_SELECTABLE_DUNK {
  const ANIM_DUNK_ROW* dunk;
  uint32_t flags;
  int32_t participants;
  ANIM_MULTI_CLIP* animation[2];
  float radius;
};
struct ANIM_DUNK_OWNER {
  GAME_ACTOR* actor;
  GAME_ACTOR* partner;
  int32_t word;
};
// The current contest dunk: row, radius, take-off point.
struct ANIM_CURRENT_DUNK {
  const ANIM_SELECTABLE_DUNK* row;
  float radius;
  float take_off[4];
};
const ANIM_CURRENT_DUNK* Anim_GetCurrentDunk();

const ANIM_SELECTABLE_DUNK* Anim_PlaceSelectableClip(GAME_ACTOR* actor, int32_t mode, int32_t* out_mirror,
                                                     ANIM_DUNK_OWNER* owner);
int32_t Anim_ShouldStartHeldInputClip(GAME_ACTOR* actor);

// Clears the request, the current dunk and the held-input record.
void Anim_ResetGroupStarters();

// ------------------------------------------------------------ services

struct ANIM_GROUP_STARTER_SERVICES {
  int32_t (*MultiAnim_StartPlayback)(MULTIANIM_PLAYBACK_START* start);  // 1 when it plays
  // Presentation prop slots and script game events.
  float (*Presentation_GetPropSlotValue)(int32_t slot);
  void (*Presentation_SetPropSlotTime)(int32_t slot, float time);
  void (*ScriptBind_RaiseGameEventEx)(int32_t event);
  // One of the two focus players of the presentation.
  int32_t (*Presentation_IsFocusPlayer)(const GAME_ACTOR* actor);
  // The court-side side-zone stop with the run rows, the candidates (at
  // most two, with their flags), the pair start, and the two states.
  int32_t (*Anim_StartSideZoneStopRun)(GAME_ACTOR* player, int32_t count);
  int32_t (*Anim_FindCourtsideCandidates)(GAME_ACTOR* player, GAME_ACTOR* actors[2], int32_t flags[2]);
  int32_t (*Anim_StartCourtsidePair)(GAME_ACTOR* player, GAME_ACTOR* other);
  const ANIM_STATE_DESC* courtside_collision_state;
  const ANIM_STATE_DESC* sideline_run_off_state;
  uint32_t (*Online_GetInputWord7)(int32_t user_slot);
  // The selectable dunk row of an index (null: none).
  const ANIM_SELECTABLE_DUNK* (*Anim_GetSelectableDunk)(int32_t index);
};
// Null restores the defaults: the court-side entries real, the others empty.
void Anim_SetGroupStarterServices(const ANIM_GROUP_STARTER_SERVICES* services);
const ANIM_GROUP_STARTER_SERVICES& Anim_GetGroupStarterServices();
