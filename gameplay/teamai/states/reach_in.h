// The reach-in contact: the chance that a defender's reach-in takes the
// ball, the reach-in tables (17 constant tables of rows, each a situation
// key, a two-actor animation, its times and the words the contact keeps),
// the contact record of the running reach-in, the two animation states the
// ball handler and the defender run while it lasts (their update, finish
// and exits), the reach-in foul factor and the situation bits the tables
// are tested against.
//
// What this asks of code not written yet (the steal slider of the match's
// sliders, the reach-in foul check, the reach-in tracker, the follow-up
// pair start) comes through TEAMAI_REACH_IN_SERVICES; a null entry answers
// as a world without it: no slider term, no foul check or tracker record
// and no follow-up pair. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/actors/collision/pair_alignment.h"
#include "gameplay/anim/clip/anim_ref.h"

struct ANIM_CLIP;
struct ANIM_MULTI_CLIP;
struct ANIM_REACH_REQUEST;
struct ANIM_REACH_TABLE;
struct ANIM_STATE_DESC;
struct GAME_ACTOR;

constexpr uint32_t REACH_IN_NO_ANIMATION = 0x135e11fbu;

struct REACH_IN_ROW {
  uint32_t key;
  ANIM_REF animation;  // name hash and the resolved resource
  float rate;
  float start_time;  // negative: 0
  float end_time;    // 0 or less: the animation's length
  float handler_release;   // seconds into the animation; negative never
  float defender_release;
  int32_t min_level;
  uint32_t situation;
  float foul_word;
  uint32_t filter;  // 0 any
};

constexpr int32_t REACH_IN_TABLE_COUNT = 17;
constexpr int32_t REACH_IN_ROW_TOTAL = 267;
// The row counts of the tables in order.
extern const int32_t REACH_IN_TABLE_ROWS[REACH_IN_TABLE_COUNT];
// The rows of all tables one after the other.
extern REACH_IN_ROW REACH_IN_TABLES[REACH_IN_ROW_TOTAL];
// Table n's rows (REACH_IN_TABLE_ROWS[n] of them); null outside 0..16.
REACH_IN_ROW* TeamAI_GetReachInTable(int32_t n);
// Game start: each table's first rows named the default set's reach-in
// pairs, one for each approach of the defender the table has room for
// (those that take the ball for the ball-winning tables, the jabs for the
// others) unless a row names another clip, then every row's animation
// resolved by its name hash (none for 0 and REACH_IN_NO_ANIMATION).
// Returns the rows that resolved.
int32_t TeamAI_ResolveReachInTables();

// The reach-in table (0..16) the animation layer's steal attempt names by
// situation and branch (anim/pairs/defender_reach.h), -1 for none. Each
// situation's tables lie together (fast, plain, attention, committed, slow
// or close to the basket), the fast and attention repeats and the double
// handler's three after them; the wide branch takes the fast and attention
// wide tables and, for the other handlers, their fallback rows.
int32_t TeamAI_GetReachInTableIndex(int32_t situation, int32_t branch);
// The steal attempt's chooser: clears the contact, marks the main branch's
// tables as the ball-winning ones (they allow the follow-up pair too) and
// starts a row of the named table whose situation bits all hold now, at the
// handler's target heading and place, his rating 8 as the level and the
// hand answer as the row filter. 1 when a row started.
int32_t TeamAI_ChooseReach(GAME_ACTOR* handler, const ANIM_REACH_TABLE* table, const ANIM_REACH_REQUEST* request,
                           GAME_ACTOR* defender);
// The main reach's chance: the reach-in steal chance with the buttons as
// situation flag A and close to the basket as flag B.
float TeamAI_GetReachChance(int32_t close, GAME_ACTOR* defender, int32_t buttons, GAME_ACTOR* handler);
// Game start: the animation layer's reach entries of the team AI.
void TeamAI_InstallReachServices();

// The running reach-in, cleared by the steal attempt before each try.
struct TEAMAI_REACH_IN_CONTACT {
  GAME_ACTOR* handler;
  GAME_ACTOR* defender;
  ANIM_REF* animation;
  ACTOR_PAIR_ALIGNMENT alignment;
  int32_t turn;
  float handler_release;
  float defender_release;
  float start_time;
  float end_time;
  float rate;
  uint32_t situation;
  int32_t tag;
  float foul_word;
  float fresh_until;
  int32_t steal_table;  // 1 for a ball-winning table
  int32_t foul_checked;
  int32_t latched_move;  // 1..16, 0 none
  float handler_away;
  float defender_away;
  int32_t follow_up;
};
extern TEAMAI_REACH_IN_CONTACT TeamAI_ReachInContact;
TEAMAI_REACH_IN_CONTACT* TeamAI_GetReachInContact();
void TeamAI_ClearReachInContact();

struct TEAMAI_REACH_IN_SERVICES {
  float (*GameType_GetStealSlider)(const GAME_ACTOR* defender);
  void (*Rules_CheckReachInFoul)(GAME_ACTOR* defender);
  void (*GameType_RecordReachIn)(GAME_ACTOR* defender);
  int32_t (*Anim_StartFollowUpPair)(GAME_ACTOR* handler, GAME_ACTOR* defender);
};
// The table is copied; null restores the world without them.
void TeamAI_SetReachInServices(const TEAMAI_REACH_IN_SERVICES* services);
const TEAMAI_REACH_IN_SERVICES& TeamAI_GetReachInServices();

