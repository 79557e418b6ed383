// The per-frame dispatch of both teams' requested moves to the handlers
// that act on them (the offence's and the defence's rows as data), the
// busy stamp, the follow-move finish and the guard exit, and the box-out,
// reaction and off-ball queries other modules ask. The handlers
// belong to the player AI, the team AI, the rules and the court
// evaluation and come through a services table: an empty entry does
// nothing (the defence handler declines). Main thread only.
#pragma once
#include <cstdint>

struct ANIM_CLIP;
struct BOXOUT_PAIR;
struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

struct MULTIANIM_MOVE_SERVICES {
  // 10, 11: the holder's player-AI record takes the move request.
  void (*Player_SetMoveRequest)(GAME_ACTOR* holder, int32_t move, int32_t argument);
  // 47, 102..104: the holder's action handler of the team AI.
  void (*TeamAI_RunHolderAction)(GAME_ACTOR* player, int32_t move, int32_t argument);
  // 48..50 and 51, 52: the team's pass and shot handlers.
  void (*Player_RunTeamPass)(TEAM_GAME_RECORD* team, int32_t move, int32_t argument);
  void (*TeamAI_RunTeamShot)(TEAM_GAME_RECORD* team, int32_t move, int32_t argument);
  // 97, 101: the player-AI move handler.
  void (*Player_RunMoveHandler)(int32_t move, GAME_ACTOR* player);
  // 98: the team's play call.
  void (*Rules_CallPlay)(TEAM_GAME_RECORD* team, uint32_t word, int32_t slot);
  // 100: the holder is made to pass.
  void (*Player_ForcePass)(GAME_ACTOR* holder, int32_t a, int32_t b);
  // 125: the animation code's defence handler; 1 when it handled the move.
  int32_t (*Anim_RunDefenceHandler)(GAME_ACTOR* holder, GAME_ACTOR* player);
  // 124 and a declined 125: the defence response (the defensive behaviour,
  // the call word and control state, the controller feedback).
  void (*TeamAI_RespondToDefenceCall)(GAME_ACTOR* player);
  // 127: the court evaluation's call for a court slot (argument above 0)
  // or of the ball handler.
  void (*CourtEval_RequestCall)(GAME_ACTOR* player, int32_t argument);
  // The follow move's post defence: the team AI's post-defence state entered
  // with a mode (3, 2 or 4).
  void (*TeamAI_EnterDefenceState)(GAME_ACTOR* actor, int32_t mode);
  // The pair's box-out step of the animation code (pair data, 0).
  void (*Anim_StepBoxOutPair)(BOXOUT_PAIR* pair, int32_t flag);
  // The rules' per-player reaction record: the current reaction's kind and
  // its payload words, -1 for none.
  int32_t (*Rules_GetCurrentReaction)(const GAME_ACTOR* actor, const int32_t** payload);
};
void MultiAnim_SetMoveServices(const MULTIANIM_MOVE_SERVICES* services);  // null: all empty
const MULTIANIM_MOVE_SERVICES& MultiAnim_GetMoveServices();

// The kinds of the offence's and the defence's move rows.
enum MULTIANIM_MOVE_ROW_KIND {
  MOVE_ROW_HOLDER_REQUEST,  // 10, 11
  MOVE_ROW_HOLDER_ACTION,   // 47, 102..104
  MOVE_ROW_TEAM_PASS,       // 48..50
  MOVE_ROW_TEAM_SHOT,       // 51, 52
  MOVE_ROW_MOVE_HANDLER,    // 97, 101
  MOVE_ROW_PLAY_CALL,       // 98
  MOVE_ROW_FORCE_PASS,      // 100
  MOVE_ROW_DEFENCE_RESPONSE,  // 124
  MOVE_ROW_DEFENCE_HANDLER,   // 125
  MOVE_ROW_COURT_CALL,        // 127
};
struct MULTIANIM_MOVE_ROW {
  int32_t first, last;  // requested moves
  MULTIANIM_MOVE_ROW_KIND kind;
};
const MULTIANIM_MOVE_ROW* MultiAnim_GetOffenceMoveRows(int32_t* count);
const MULTIANIM_MOVE_ROW* MultiAnim_GetDefenceMoveRows(int32_t* count);

// Both teams' players in team order, by their controllers' requested moves.
void MultiAnim_DispatchRequestedMoves();

// 1 while an on-court player is in a category-8 state or for 1.5 s of
// gameplay time after the busy stamp.
int32_t MultiAnim_IsGameplayBusy();
void MultiAnim_StampGameplayBusy();
void MultiAnim_ResetGameplayBusy();

// The box-out queries: the pair's wins counter and the word after it (0
// outside the box-out state), and 1 for a usable record's first 0.5 s.
int32_t MultiAnim_GetBoxOutWins(const GAME_ACTOR* actor);
int32_t MultiAnim_GetBoxOutWord(const GAME_ACTOR* actor);
int32_t MultiAnim_IsEarlyInBoxOut(const GAME_ACTOR* actor);

// The finish of a state whose block names a follow move (its first word,
// then two extra words): 0 nothing; 112 and 113 the slide state (0x0d)
// and the team AI's post defence, mode 3 with the first extra word, 2 with
// the second, else 4; any other move is requested and the actor stepped.
struct MULTIANIM_FOLLOW_MOVE_WORDS {
  int32_t move;
  int32_t extra[2];
};
void MultiAnim_FinishFollowMove(GAME_ACTOR* actor);
// The exit of a category-0x4c state: bits 0 and 1 of flag_word2 cleared,
// then the common exit.
void MultiAnim_ExitGuardState(GAME_ACTOR* actor);
// The pair's box-out step while the two stand in the box-out pair states
// (the attacker in 0x11000004 and the defender in 0x12000004).
void MultiAnim_CheckBoxOutPairStates(GAME_ACTOR* actor);
// 1 unless the rules' current reaction of the actor holds him: kind 0, or
// kind 4 or 5 while its watched word (payload word 1, resp. 2) is set.
int32_t MultiAnim_IsReactionFree(const GAME_ACTOR* actor);
// The first on-court player other than the actor in an active off-ball move.
GAME_ACTOR* MultiAnim_FindOtherOffBallPlayer(const GAME_ACTOR* actor);
