// How the rules start the option a ball handler or an off-ball player
// chose. Options 1 and 8 start the ball-handler action; 3 passes to the
// chosen team-mate, who becomes the handler once he has the ball; 6 posts
// up; the others start their pass, drive or finish. The actions that later
// code builds (passes, shots, drives and dribble moves, off-ball cuts and
// screens, the post-up entry) come through named entries that code fills;
// a null entry starts nothing. With a drill actor on the handler's side no
// option is started. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

struct RULES_OPTION_STARTERS {
  // Options 3, 4, 5, 7, 9 and 11: a pass of that option to the receiver.
  void (*start_pass)(int32_t option, GAME_ACTOR* handler, GAME_ACTOR* receiver);
  void (*start_drive)(GAME_ACTOR* handler);       // option 2
  void (*start_post_up)(GAME_ACTOR* handler);     // option 6
  void (*start_option10)(GAME_ACTOR* handler);    // option 10
  void (*start_off_ball)(int32_t option, GAME_ACTOR* player);
  // The live-play ball-handler row the receiver of option 3 gets, his stack
  // cleared, once he has the ball; null pushes nothing.
  const struct BEHAVIOR_DESC* handle_ball_row;
};
// The table is copied; null restores the entries that start nothing.
void Rules_SetOptionStarters(const RULES_OPTION_STARTERS* starters);
const RULES_OPTION_STARTERS& Rules_GetOptionStarters();

// 1 when something was started.
int32_t Rules_StartOption(int32_t option, GAME_ACTOR* handler, GAME_ACTOR* actor);
int32_t Rules_StartOffBallOption(int32_t option, GAME_ACTOR* player);
// The handler passed to after option 3, until the next catch; null none.
GAME_ACTOR* Rules_GetPendingHandler();
// A new holder ends the pending pass: when he is its receiver his stack is
// cleared and the ball-handler row pushed. The rules' reset clears it.
void Rules_TakeOverPendingHandler(GAME_ACTOR* holder);
void Rules_ResetPendingHandler();
// The backcourt count: the seconds left before the backcourt violation
// (the rules' backcourt clock, held at its full length in the front court).
float Rules_GetBackcourtCount();
// 1 when the handler's court-slot entry has flag bit 1 or 2 or a value of
// 0.75 or more; no court-slot entries exist yet (0).
int32_t Rules_CourtSlotAllowsPost(const GAME_ACTOR* handler);
