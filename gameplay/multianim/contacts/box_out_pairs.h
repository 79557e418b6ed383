// Box-out pairs: at a rebound every on-court player is paired with the
// nearest eligible opponent and both play a two-actor box-out animation in
// the box-out state (0x4b000000); a strength contest decides who wins the
// position. The pair lives in a per-player record by pool index, which the
// state operations, the rebound code and the pass code read.
//
// The box-out tables are null-terminated lists of records; a record names
// its two-actor animations (the list ends at an unresolvable entry) and,
// for a pair that continues, the rows it may go on with (each a record
// with its angle and distance windows, situation words and flag byte, and
// its own sub-list for a chain). The default table holds the default clip
// set's one box-out pair. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/clip/anim_ref.h"
#include "gameplay/anim/pairs/box_out.h"

struct ANIM_MULTI_CLIP;
struct ANIM_STATE_DESC;
struct GAME_ACTOR;

extern const ANIM_STATE_DESC MULTIANIM_STATE_BOX_OUT;  // 0x4b000000

// Record flag bits.
constexpr uint32_t BOXOUT_USABLE = 1u << 0;
constexpr uint32_t BOXOUT_SIDE_MASK = 3u << 1;      // 2 defence side, 4 offence side
constexpr uint32_t BOXOUT_PICK_BEST = 1u << 3;      // entry with the smallest alignment error
constexpr uint32_t BOXOUT_PICK_RANDOM = 1u << 4;    // a random entry
constexpr uint32_t BOXOUT_HANDLER_OUTSIDE = 1u << 20;
constexpr uint32_t BOXOUT_NO_PUSH = 1u << 21;
// The ball's zone bits (MultiAnim_GetBoxOutZoneFlags): a start requires
// those of the ball's zone.
constexpr uint32_t BOXOUT_ANY_ZONE = 0xF00u;
constexpr uint32_t BOXOUT_SPECIAL = 0x40u;  // a defence record that names its follow-up
// Row flag byte.
constexpr uint8_t BOXOUT_ROW_CONTEST = 0x80u;

struct BOXOUT_RECORD {
  ANIM_REF* entries;  // two-actor animations: slot 0 the lead (L), slot 1 the other
  uint32_t flags;
  int32_t side;         // 1: the wanted facing turns half round
  int32_t facing_mode;  // 0..4
  const uint32_t* situations;  // accepted situation words: every bit of one must be set
  int32_t situation_count;
  int32_t entry_count;
  // Continuing rows only.
  uint8_t row_flags;  // sign bit contest; bit 2 counts a contest, bits 3..5 a move won
  int32_t angle;      // degrees, from the lead's facing to the other
  float angle_window[2];     // |angle from L's facing to M| in degrees
  float distance_window[2];  // planar L-M distance, cm
  uint32_t zone_mask;        // every bit must be in the second situation word
  int32_t play_word;
  int32_t special;  // the energy charge goes the other way
  const BOXOUT_RECORD* const* rows;  // null-terminated; the rows a continuing pair or a chain picks
  const BOXOUT_RECORD* named;        // a defence record's follow-up (flag 0x40)
};

// The five running-animation words.
struct BOXOUT_RUNNING {
  const ANIM_MULTI_CLIP* animation;
  int32_t entry;
  int32_t slot;  // 0 the lead
  float start_time;
  int32_t play_word;
};

struct BOXOUT_PAIR {
  int32_t active;
  GAME_ACTOR* partner;
  const BOXOUT_RECORD* const* table;
  const BOXOUT_RECORD* record;
  BOXOUT_RUNNING running;
  int32_t offence;
  int32_t roles[2];  // roles[0]: this actor leads; roles[1]: this actor's side started it
  int32_t base_angle;
  float reference[4];
  int32_t wins;
  int32_t wins_word;
  int32_t consecutive;
  int32_t far;
  float far_time;
  float contest_time;
  int32_t contest_state;
  int32_t won;  // 1 when this actor won or tied the contest
  int32_t wanted_turn;
  int32_t turn_done;
};

