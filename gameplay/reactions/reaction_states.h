// The catalogue-driven reaction states of a player: a standing reaction in
// place (REACTION_STATE) and a move reaction toward a point
// (MOVE_REACTION_STATE). The entry operations choose with the catalogue
// (reaction_catalogue.h), switch the state, play the animation, show an
// expression and offer the moment to replay capture; the states end by
// time, by the animation's end or by the user's stick.
//
// The busy flag (kept per actor here) is set by every reaction-family
// state and cleared when the actor enters the default state; while it is
// set no new reaction starts unless forced. What lies outside the reactions
// (replay capture's offer and withdrawal, the expression controls, the
// camera's live-play test, the script events, the actor's capture bonus)
// goes through REACTION_STATE_SERVICES, which the shell fills; a null
// entry is a world without it. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/state/anim_state.h"
#include "gameplay/reactions/reaction_catalogue.h"

struct GAME_ACTOR;

extern const ANIM_STATE_DESC REACTION_STATE;       // 0x01000010
extern const ANIM_STATE_DESC MOVE_REACTION_STATE;  // 0x01000014

// The reaction states' view of the parameter block.
struct REACTION_STATE_WORDS {
  int32_t value;  // the kind of a kind reaction, else 0; move reactions: the start facing
  float stick_time;
  float duration;
  ANIM_REF* follow_up;  // standing
  int32_t chained;      // move
  int32_t chain_again;  // move
  int32_t slot;         // standing
  REACTION_TAGS tags;   // standing
  float target[4];      // move
  int32_t special;
  int32_t turning;  // move
};

struct REACTION_STATE_SERVICES {
  // Replay capture: the offer of the actor's current animation and the
  // withdrawal of his marks of a class.
  void (*Replay_OfferAnimationCapture)(GAME_ACTOR* actor, int32_t mark_class, int32_t priority);
  void (*Replay_WithdrawCapture)(GAME_ACTOR* actor, int32_t mark_class);
  int32_t (*TeamAI_GetCaptureBonus)(GAME_ACTOR* actor);
  void (*ScriptBind_RaiseGameEvent)(int32_t event);
  // The expression controls.
  void (*Player_SetExpression)(GAME_ACTOR* actor, int32_t id);
  void (*Player_StartExpressionA)(GAME_ACTOR* actor);
  void (*Player_StartExpressionB)(GAME_ACTOR* actor);
  void (*Player_SetExpressionIdle)(GAME_ACTOR* actor, float value);
  void (*Player_PlayPositiveExpression)(GAME_ACTOR* actor);
  void (*Player_PlayNegativeExpression)(GAME_ACTOR* actor);
  // The gameplay camera shows live play.
  int32_t (*Camera_ShowsLivePlay)();
};
void GameType_SetReactionStateServices(const REACTION_STATE_SERVICES* services);
const REACTION_STATE_SERVICES& GameType_GetReactionStateServices();

// The busy flag.
int32_t GameType_IsReactionBusy(const GAME_ACTOR* actor);
void GameType_SetReactionBusy(GAME_ACTOR* actor, int32_t on);
// The reaction mark, set when a standing or move reaction starts.
int32_t GameType_HasReactionMark(const GAME_ACTOR* actor);
// Clears every actor's busy flag, mark, last reaction stamp and pose mode word
// (game start).
void GameType_ResetReactionFlags();
// The default-state switch: busy cleared, the locomotion state entered.
void GameType_SwitchToDefaultState(GAME_ACTOR* actor);

int32_t GameType_PlayReaction(GAME_ACTOR* actor, int32_t force);
int32_t GameType_PlayKindReaction(GAME_ACTOR* actor, int32_t kind);
void GameType_StartReaction(const REACTION_CHOICE& choice, GAME_ACTOR* actor, int32_t value);
int32_t GameType_UpdateReaction(GAME_ACTOR* actor);
void GameType_FinishReaction(GAME_ACTOR* actor, const ANIM_CLIP* ended);
void GameType_ExitReaction(GAME_ACTOR* actor);

int32_t GameType_StartMoveReaction(GAME_ACTOR* actor, const float target[4], int32_t standing_fallback);
// The move gate: while busy a move reaction may start from a category-1
// state other than the basket-facing wait, or from the animation system's
// reaction state (category 0x3A).
int32_t GameType_CanStartMoveReaction(const GAME_ACTOR* actor);
// Play type 6 only, not during a move reaction, busy only through the gate;
// the standing reaction is the fallback.
int32_t GameType_PlayMoveReaction(GAME_ACTOR* actor, const float target[4]);
// Play type 6 as GameType_PlayMoveReaction; else nothing under the heading
// lock, during a move reaction or for a defender whose scheme presses full
// court, and busy only through the gate.
int32_t GameType_PlayMoveReactionOrStand(GAME_ACTOR* actor, const float target[4], int32_t standing_fallback);
int32_t GameType_StartChainedMoveReaction(const float target[4], GAME_ACTOR* actor);
void GameType_EnterMoveReaction(GAME_ACTOR* actor);
int32_t GameType_UpdateMoveReaction(GAME_ACTOR* actor);
void GameType_FinishMoveReaction(GAME_ACTOR* actor, const ANIM_CLIP* ended);
void GameType_ExitMoveReaction(GAME_ACTOR* actor);
int32_t GameType_GetMoveReactionStop(GAME_ACTOR* actor, int32_t flag);
int32_t GameType_CanMoveNow(GAME_ACTOR* actor);
int32_t GameType_IsCloserToBasket(const GAME_ACTOR* other, const GAME_ACTOR* actor);
// The recent shot-outcome (made flag f) and recent-inbound tests of the
// move group choice.
int32_t GameType_HasRecentShotOutcome(GAME_ACTOR* actor, int32_t made);
int32_t GameType_HasRecentInbound(GAME_ACTOR* actor);

int32_t GameType_IsInReaction(const GAME_ACTOR* actor);
int32_t GameType_IsInMoveReaction(const GAME_ACTOR* actor);
int32_t GameType_GetReactionSpecialFlag(const GAME_ACTOR* actor);

void GameType_TurnInPlace(GAME_ACTOR* actor, int32_t target_angle, float drive);
void GameType_SetReactionExpression(GAME_ACTOR* actor, int32_t expression, const REACTION_TAGS& tags, int32_t slot);
int32_t GameType_GetCapturePriority(int32_t kind);
// The capture offer after a start: only for a special reaction or one
// tagged 12, 13, 14, 18, 20 or 47-51; class 3 for an animation of slots 0,
// 1 and 4, else 2, move reactions 4; the priority from the special flag,
// the grade mask, the capture bonus and the table (kind 2, moves 4).
void GameType_OfferReactionCapture(GAME_ACTOR* actor, const REACTION_TAGS& tags, uint8_t grade_mask, int32_t special,
                                   int32_t move);
// Blend 0.35, or 0.1 when the root rises more than 15.24 cm in the first 0.35 s.
float GameType_GetReactionBlend(const ANIM_CLIP* clip, float start);
