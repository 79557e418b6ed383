// The free-throw meter state's per-frame update (category 0x1b) and the
// table shot, the last choice of the shot start. The update slides the
// shooter onto his spot over the slide record's window, hands the shot
// meter to the shooting user, releases the ball once per free throw
// through the meter's verdict and the rules once the user's meter has
// finished (a computer shooter's ball leaves at its clip's release event),
// and decides when the user may
// leave the state. The table shot asks the ball's shot-entry chooser for an
// entry, places the shooter's slide relative to the attacked basket,
// starts the shot's named script and sets the shot speed from two ratings.
// The meter, the rules' release and the chooser are named entries of
// multianim_seams.h. Main thread only.
#pragma once
#include <cstdint>

struct ANIM_CLIP;
struct GAME_ACTOR;

// The slide and shot words of a shot state's parameter block (from word
// 40, clear of the free-throw meter's words 0..37 and the shot state's).
struct MULTIANIM_SHOT_WORDS {
  float slide_x, slide_z;  // cm still to be covered
  float slide_progress;
  float slide_start, slide_end;  // s of the state's clip
  int32_t shot_word;             // set by the free-throw code
  int32_t state_word;            // the table entry's
  int32_t pending_move;          // the chooser's last word
  float speed_factor;
  GAME_ACTOR* second_partner;
  int32_t partner_words[2];
  float contest_value;
  int32_t has_event95;
};
constexpr int32_t MULTIANIM_SHOT_WORDS_OFFSET = 40 * 4;
MULTIANIM_SHOT_WORDS* MultiAnim_GetShotWords(GAME_ACTOR* actor);

// One set for the match: released once per free throw, the meter's owner
// (user slot, -1 the computer) and whether it must be chosen again.
struct MULTIANIM_FREE_THROW_GLOBALS {
  int32_t released;
  int32_t owner;
  int32_t owner_pending;
};
MULTIANIM_FREE_THROW_GLOBALS* MultiAnim_GetFreeThrowGlobals();
// A free throw set up: released 0, owner -1, owner pending.
void Anim_SetUpFreeThrow();

// The meter's timing classes: 3 exactly on time, 1 below -0.25, 2 below 0,
// 4 below 0.25, else 5.
int32_t ShotMeter_ClassifyTiming(float timing);

// The update slot of the free-throw meter state; 0: the state stays.
int32_t MultiAnim_UpdateFreeThrowState(GAME_ACTOR* actor);

// A shot-table entry (constant data of the ball's shot tables).
struct MULTIANIM_SHOT_ENTRY {
  float speed_low, speed_high;
  float contest_factor;
  uint32_t flags_a, flags_b;
  int32_t state_word;
  float offset_x, offset_z;  // cm in the attacked basket's frame
};
// What the chooser fills; zeroed parts mean none.
struct MULTIANIM_SHOT_CHOICE {
  GAME_ACTOR* partner;
  const ANIM_CLIP* animation;
  GAME_ACTOR* second_partner;
  int32_t heading;
  float start_value;
  int32_t mirrored;
  int32_t pending_move;
};

// The shot speed of a rating mean m: low + (high - low) x (m - 25) / 74,
// kept between the two whichever is larger.
float MultiAnim_GetTableShotSpeed(float low, float high, float rating_mean);
// 1 started, 0 no entry (nothing changed). Out flags may be null. The
// shot start's fallback (its retry with kind 127 is the caller's).
int32_t MultiAnim_StartTableShot(const uint32_t* choice, GAME_ACTOR* actor, uint32_t* out_flags_a,
                                 uint32_t* out_flags_b);
