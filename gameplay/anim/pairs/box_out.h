// The box-out pair: two players fighting for position under the basket
// play one two-player clip from a pair list together (category 0x33), each
// sliding along its own path toward its place in the clip. At the clip's end
// the pair holds (the same entry again), queues the next pair clip (the
// side that wins the push decides which) or lets go. The second player of
// the pair (side flag 1) leads: his stick and buttons pick the next pair,
// and the timing roll between both players' ratings decides whether it is
// refused, plain or strong. The first player may push his way to another
// entry while the pair holds.
//
// Bit 27 of flag_word1 marks the player who holds the inside position; the
// stamp table keeps, per pooled player, when he won it (the lane pairs stamp
// it as well).
//
// The pair lists hold no rows until the multi-actor tables install theirs
// (Anim_SetBoxOutPairLists; tests install their own). The clip scoring, the
// shared playback, the ball's continuations, the presentation event, the
// game type's and the tracker's hooks, the team AI's pair hook and the
// pair-start notice belong to other modules and come through a services
// table; a null entry answers as a world without that module (no clip
// scores, nothing is played, no continuation, nothing posted). Main thread
// only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "gameplay/anim/clip/anim_ref.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"

struct ACTOR_CONTROLLER;
struct ANIM_CLIP;
struct ANIM_MULTI_CLIP;
struct ANIM_STATE;
struct ANIM_STATE_DESC;
struct GAME_ACTOR;
struct PLAYER_GAME_STATE;

extern const ANIM_STATE_DESC ANIM_STATE_BOX_OUT;  // 0x33000000

// Bit 27 of flag_word1: the player holds the inside position.
constexpr uint32_t ANIM_INSIDE_POSITION = 1u << 27;

// ------------------------------------------------------------ the pair lists

// A pair list: its counted pair clips and, per entry index, a sub-list of
// three clips (a null-named cell is no clip).
constexpr int32_t ANIM_BOX_OUT_LIST_CLIPS = 3;
constexpr int32_t ANIM_BOX_OUT_SUB_LISTS = 5;
constexpr int32_t ANIM_BOX_OUT_SUB_CLIPS = 3;
struct ANIM_BOX_OUT_SUB_LIST {
  ANIM_REF clips[ANIM_BOX_OUT_SUB_CLIPS];
};
struct ANIM_BOX_OUT_PAIR_LIST {
  int32_t count;
  ANIM_REF clips[ANIM_BOX_OUT_LIST_CLIPS];
  int32_t reserved;
  ANIM_BOX_OUT_SUB_LIST sub_lists[ANIM_BOX_OUT_SUB_LISTS];
};
static_assert(sizeof(ANIM_BOX_OUT_SUB_LIST) == 24, "three references");
static_assert(offsetof(ANIM_BOX_OUT_PAIR_LIST, sub_lists) == 32 && sizeof(ANIM_BOX_OUT_PAIR_LIST) == 152,
              "the count, the list and the sub-lists");
constexpr int32_t ANIM_BOX_OUT_PAIR_LISTS = 3;  // 0 the plain box-out, 1 and 2 the running ones by side
// The lists are not copied; null: none (no pair starts).
void Anim_SetBoxOutPairLists(ANIM_BOX_OUT_PAIR_LIST* lists, int32_t count);
ANIM_BOX_OUT_PAIR_LIST* Anim_GetBoxOutPairList(int32_t index);  // null outside the lists

// ------------------------------------------------------------ state words

// The box-out view of both players' parameter blocks.
struct ANIM_BOX_OUT_WORDS {
  GAME_ACTOR* partner;   // word 0
  int32_t side;          // word 1: 0 the first player, 1 the second
  int32_t mode;          // word 2: 0 start, 1 holding, 2 next pair queued
  int32_t list_index;    // word 3
  int32_t entry_index;   // word 4
  int32_t held[2];       // words 5, 6
  int32_t continuation;  // word 7: 1 pair, 2 dribble
  float time_mark;       // word 8, s
  float path_dx;         // words 9, 10
  float path_dz;
  float path_progress;  // words 11, 12
  float path_elapsed;
  float path_end;  // word 13
};
ANIM_BOX_OUT_WORDS* Anim_BoxOutWords(ANIM_STATE* state);

// When the player last won the inside position (0 not since); 0 for an actor
// outside the player pool. The lane pairs write it too.
float Anim_GetPairStamp(const GAME_ACTOR* actor);
void Anim_SetPairStamp(const GAME_ACTOR* actor, float time);
void Anim_ResetPairStamps();
// 1 while the player holds the inside position: bit 27 set and either in
// the box-out state or less than the hold time since his pair stamp. The
// hold time is tuning, 0.5 s at load; while it is 0, 2 s hold.
int32_t Anim_HoldsInsidePosition(const GAME_ACTOR* actor);
void Anim_SetInsideHoldTime(float seconds);
float Anim_GetInsideHoldTime();

// ------------------------------------------------------------ curves

struct ANIM_BOX_OUT_CURVES {
  TUNING_CURVE3 strength_by_rating;
  TUNING_CURVE3 strength_by_weight;  // pounds
  TUNING_CURVE3 next_pair_chance;
  TUNING_CURVE3 running_cone;  // degrees
  TUNING_CURVE3 timing_a, timing_b, timing_c, timing_d;
};
extern const ANIM_BOX_OUT_CURVES ANIM_BOX_OUT_CURVE_TABLE;

// ------------------------------------------------------------ services