// The contest input the continuing pair reads.
struct BOXOUT_CONTEST_INPUT {
  float own_magnitude;
  int32_t own_angle;
  int32_t own_move;
  float partner_magnitude;
  int32_t partner_angle;
  int32_t partner_move;
  float push;
  int32_t push_angle;
  int32_t ball_angle;
};

// The record of a player's pool index; null outside the pool.
BOXOUT_PAIR* MultiAnim_GetBoxOutPair(const GAME_ACTOR* actor);
void MultiAnim_ResetBoxOutPairs();

// The table pairs start from (null: the default one) and the default
// table's resolution at game start.
void MultiAnim_SetBoxOutTable(const BOXOUT_RECORD* const* table);
const BOXOUT_RECORD* const* MultiAnim_GetBoxOutTable();
void MultiAnim_ResolveBoxOutTables();

// The box-out pair's lists over the default clip set (the plain box-out and
// the running ones by side), resolved and installed by
// MultiAnim_ResolveBoxOutTables at game start.
ANIM_BOX_OUT_PAIR_LIST* MultiAnim_GetDefaultBoxOutPairLists();
// The box-out pair's clip scoring and shared playback. The score is the
// planar distance (cm) from the second player to his place in the clip when
// the first plays it where he stands at the facing; the path is shared half
// each and ends with the 0.3 s blend. Null clip or actors: the largest float.
float MultiAnim_ScorePairClip(GAME_ACTOR* a, GAME_ACTOR* b, ANIM_MULTI_CLIP* clip, int32_t facing,
                              int32_t direction_test, int32_t* split, float* end_time);
// Plays the block's clip on both, the first at his place and the facing;
// writes back the second's displacement onto his place in the clip.
void MultiAnim_StartPairPlayback(ANIM_PAIR_START_BLOCK* block);

// The per-frame start from the player-state pass: 1 when box-outs may start.
int32_t MultiAnim_StartBoxOuts();
int32_t MultiAnim_MayBoxOut();
GAME_ACTOR* MultiAnim_FindBoxOutPartner(GAME_ACTOR* actor);
int32_t MultiAnim_IsBoxOutPairAllowed(GAME_ACTOR* actor, GAME_ACTOR* opponent, int32_t offence_flag);
int32_t MultiAnim_HasPairButtons(const GAME_ACTOR* actor);
int32_t MultiAnim_IsBoxOutEligible(GAME_ACTOR* actor, GAME_ACTOR* opponent, int32_t flag);
// q the defender, p the offence player, side 1 when the defence started it.
int32_t MultiAnim_StartBoxOut(GAME_ACTOR* q, GAME_ACTOR* p, int32_t side);
// words: {required mask, required value}; out: the record and the entry.
int32_t MultiAnim_FindBoxOutRecord(GAME_ACTOR* q, GAME_ACTOR* p, const uint32_t words[2],
                                   const BOXOUT_RECORD* const* table, const BOXOUT_RECORD** out_record,
                                   int32_t* out_entry);
uint32_t MultiAnim_GetBoxOutZoneFlags(const GAME_ACTOR* actor);
int32_t MultiAnim_IsHandlerOutside(const GAME_ACTOR* q);
int32_t MultiAnim_BindBoxOut(GAME_ACTOR* q, GAME_ACTOR* p, int32_t side, const BOXOUT_RECORD* const* table);
// The contest values of each side and the contest of a started pair.
float MultiAnim_GetBoxOutContestValue(GAME_ACTOR* actor, int32_t offence);
void MultiAnim_RunBoxOutContest(GAME_ACTOR* q, GAME_ACTOR* p);
// The defender q's strength less the offence player p's: within -5..5
// both win.
void MultiAnim_DecideBoxOutContest(float difference, BOXOUT_PAIR* q, BOXOUT_PAIR* p);

