// The computer offence's actions in its half court (play state 6 of the
// coach record): the per-frame offence update (roles, phase, formation and
// the off-ball choice), the decision on a catch, the off-ball options (a
// cut with a reaction and a screen, a two-man action, a post entry) and the
// screens for the ball handler. They work on the floor spots and slot
// records of floor_spots.h and start behaviours of the behaviour modules.
//
// The two-man tables carry the design's examples and made-up rows
// (marked in the source). Kinds 0 and 1 hand their movers to the
// behaviour modules' two-player move, for which there is no routine: such
// an action marks nothing and moves nobody. The catch decision's two action
// behaviours are the shot attempt and the drive. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

// Side spot lists of the screens.
extern const int32_t TEAMAI_SPOTS_LEFT_TO_RIGHT[9];
extern const int32_t TEAMAI_SPOTS_RIGHT_TO_LEFT[9];

struct TWO_MAN_ROW {
  int32_t ball_spot;  // 3, 5, 7 or 9 (the post table: 5)
  int32_t first_spot;
  int32_t second_spot;
  int32_t kind;             // 0..3; kinds 2 and 3 weigh 1.0
  uint32_t first_movers;    // the spots the first mover may come from
  uint32_t second_movers;   // and the second
};
struct TWO_MAN_ACTION {
  const TWO_MAN_ROW* row;  // null: none drawn
  GAME_ACTOR* first;
  GAME_ACTOR* second;
  int32_t mirrored;
};
struct SPOT_MATES {
  GAME_ACTOR* mates[4];
  uint32_t spot_bits[4];   // in the rows' frame
  uint32_t requirement[4];  // the spots a mate may move to
  int32_t count;
  int32_t ball_spot;  // in the rows' frame
  uint32_t team_mask;
  int32_t mirrored;
};

// The post option's draw of the off-ball choice.
extern GAME_ACTOR* TeamAI_PickedPostPlayer;

// 1 when the offence update acted this frame.
int32_t TeamAI_UpdateOffence(TEAM_GAME_RECORD* offence);
// A caught pass of the receiver's own team in live play; the ball code
// calls it at the catch.
void TeamAI_DecideOnCatch(GAME_ACTOR* receiver, GAME_ACTOR* passer);
void TeamAI_ChooseOffBallOption(GAME_ACTOR* handler, int32_t ball_spot);
int32_t TeamAI_FindTwoManAction(TWO_MAN_ACTION* out, GAME_ACTOR* handler, int32_t ball_spot);
int32_t TeamAI_PickActionRow(int32_t count, const TWO_MAN_ROW* rows, TWO_MAN_ACTION* out, GAME_ACTOR* mover,
                             const SPOT_MATES* mates);
float TeamAI_GetActionWeight(GAME_ACTOR* first, GAME_ACTOR* second, const TWO_MAN_ROW* row, int32_t mirrored);
void TeamAI_CollectMateMasks(int32_t ball_spot, SPOT_MATES* out, GAME_ACTOR* handler, int32_t set_play_only);
void TeamAI_StartTwoManAction(const TWO_MAN_ACTION* action);
// 1 when the point lay in the lane and was clipped to its first crossing.
int32_t TeamAI_ClipPathAtLane(float point[4], const float from[4]);
// 1 with the crossing of segments a and b in the ground plane; 0 for
// parallel segments and crossings outside either.
int32_t TeamAI_IntersectSegments(float out[4], const float a0[4], const float a1[4], const float b0[4],
                                 const float b1[4]);
// The screen is set against the handler's matched defender; while the
// offence's set kind is 3, 4 or 6 and the handler is not flagged
// (ACTOR_FLAG_SKIP), against the defender actually guarding him.
void TeamAI_SetScreen(GAME_ACTOR* screener, GAME_ACTOR* handler, int32_t side, int32_t word_a, int32_t word_b);
// In live play: the team-mate in the court slot when it is valid, else the
// nearest unflagged team-mate whose court slot is at least count - 2 (one
// less when the handler's own slot reaches that; any slot while a set
// runs); he leaves his spot, his stack is cleared (kept while a set runs),
// the screen is set, his control mode refreshed and the call noted in the
// rules' screen-call record.
void TeamAI_CallScreen(GAME_ACTOR* handler, int32_t word_b, int32_t court_slot);
// The word B of a user's play-call code (47..104; others 0).
int32_t TeamAI_ScreenWordForCode(int32_t code);
// The user's screen call: the code's word B to TeamAI_CallScreen, then the
// play-call panel (while shown) and the handler's option state hear of it.
void TeamAI_CallScreenByCode(GAME_ACTOR* handler, int32_t code, int32_t court_slot);
void TeamAI_ReactAndScreen(GAME_ACTOR* handler, GAME_ACTOR* receiver, int32_t ball_spot);
int32_t TeamAI_ScreenOnCatch(GAME_ACTOR* screener, GAME_ACTOR* receiver);
int32_t TeamAI_ChooseScreenSide(GAME_ACTOR* handler, GAME_ACTOR* screener);
int32_t TeamAI_CountOpenSpots(int32_t ball_spot, GAME_ACTOR* handler, GAME_ACTOR* screener, int32_t depth,
                              const int32_t list[9]);
int32_t TeamAI_CanScreen(GAME_ACTOR* screener, GAME_ACTOR* receiver);
int32_t TeamAI_HasPostMismatch(GAME_ACTOR* player);
int32_t TeamAI_GetPostUpValue(GAME_ACTOR* player);
// The player's position at the end of his current clip's root motion when
// his animation player's flag word has bit 11 (the root drives him), else
// his position.
void TeamAI_GetPositionAfterAnim(const GAME_ACTOR* player, float out[4]);

// What the screen call by code tells code above the team AI: the
// clipboard's play-call panel (1 while shown, and the call), and the option
// state refresh of the behaviour modules. Unset, no panel is shown and no
// option state is kept.
struct TEAMAI_SCREEN_CALL_SEAMS {
  int32_t (*is_play_call_panel_shown)();
  void (*tell_play_call_panel)(GAME_ACTOR* handler, int32_t code);
  void (*refresh_option_state)(GAME_ACTOR* handler);
};
// Copied; null restores the empty world.
void TeamAI_SetScreenCallSeams(const TEAMAI_SCREEN_CALL_SEAMS* seams);
const TEAMAI_SCREEN_CALL_SEAMS& TeamAI_GetScreenCallSeams();

// The catch decision's test of the animation layer's post-hold state (1
// while the receiver plays it with its hold word set). No such state is
// written yet: unset, no actor is in it.
struct TEAMAI_CATCH_SEAMS {
  int32_t (*Anim_IsInPostHold)(const GAME_ACTOR* actor);
};
// Copied; null restores the empty world.
void TeamAI_SetCatchSeams(const TEAMAI_CATCH_SEAMS* seams);
const TEAMAI_CATCH_SEAMS& TeamAI_GetCatchSeams();
// Game start: no picked post player.
void TeamAI_ResetOffenceActions();