// The shared playback of a pair clip: what goes in, and per participant the
// x and z displacement onto its place in the clip that comes back.
struct ANIM_PAIR_START_BLOCK {
  ANIM_MULTI_CLIP* animation;
  GAME_ACTOR* actors[2];
  int32_t count;
  float start_time;
  float blend_in, blend_out;
  float weight;
  float scale;
  int32_t facing;
  int32_t taken;           // written back
  float placement[2][2];   // written back: x, z per participant
};

struct ANIM_BOX_OUT_SERVICES {
  // The multi-actor candidate scoring of a pair clip placed at the facing
  // (two participants, blend 0.3 or the clip's own with the direction test,
  // weight 0.5, joint weights 1), with the split of the path between the
  // two (1 the first goes the whole way, 2 the second, else half each) and
  // the path's end time; null: unusable (the largest float).
  float (*MultiAnim_ScorePairClip)(GAME_ACTOR* a, GAME_ACTOR* b, ANIM_MULTI_CLIP* clip, int32_t facing,
                                   int32_t direction_test, int32_t* split, float* end_time);
  // Null: nothing played, no placement.
  void (*MultiAnim_StartPlayback)(ANIM_PAIR_START_BLOCK* block);
  int32_t (*Ball_TryBoxOutContinuation)(GAME_ACTOR* player, GAME_ACTOR* partner);
  int32_t (*Ball_ContinueDribble)(GAME_ACTOR* actor);
  void (*Presentation_PostBoxOutEvent)(GAME_ACTOR* actor, GAME_ACTOR* partner);
  void (*GameType_OnBoxOut)(GAME_ACTOR* actor, GAME_ACTOR* partner);
  void (*Tracker_OnBoxOut)(GAME_ACTOR* actor, GAME_ACTOR* partner);
  void (*TeamAI_OnPairStart)(GAME_ACTOR* actor, GAME_ACTOR* partner);
  void (*Anim_NotifyPairStart)(int32_t entry_index, GAME_ACTOR* a, GAME_ACTOR* b, int32_t kind);
  // The contest mix of a rating; null: the rating itself.
  int32_t (*Player_GetContestRating)(int32_t rating, PLAYER_GAME_STATE* state);
  // The leader's controller check before his stick lets him go; null: it passes.
  int32_t (*Input_CheckController)(ACTOR_CONTROLLER* controller);
};
void Anim_SetBoxOutServices(const ANIM_BOX_OUT_SERVICES* services);  // null: all entries null
ANIM_BOX_OUT_SERVICES Anim_GetBoxOutServices();  // the table in use

// ------------------------------------------------------------ the state

int32_t Anim_UpdateBoxOut(GAME_ACTOR* actor);
void Anim_FinishBoxOut(GAME_ACTOR* actor, const ANIM_CLIP* animation);
void Anim_ExitBoxOut(GAME_ACTOR* actor);
int32_t Anim_StepBoxOutFollower(GAME_ACTOR* follower, GAME_ACTOR* partner);
int32_t Anim_StepBoxOutLeader(GAME_ACTOR* leader, GAME_ACTOR* partner);
int32_t Anim_TryContinueBoxOut(GAME_ACTOR* player);

// ------------------------------------------------------------ pair clips

struct ANIM_PAIR_CHOICE {
  ANIM_REF* entry;
  int32_t turn;   // the facing the clip is placed at
  int32_t split;  // 1: the first player goes the whole way, 2 the second; else half each
  float end_time;
};
int32_t Anim_StartBoxOutPair(GAME_ACTOR* a, GAME_ACTOR* b, int32_t list_index);
int32_t Anim_HoldPair(GAME_ACTOR* a, GAME_ACTOR* b, int32_t list_index, int32_t entry_index);
int32_t Anim_StartNextPair(GAME_ACTOR* a, GAME_ACTOR* b, int32_t list_index, int32_t entry_index, int32_t kind);
int32_t Anim_ChooseNextPairClip(GAME_ACTOR* a, GAME_ACTOR* b, int32_t direction_test, float score_limit,
                                ANIM_REF* clips, int32_t count, ANIM_PAIR_CHOICE* out);
void Anim_PlayPairClip(GAME_ACTOR* a, GAME_ACTOR* b, const ANIM_PAIR_CHOICE* choice);

// ------------------------------------------------------------ rolls

// 0 none; 1 or 2 left (d <= 0) or right by the turn buttons, 3 or 4 by the
// push buttons.
int32_t Anim_StepPairLeader(GAME_ACTOR* player);
// 0 refused, 1 plain, 2 strong.
int32_t Anim_PickPairTiming(GAME_ACTOR* leader, GAME_ACTOR* partner, int32_t pair_code);
int32_t Anim_FindNextPair(GAME_ACTOR* player);
int32_t Anim_GetBoxOutRating(GAME_ACTOR* player);
float Anim_GetBoxOutStrength(GAME_ACTOR* player);
// 0 none, 1 a pushes, 2 b pushes.
int32_t Anim_RollBoxOutPush(GAME_ACTOR* a, GAME_ACTOR* b, int32_t test_only, int32_t mode);

// ------------------------------------------------------------ running box-out

int32_t Anim_TryRunningBoxOut(GAME_ACTOR* a, GAME_ACTOR* b);
int32_t Anim_StartRunningBoxOut(GAME_ACTOR* a, GAME_ACTOR* b);
int32_t Anim_MayBoxOut(GAME_ACTOR* player);
int32_t Anim_IsBeyondBasketLine(GAME_ACTOR* a, GAME_ACTOR* b);
int32_t Anim_IsOpponentNoNearerThanHolder(GAME_ACTOR* player);