// The state.
void MultiAnim_EnterBoxOut(GAME_ACTOR* actor);
int32_t MultiAnim_UpdateBoxOut(GAME_ACTOR* actor);
void MultiAnim_FinishBoxOut(GAME_ACTOR* actor, const struct ANIM_CLIP* ended);
void MultiAnim_ExitBoxOut(GAME_ACTOR* actor);
int32_t MultiAnim_IsBallOutOfBoxOut(const GAME_ACTOR* actor);
int32_t MultiAnim_ContinueBoxOut(BOXOUT_PAIR* pair, GAME_ACTOR* actor);
int32_t MultiAnim_ChainBoxOut(GAME_ACTOR* actor);
int32_t MultiAnim_ChainFromSubStates(GAME_ACTOR* actor);
void MultiAnim_TurnBoxOutPair(GAME_ACTOR* actor, GAME_ACTOR* partner);
void MultiAnim_StepBoxOutPair(GAME_ACTOR* actor);
// mode 0 any side, 1 offence rows, 2 defence rows; words {situation, zone}.
const BOXOUT_RECORD* MultiAnim_FindBoxOutRow(int32_t mode, const BOXOUT_RECORD* record, GAME_ACTOR* lead,
                                             GAME_ACTOR* other, const uint32_t words[2]);
// The entry to play: 0 with neither pick bit or fewer than two entries; a
// random one under BOXOUT_PICK_RANDOM; under BOXOUT_PICK_BEST the one whose
// predicted entry turn of p (q leading at his facing, the mean scale) is
// smallest, searched up to the first entry that does not resolve.
int32_t MultiAnim_PickBoxOutEntry(GAME_ACTOR* q, GAME_ACTOR* p, const BOXOUT_RECORD* record);

// The contest geometry.
int32_t MultiAnim_BuildContestInput(GAME_ACTOR* partner, GAME_ACTOR* actor, int32_t a, int32_t b,
                                    BOXOUT_CONTEST_INPUT* out);
void MultiAnim_GetPushStrength(GAME_ACTOR* actor, GAME_ACTOR* partner, float* out_strength, int32_t* out_angle,
                               float* out_push);
// The push of two sides' strengths S, body words W and stick magnitudes m.
float MultiAnim_PushOf(float own_s, float own_w, float own_m, float partner_s, float partner_w, float partner_m);
// basket_heading: the heading from the ball to the attacked basket.
int32_t MultiAnim_ClampToBallSide(int32_t a, int32_t b, int32_t basket_heading);

// Queries for other subsystems.
int32_t MultiAnim_IsBoxingOut(const GAME_ACTOR* actor);
int32_t MultiAnim_GetBoxOutRecordFlagBit21(const GAME_ACTOR* actor);
int32_t MultiAnim_IsBoxOutPushAllowed(const GAME_ACTOR* actor);
int32_t MultiAnim_IsBoxOutLocked(const GAME_ACTOR* actor);
int32_t MultiAnim_GetBoxOutPartnerPair(const GAME_ACTOR* actor, BOXOUT_PAIR** out);
int32_t MultiAnim_HasBoxOutSituation(const BOXOUT_RECORD* record, uint32_t situation);

// The box-out pair play the state runs on: plays entry `entry` of the
// record on the lead (slot 0, where it stands at its facing) and the other
// (slot 1, placed by the animation), keeping the running words in both pair
// records. 1 when played; 0 for an unresolvable entry.
int32_t Anim_PlayBoxOutEntry(GAME_ACTOR* lead, GAME_ACTOR* other, const BOXOUT_RECORD* const* table,
                             const BOXOUT_RECORD* record, int32_t entry, int32_t play_word);
// The running pair animation goes on: 1 while the actor's part still plays.
int32_t Anim_ContinuePairAnimation(GAME_ACTOR* actor, BOXOUT_RUNNING* running, int32_t argument);
// The rebound code takes no box-out player over yet: 0.
int32_t Anim_CheckBoxOutEnd(GAME_ACTOR* actor, int32_t argument);
// No box-out sub-state table exists yet: -1.
int32_t Anim_GetBoxOutSubState(const GAME_ACTOR* actor);

// The time the actor last left a multi-actor animation (0 never).
float MultiAnim_GetLastMultiAnimTime(const GAME_ACTOR* actor);
void MultiAnim_StampMultiAnimTime(const GAME_ACTOR* actor, float time);
