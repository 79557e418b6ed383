// Small services beside the contest queries: the shot meter a human
// shooter sees (its fill, timing error, overlay, release and its effect on
// the make chance), reaction animations picked from item tables, the
// ball, landing, backboard, random and footstep sound cues, the court
// extents, the contest entrants' device release and best gain, the walks
// over the presentation's and arena's node lists and the presentation's
// sequence step; the pair celebration of the presentation's actor and his
// partner, and the pair test of a pose record. The overlay, the audio cues, the shot release, the
// arena's court record and node list, the presentation's slot values,
// node list, sequence stack and pair actors, the contest's entrant table, the
// statistics and the shell's devices are code not in the program: they
// come through COURTEVAL_METER_SEAMS, a null entry doing nothing (no cue
// heard, no element, nothing released, the default extents, slot values
// 0, no node, no entrant, statistics 0, no sequence due, no pair actors).
// Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct GAME_BALL;
struct PLAYERDATA;

// An entry of the contest's entrant table (the contest queries keep it).
struct COURTEVAL_ENTRANT {
  const PLAYERDATA* player;
  int32_t device;    // -1: none
  int32_t baseline;  // points when the entrant came in
  int32_t done;
};

struct COURTEVAL_SHOT_METER {
  int32_t enabled;
  GAME_ACTOR* actor;  // the shooter it belongs to; null: no meter
  float start_time, ideal_time, release_time;  // gameplay time; release < 0: not released
  float duration;
  float display_countdown;
  float bonus_count;
  int32_t assisted;
  int32_t pending;
};

struct COURTEVAL_METER_SEAMS {
  void (*Audio_PlayCue)(uint32_t cue, float value, const GAME_ACTOR* actor);
  // The meter element (id 0xdd368d12): enabled and the fill of its item.
  void (*Overlay_SetMeterElement)(int32_t enabled, float item_fraction);
  int32_t (*GameMode_IsMeterOptionOn)();
  int32_t (*Online_GetMatchKind)();
  int32_t (*Arena_HasPlayerRow)(const GAME_ACTOR* actor);
  // The assisted option's release answer (1 releases now).
  int32_t (*Shell_AssistedRelease)(const GAME_ACTOR* actor);
  float (*Presentation_GetSlotEntryFloatAt)(int32_t slot, int32_t index);
  void (*Ball_ReleaseShot)(GAME_ACTOR* actor);
  // The shooter's shot measure (0..100 or so).
  float (*Player_GetShotMeasure)(const GAME_ACTOR* actor);
  int32_t (*Arena_GetCourtExtents)(float* x, float* z);
  // Plays an item's animation on the actor.
  void (*Anim_PlayReaction)(GAME_ACTOR* actor, int32_t animation);
  // The contest's active entrants; null or a count of 0: none.
  const COURTEVAL_ENTRANT* (*CourtEval_GetEntrants)(int32_t* count);
  void (*Shell_ReleaseDevice)(int32_t device);
  int32_t (*StatScope)(const PLAYERDATA* player, int32_t stat, int32_t scope);
  // The node lists: a list's first node and a node's next (null ends it),
  // and the call of a node's numbered table function.
  void* (*Presentation_GetFirstNode)();
  void* (*Presentation_GetNextNode)(void* node);
  void (*Presentation_CallNodeFunction)(void* node, int32_t function);
  void* (*Arena_GetFirstNode)();
  void* (*Arena_GetNextNode)(void* node);
  void (*Arena_CallNodeFunction)(void* node, int32_t function);
  // The 3-D sequence stack: its clock moved on, then its entries that
  // became due run.
  void (*Presentation_AdvanceSequenceStack)(float dt);
  void (*Presentation_RunDueSequenceEntries)();
  // The presentation's actor and his partner of a pair celebration.
  GAME_ACTOR* (*Presentation_GetActor)();
  GAME_ACTOR* (*Presentation_GetPartner)();
};
// The table is copied; null restores the empty world.
void CourtEval_SetMeterSeams(const COURTEVAL_METER_SEAMS* seams);
const COURTEVAL_METER_SEAMS* CourtEval_GetMeterSeams();

