// What the rules decide for a computer ball holder: the action a plan step
// hands him (a shot, a finish near the basket, a move off the dribble or his
// own offensive move), whether he attacks from where he stands, which move
// he makes against the defender in front of him, the shot and attack
// notices, and the refresh of the side's remembered player. A move row is
// the requested move the move behaviour plays: it is pushed under the
// pinned top with the time now and requests the move once that time has
// passed. Draws come from the game's generator. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;
struct RULES_CHOICE_TABLE;

constexpr int32_t RULES_MOVE_TABLE_ROWS = 8;
// Indexed by a choice 0..7. Row 0 of the holder table is also his move
// against a defender in front of him near the basket.
extern const int32_t RULES_HOLDER_MOVE_TABLE[RULES_MOVE_TABLE_ROWS];
extern const int32_t RULES_ATTACK_MOVE_TABLE[RULES_MOVE_TABLE_ROWS];
// The two shot rows of action kind 1, then the rows of kinds 2 and 3.
extern const int32_t RULES_HOLDER_ACTION_ROWS[4];

// The move behaviour with the row under the pinned top; 0 without an
// actor or stack.
int32_t Rules_PushMoveRow(GAME_ACTOR* actor, int32_t move);

// 0 unless the actor holds a ball. Kind 1 one of the two shot rows by a
// random bit, kinds 2 and 3 their rows, any other kind his offensive move
// (the result of that start). Sets bit 0 of his AI word; 1.
int32_t Rules_StartHolderAction(GAME_ACTOR* actor, int32_t kind);
// 1 when the holder was sent into his attack: by his history's attack
// choice when its reach covers the distance (within 152.4), else under
// 304.8 by the attack score plus the distance factor plus his urgency.
int32_t Rules_DecideHolderAttack(GAME_ACTOR* actor, float distance);
// 1 when a move row was pushed: row 0 against a defender in front of him
// who is nearer the basket within 609.6 of it, or his history's move choice
// for the pressure around him.
int32_t Rules_PickHolderMove(GAME_ACTOR* actor);

// The court evaluation's note of a starting shot (kind 7) or attack (6) and
// the defence's help, when the holder's ball carries flag 0x200 (an attack
// also from the shot categories 10 and 11). Not in play type 3 outside its
// options 1, 2 and 4, nor while free throws are pending.
void Rules_NoticeShotStart(GAME_ACTOR* actor);
void Rules_NoticeAttackStart(GAME_ACTOR* actor, int32_t argument);
// With a kind-2 link and a remembered player: by the history's sub-count
// over its count, the remembered player is replaced by his relief.
void Rules_RefreshRememberedPlayer(TEAM_GAME_RECORD* team);

// The team's computer-controlled player nearest the given one (not him,
// nor a skipped or spectator actor); null none.
GAME_ACTOR* Actor_FindReliefTeammate(const TEAM_GAME_RECORD* team, const GAME_ACTOR* player);

// The history's choice tables (a cell of 8 move-kind counters per pressure
// mask): the kind counted most in the cell of the bits, the earlier on a
// tie; 0 when the cell is empty. The attack choice reads cell 0 and its
// reach is the table's mean distance.
int32_t MultiAnim_PickMoveChoice(const RULES_CHOICE_TABLE* table, uint32_t bits, int32_t* out_choice);
int32_t MultiAnim_PickAttackChoice(const RULES_CHOICE_TABLE* table, float* out_reach, int32_t* out_choice);

// What the notices hand on to the court evaluation and the help defence;
// empty entries do nothing.
struct RULES_NOTICE_SERVICES {
  void (*CourtEval_NoteShotStart)(GAME_ACTOR* actor, int32_t kind, int32_t argument);
  void (*Ball_QueueDefenceHelp)();
};
void Rules_SetNoticeServices(const RULES_NOTICE_SERVICES* services);  // copied; null: all empty
const RULES_NOTICE_SERVICES& Rules_GetNoticeServices();
