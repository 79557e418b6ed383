// The dunk contest's staging of one dunk. The contest flow first walks the
// dunker and his assistants to their marks (Anim_PlaceContestAssistants):
// each plays an approach clip while a four-second side path carries him
// onto his point. Then Anim_StartContestDunk puts the dunker into the
// approach-and-jump state along the flight plan toward the contest rim,
// with an optional feeder who passes or sets the ball.
//
// The plan is the dunk flight plan of the entry's dunk row at the dunker's
// model scale; its path is turned toward the dunker, by at most the
// entry's maximum turn. The path angle is the plan's start facing; the
// feeder's and the assistants' records are placed in its frame. The plan's
// flight time is the dunk clip's time to its take-off event 33. The three
// approach clips are the contest's, handed in by its flow; without them
// nobody is walked. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "gameplay/anim/body/dunk_flight.h"

struct ANIM_CLIP;
struct GAME_ACTOR;

// Where a feeder or an assistant stands relative to the take-off point, in
// the path's frame at model scale 1, and his heading relative to the path.
struct ANIM_CONTEST_ACTOR_RECORD {
  const ANIM_CLIP* animation;
  float x;
  float z;
  int32_t angle;
};

constexpr int32_t ANIM_CONTEST_DUNK_ASSISTANTS = 4;
// Entry flags: bit 0 keeps the feeder's collision mask open; bit 2 goes to
// the dunk state's flag word.
constexpr uint32_t ANIM_CONTEST_DUNK_OPEN_MASK = 1u << 0;
constexpr uint32_t ANIM_CONTEST_DUNK_STATE_BIT = 1u << 2;

// An entry of the contest's dunk list. The dunk row holds the dunker's
// clips (plain and mirrored, and the alternate pair used when the row's
// kind, the entry's count of variants, is 2 or more), its two angles and
// the take-off offset the plan reads.
struct ANIM_CONTEST_DUNK_ENTRY {
  ANIM_DUNK_ROW dunk;
  ANIM_CONTEST_ACTOR_RECORD feeder[2];  // plain, mirrored
  uint32_t flags;
  int32_t max_turn;     // 16-bit angle
  float value;          // the dunk state's value word
  int32_t assistant_count;
  ANIM_CONTEST_ACTOR_RECORD assistants[ANIM_CONTEST_DUNK_ASSISTANTS];
};

// The rim side of the contest's end: the target of every contest plan.
constexpr float ANIM_CONTEST_RIM_POINT[4] = {0.0f, 288.95673f, 1274.445f, 1.0f};

// The dunk state's view of the parameter block: the dunk clip, the flag
// and value words, the take-off point and facing the state's enter walks
// the dunker with, and the feeder.
struct ANIM_CONTEST_DUNK_WORDS {
  const ANIM_CLIP* animation;  // words 0, 1
  uint32_t flags;              // word 2: bit 2 of the entry's flags
  float value;                 // word 3
  int32_t words4[4];
  float take_off[4];  // word 8
  int32_t words12[8];
  int32_t facing;  // word 20
  int32_t words21[41];
  GAME_ACTOR* feeder;  // word 62; null none
};
static_assert(offsetof(ANIM_CONTEST_DUNK_WORDS, flags) == 2 * 4 && offsetof(ANIM_CONTEST_DUNK_WORDS, value) == 3 * 4 &&
                  offsetof(ANIM_CONTEST_DUNK_WORDS, take_off) == 8 * 4 &&
                  offsetof(ANIM_CONTEST_DUNK_WORDS, facing) == 20 * 4 &&
                  offsetof(ANIM_CONTEST_DUNK_WORDS, feeder) == 62 * 4,
              "contest dunk words");

// The approach clips: without the ball, with it, and with it in the
// alternate hold (bit 1 of the first state flag word). Nulls clear them.
void Anim_SetContestApproachClips(const ANIM_CLIP* without_ball, const ANIM_CLIP* with_ball,
                                  const ANIM_CLIP* alternate_hold);
// The heading the last started dunk with a feeder shares with him.
int32_t Anim_GetContestDunkHeading();

// The approach clip for the actor's ball state, and the point from which
// its whole root motion, turned toward `to`, ends on `from`; the turn the
// clip plays with and rate 1. Null (nothing written) without that clip.
const ANIM_CLIP* Anim_ChooseDunkApproach(const GAME_ACTOR* actor, float out_point[4], const float from[4],
                                         const float to[4], int32_t* out_turn, float* out_rate);

// Walks the listed actors (the dunker first, then one per assistant
// record) to their marks. 1 with the dunker's start point written; 0 and
// nothing moved without a dunker, an entry or the dunker's clips.
int32_t Anim_PlaceContestAssistants(GAME_ACTOR* const* actors, int32_t count, const ANIM_CONTEST_DUNK_ENTRY* entry,
                                    int32_t mirrored, float out_start[4]);

// The take-off point of the dunker's plan for the entry (w 1): where the
// dunk's run-up starts. 1 when written; 0 without a placed dunker or an
// entry.
int32_t Anim_GetDunkTakeoffPoint(const GAME_ACTOR* dunker, const ANIM_CONTEST_DUNK_ENTRY* entry, int32_t mirrored,
                                 float out[4]);

// Starts the dunk; keep_position leaves the feeder where he stands. 1 when
// started; 0 and nothing changed without the dunker's clip.
int32_t Anim_StartContestDunk(GAME_ACTOR* dunker, const ANIM_CONTEST_DUNK_ENTRY* entry, int32_t mirrored,
                              GAME_ACTOR* feeder, int32_t keep_position);