COURTEVAL_SHOT_METER* CourtEval_GetShotMeter();
void CourtEval_ResetShotMeter();
// 0.8 at the ideal time, 1.0 0.25 s after it.
float CourtEval_GetMeterFill();
// The timing error |fill - 0.8| over the window; out 1 beyond it.
float CourtEval_IsMeterMiss(int32_t* out_miss);
void CourtEval_ShowMeter();
void CourtEval_StepMeter(float dt);
// Clears the pending word when the actor owns the enabled meter.
void CourtEval_ClearMeterFor(const GAME_ACTOR* actor);
float CourtEval_AdjustChanceByMeter(float chance);

// Six-word reaction items: word 1 the mask value, word 5 the use count,
// word 0 the animation (0 none).
struct COURTEVAL_REACTION_ITEM {
  int32_t words[6];
};
constexpr int32_t COURTEVAL_REACTION_TABLES = 3;
COURTEVAL_REACTION_ITEM* CourtEval_GetReactionTable(int32_t kind, int32_t* count);
// 1 and the item picked among the unused matches; used-up matches are
// reset once and picked again; 0 after two empty passes.
int32_t CourtEval_PickReactionItem(int32_t mask, int32_t value, COURTEVAL_REACTION_ITEM* items, int32_t count,
                                   COURTEVAL_REACTION_ITEM** out);
int32_t CourtEval_PlayReaction(GAME_ACTOR* actor, int32_t kind);

constexpr uint32_t COURTEVAL_CUE_BALL = 0x5915537u;
void CourtEval_PlayBallSound(const GAME_BALL* ball);
void CourtEval_PlayRandomCues(const GAME_ACTOR* actor, float dt);
void CourtEval_PlayLandingSound(const GAME_BALL* ball);
void CourtEval_PlayBackboardSound(const GAME_BALL* ball);
void CourtEval_PlayRandomCue(const GAME_ACTOR* actor, float a, float b, float c);
// In live play, for each on-court player outside a timed-flag state: a
// sudden stop (frame velocity at least 150 cm/s above this step's motion,
// which is below 50) plays the first footstep cue with chance 0.3; a sudden
// start (the reverse), unless his motion byte has flag 0x40, the second.
void CourtEval_StepFootSounds(float dt);

// The arena's court extents, else x 856.48804 (play types 4, 5) or
// 871.728 and z 1645.92.
void CourtEval_SetCourtExtents();
void CourtEval_GetCourtExtents(float* x, float* z);

// With a device held by the player's entry and by no other active entry,
// the device is released.
void CourtEval_ReleaseEntrantDevice(const PLAYERDATA* player);
// The largest points (statistic 55) minus baseline over the entrants not
// done and with a player; -1 without one.
int32_t CourtEval_GetBestEntrantGain();

// The numbered table function on every node of the list.
void CourtEval_ForEachPresentationNode(int32_t function);
void CourtEval_ForEachArenaNode(int32_t function);
// Moves the presentation's sequence stack on by the frame time and runs
// the entries that became due.
void CourtEval_StepSequences(float dt);

// The pair celebrations: ten entries {multi-actor animation name hash, two
// keys}. One of those matching both keys is drawn (the j-th match takes the
// place with chance 1/j); with the presentation's actor and his partner and
// the animation loaded, both are switched into the shared contact state of
// the multi-actor code, locked, and each plays his part (the actor part 0).
// 1 when it started.
struct COURTEVAL_PAIR_CELEBRATION {
  uint32_t animation;
  int32_t key1, key2;
};
constexpr int32_t COURTEVAL_PAIR_CELEBRATIONS = 10;
COURTEVAL_PAIR_CELEBRATION* CourtEval_GetPairCelebrations();
int32_t CourtEval_PlayPairCelebration(int32_t key1, int32_t key2);

// A pose record: its animation and up to three actors. Its pair test: with
// two or more actors set, a multi-actor animation of that name is loaded in
// the intro animation context; else a single-actor one.
struct COURTEVAL_PAIR_RECORD {
  uint32_t animation;
  GAME_ACTOR* actors[3];
};
constexpr uint32_t COURTEVAL_INTRO_CONTEXT = 0x878d2caau;
int32_t CourtEval_TestPairRecord(const COURTEVAL_PAIR_RECORD* record);
