// The animation layer's own answers about an actor's state, handed to the
// tables that ask for them: the shot's time to its event 40, a screen
// state's spent word, a fresh switch of state, a dribble row's blend length,
// the end of the busy state and of a shot start's flag phase, and whether a
// loose ball may be gone after; and what the animation choosers ask of the
// court: the rules' court spots and last toucher, the ball code's angle to
// the attacked basket and the pose's hand joints. Each table in use is
// copied, only its empty entries are filled, and it is set back.
#include "gameplay/anim/action/action_input.h"
#include "gameplay/anim/action/action_queries.h"
#include "gameplay/anim/ball/block_choice.h"
#include "gameplay/anim/ball/dribble_state.h"
#include "gameplay/anim/ball/pass_choice.h"
#include "gameplay/anim/ball/shooting_state.h"
#include "gameplay/anim/ball/shot_queries.h"
#include "gameplay/anim/body/skeleton_points.h"
#include "gameplay/anim/body/turnarounds.h"
#include "gameplay/anim/ball/ball_chase.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/choice/situation_tests.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/reactions/ball_side_queries.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/multianim/locomotion/dribble_moves.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/players/drills/drill_flow.h"
#include "gameplay/players/events/category_handlers.h"
#include "gameplay/players/events/event_handlers.h"
#include "gameplay/rules/court/rules_court.h"
#include "shell/main/wiring/gameplay_services.h"
#include "shell/main/wiring/wiring_fill.h"

void Main_InstallAnimAnswers() {
  using main_wiring::Fill;
  ANIM_SHOOTING_SERVICES shooting = *Anim_GetShootingServices();
  Fill(shooting.Anim_GetTimeToEvent40, Anim_GetTimeToEvent40);
  Anim_SetShootingServices(&shooting);
  ANIM_ACTION_INPUT_SERVICES input = Anim_GetActionInputServices();
  Fill(input.Anim_IsScreenSpent, Anim_IsScreenSpent);
  Anim_SetActionInputServices(&input);
  // A loose ball may be gone after in live play while it is free (the
  // reaction predicates); a save also waits out the ball's fresh state and
  // a player already saving or diving.
  ANIM_SITUATION_SERVICES situation = Anim_GetSituationServices();
  Fill(situation.Anim_CanReachBall, Anim_CanStartReaction);
  Fill(situation.Anim_IsRecentSwitch, Anim_IsEarlyInState);
  Anim_SetSituationServices(&situation);
  BALL_CHASE_SERVICES chase = Anim_GetBallChaseServices();
  Fill(chase.can_reach_ball, Anim_CanStartReaction);
  Fill(chase.can_reach_ball_for_save, Anim_CanStartReactionNow);
  // The rules' last-touch player is the current ball's last toucher.
  Fill(chase.last_touch_player, +[]() -> GAME_ACTOR* {
    const GAME_BALL* ball = Ball_GetCurrentBall();
    return ball ? ball->last_toucher : nullptr;
  });
  Anim_SetBallChaseServices(&chase);
  MULTIANIM_DRIBBLE_SEAMS dribble = *MultiAnim_GetDribbleSeams();
  Fill(dribble.Anim_GetRowLength, Anim_GetRowLength);
  MultiAnim_SetDribbleSeams(&dribble);

  // A turnaround's mark spot is one of the rules' court spots; spot 0, the
  // centre, is none.
  ANIM_TURNAROUND_SERVICES turn = Anim_GetTurnaroundServices();
  Fill(turn.get_court_spot, +[](int32_t index, float out[4]) -> int32_t {
    if (index <= 0 || index >= RULES_COURT_SPOTS) return 0;
    Rules_GetCourtSpot(index, out);
    return 1;
  });
  Anim_SetTurnaroundServices(&turn);
  PASS_CHOICE_SERVICES pass = Anim_GetPassChoiceServices();
  Fill(pass.get_angle_to_basket_from, Ball_AngleToBasket);
  Anim_SetPassChoiceServices(&pass);
  // The blocking hand is the end joint of the pose's first (14) or second
  // (20) hand chain.
  const BLOCK_CHOICE_SERVICES* in_use = Anim_GetBlockChoiceServices();
  static BLOCK_CHOICE_SERVICES block{};
  block = in_use ? *in_use : BLOCK_CHOICE_SERVICES{};
  Fill(block.hand_point, +[](GAME_ACTOR* blocker, int32_t hand, float out[4]) -> int32_t {
    return Anim_GetBonePoint(blocker, hand ? 20 : 14, out);
  });
  Anim_SetBlockChoiceServices(&block);

  // A move drill's hand preparation and the category handlers' event 25
  // end the busy state.
  PLAYER_DRILL_SERVICES drill = Player_GetDrillServices();
  Fill(drill.Anim_EndBusy, Anim_EndBusy);
  Player_SetDrillServices(&drill);
  PLAYER_CATEGORY_SERVICES category = *Player_GetCategoryServices();
  Fill(category.Anim_EndBusy, Anim_EndBusy);
  Player_SetCategoryServices(&category);
  // A shot's start ends the phase of flag bit 5.
  MULTIANIM_SEAMS multi = *MultiAnim_GetSeams();
  Fill(multi.Anim_EndFlag5Phase, Anim_EndFlag5Phase);
  MultiAnim_SetSeams(&multi);
}
