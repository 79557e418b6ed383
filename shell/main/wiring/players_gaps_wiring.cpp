// The player layer's routines that lower tables ask for under their
// callers' names: a user's shot attempt is the per-user shot tally of the
// game summary, and a block jump's energy cost is the action cost of the
// energy tables. Each table is taken as installed and only its empty
// entries are filled.
#include <cstdint>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/ball/shot_choice.h"
#include "gameplay/players/order/user_game_summary.h"
#include "gameplay/players/stoppage/energy.h"
#include "gameplay/teamai/shots/jump_block.h"
#include "shell/main/wiring/gameplay_services.h"
#include "shell/main/wiring/wiring_fill.h"

void Main_InstallPlayersGapsWiring() {
  using main_wiring::Fill;
  // The tally reads the requested move from the shooter's controller, the
  // same word the shot entry hands over.
  ANIM_SHOT_SERVICES shot = Anim_GetShotServices();
  Fill(shot.Player_CountShotAttempt, [](GAME_ACTOR* actor, int32_t) {
    const USER_SHOT_EVENT event{actor};
    Player_CountUserShot(&event);
  });
  Anim_SetShotServices(&shot);

  TEAMAI_JUMP_BLOCK_SEAMS block = TeamAI_GetJumpBlockSeams();
  Fill(block.Player_ApplyActionCost, &Player_SpendActionEnergy);
  TeamAI_SetJumpBlockSeams(&block);
}