// Probability 0..1 that the reach-in takes the ball; flag b: the handler
// near the basket, flag a the caller's other situation.
float TeamAI_GetReachInStealChance(GAME_ACTOR* handler, GAME_ACTOR* defender, int32_t flag_a, int32_t flag_b);
// The largest distance (cm) the defender may stand from the place the
// animation needs, by level and 16-bit heading difference (bilinear,
// clamped at the table's edges).
float TeamAI_GetReachLimit(float level, int32_t heading_difference);
// The factor 0..1 of the reach-in foul chance for the caller's count.
float TeamAI_GetReachInFoulFactor(int32_t count);
// The situation bits of the rows' test; *second is 0.
uint32_t TeamAI_GetReachInSituation(GAME_ACTOR* handler, GAME_ACTOR* defender, uint32_t* second);

// Chooses among the table's rows that qualify (key, filter, situation bits,
// level, a resolved animation) the one whose channel-1 start lies nearest
// the defender (rows within 15.24 cm of the best tie and are chosen
// uniformly, one draw per tie), refusing a defender turned more than 95
// degrees from his channel's heading, beyond the reach limit, off the
// line to the handler by more than 60 degrees, or carried off the court by
// the animation's end; then starts the pair, both states and the contact
// set-up. 1 when a row was started.
int32_t TeamAI_StartReachInAnimation(GAME_ACTOR* handler, GAME_ACTOR* defender, REACH_IN_ROW* table, int32_t rows,
                                     uint32_t mask, uint32_t value, uint32_t key, int32_t level, int32_t heading,
                                     const float position[4], uint32_t filter, int32_t tag);
// Both channels started in step: the first actor plays channel 0 turned to
// the heading, the second is placed where channel 1 starts and plays it;
// the pair is bound as one multi-actor animation and the alignment record
// (the contact's, when given) starts with the step that places the second
// actor against the first.
void TeamAI_PlayPairAnimation(const ANIM_MULTI_CLIP* animation, GAME_ACTOR* first, GAME_ACTOR* second,
                              int32_t heading, float start, float rate, TEAMAI_REACH_IN_CONTACT* contact);
// The animation layer's two-player pair start (its contact and lane
// pairs): the pair played at the first actor's facing turned by the turn.
void TeamAI_StartPairAnimation(GAME_ACTOR* first, GAME_ACTOR* second, ANIM_MULTI_CLIP* animation, int32_t turn,
                               float start, float rate);
// Where the channel's root is min(0.2 s, its length) after the start from
// the base at the heading.
void TeamAI_GetChannelLeadPoint(int32_t channel, ANIM_REF* animation, int32_t heading, const float base[4],
                                float out[4]);
// 1 when the row's channel-1 end, scaled by the defender's model scale, is
// inside |x| < 762 and |z| < 1432.56.
int32_t TeamAI_IsContactEndOnCourt(REACH_IN_ROW* row, const GAME_ACTOR* defender, int32_t heading,
                                   const float position[4]);

extern const ANIM_STATE_DESC REACH_IN_HANDLER_STATE;   // 0x36000000
extern const ANIM_STATE_DESC REACH_IN_DEFENDER_STATE;  // 0x37000000
int32_t TeamAI_IsInReachIn(const GAME_ACTOR* actor);
// 1 when the actor's clip has no ball-hand event (23 with bit 1 of the
// ball-hand word, mirrored clips swapping it, else 24) after its time.
int32_t TeamAI_NoHandEventAhead(const GAME_ACTOR* actor);
int32_t TeamAI_UpdateReachIn(GAME_ACTOR* actor);
// The handler's finish: a dead ball is dropped, the follow-up pair starts
// when the steal attempt asked for it outside live play, else the state's
// common finish (the requested move).
void TeamAI_FinishReachInHandler(GAME_ACTOR* actor, const ANIM_CLIP* ended);
void TeamAI_ExitReachInHandler(GAME_ACTOR* actor);
void TeamAI_ExitReachInDefender(GAME_ACTOR* actor);
void TeamAI_DropBallOutsidePlay(GAME_ACTOR* actor);
// The away test: the stick 60 degrees or more off the actor's motion for
// 0.25 s; *away accumulates the time and is reset when the stick is back.
int32_t TeamAI_IsStickAway(const GAME_ACTOR* actor, float* away);

// The per-actor contest words of a ball handler (by the actor's AI
// record); a defender's reach-ins count in his animation state's decay
// record.
struct TEAMAI_REACH_IN_WORDS {
  float protection;         // as a ball handler, with its expiry and kind (3: a catch)
  float protection_until;
  int32_t protection_kind;
  int32_t reached;          // reach-ins suffered, fresh until
  float reached_until;
};
TEAMAI_REACH_IN_WORDS* TeamAI_GetReachInWords(const GAME_ACTOR* actor);
void TeamAI_ResetReachInWords();
