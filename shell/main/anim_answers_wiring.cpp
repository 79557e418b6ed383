// The animation layer's own answers about an actor's state, handed to the
// tables that ask for them: the shot's time to its event 40, a screen
// state's spent word, a fresh switch of state and a dribble row's blend
// length. Each table in use is copied, only its empty entries are filled,
// and it is set back.
#include "gameplay/anim/action/action_input.h"
#include "gameplay/anim/action/action_queries.h"
#include "gameplay/anim/ball/dribble_state.h"
#include "gameplay/anim/ball/shooting_state.h"
#include "gameplay/anim/ball/shot_queries.h"
#include "gameplay/anim/choice/situation_tests.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/multianim/dribble_moves.h"
#include "shell/main/gameplay_services.h"
#include "shell/main/wiring_fill.h"

void Main_InstallAnimAnswers() {
  using main_wiring::Fill;
  ANIM_SHOOTING_SERVICES shooting = *Anim_GetShootingServices();
  Fill(shooting.Anim_GetTimeToEvent40, Anim_GetTimeToEvent40);
  Anim_SetShootingServices(&shooting);
  ANIM_ACTION_INPUT_SERVICES input = Anim_GetActionInputServices();
  Fill(input.Anim_IsScreenSpent, Anim_IsScreenSpent);
  Anim_SetActionInputServices(&input);
  ANIM_SITUATION_SERVICES situation = Anim_GetSituationServices();
  Fill(situation.Anim_IsRecentSwitch, Anim_IsRecentSwitch);
  Anim_SetSituationServices(&situation);
  MULTIANIM_DRIBBLE_SEAMS dribble = *MultiAnim_GetDribbleSeams();
  Fill(dribble.Anim_GetRowLength, Anim_GetRowLength);
  MultiAnim_SetDribbleSeams(&dribble);
}
