/*
 * Handles the pause menu's two ways of calling a timeout. Both go from the menu's controller to
 * its user set-up, then to the side's team record and its two timeout counts, and stop silently if
 * a step fails. One asks for the kind in a dialog and closes the pause menu through an optional
 * service; the other checks the rules, credits the user's player and leaves the kind open.
 */
#include "ui/text/timeout_actions.h"

#include "gameplay/actors/core/team_game_record_types.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/rules/flow/dead_ball_rules.h"
#include "gameplay/rules/stats/player_channels.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/settings/user_setup.h"
#include "league/game_mode/state/league_header.h"
#include "ui/menu/dialogs/dialog_core.h"
#include "ui/menu/dialogs/message_boxes.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/menu_sequence.h"

namespace timeout_actions_local {
// Held by pointer and not copied, so the table must stay valid while it is set.
const GAMETEXT_PAUSE_SERVICES* services = nullptr;
}  // namespace timeout_actions_local
namespace TAL = timeout_actions_local;

void GameText_SetPauseServices(const GAMETEXT_PAUSE_SERVICES* services) { TAL::services = services; }
const GAMETEXT_PAUSE_SERVICES* GameText_GetPauseServices() { return TAL::services; }

void GameText_CallTimeoutWithChoice(MENU_PROCESS* menu) {
  if (!menu) return;
  const USER_SETUP* user = GameMode_GetUserSetup(menu->event_controller);
  if (!user || (user->side != 1 && user->side != 2)) return;
  // Sides are numbered 1 and 2 but team records 0 and 1, hence the subtraction; the check above
  // keeps the index in that range.
  TEAM_GAME_RECORD* team = Player_GetTeamGameRecord(user->side - 1);
  if (!team || !team->court_side) return;
  const int32_t full = team->court_side->timeouts[0], short_ones = team->court_side->timeouts[1];
  if (full + short_ones <= 0 || (full <= 0 && short_ones <= 0)) return;
  // Four places suffice for the largest case: the fixed button with result 0, the two kinds and
  // the closing zero entry. With 2 full and 0 short timeouts, n ends at 2 and buttons[2] closes
  // the list.
  DIALOG_BUTTON buttons[4] = {{0x7982CB46u, 0}};
  int32_t n = 1;
  if (full > 0) buttons[n++] = {0x518ADB8Au, 1};
  if (short_ones > 0) buttons[n++] = {0xF59414F2u, 2};
  buttons[n] = {0, 0};
  const MENU_DIALOG_OUTCOME* outcome =
      VelkoMenu_OpenChoiceDialog(GAMETEXT_TIMEOUT_DIALOG_TEXT, buttons, nullptr, menu, 0, -1, nullptr, nullptr, 0);
  if (!outcome || VelkoMenu_IsOutcomeCancelled(outcome)) return;
  // Drops result 0 of the fixed button and anything else that isn't a kind, before the menu is
  // closed or a timeout is spent.
  if (outcome->result != 1 && outcome->result != 2) return;
  // Without this service the menu stays open, but the timeout is still called.
  if (TAL::services && TAL::services->PauseMenu_Close) TAL::services->PauseMenu_Close(menu);
  Rules_CallTimeout(team, outcome->result == 1 ? RULES_TIMEOUT_FULL_KIND : RULES_TIMEOUT_SHORT_KIND, 0);
}

void GameText_CallTimeout(MENU_PROCESS* menu) {
  if (!menu) return;
  // Applies only in league mode 3 with the career option set; a missing game state doesn't block
  // the timeout.
  if (GameMode_GetLeagueMode() == 3 && GameMode_IsCareerOptionSet()) {
    const PLAYER_GAME_STATE* state = Player_GetGameState(GameMode_GetCareerPlayerInGame());
    if (state && state->availability == 2) return;
  }
  const int32_t user = menu->event_controller;
  const USER_SETUP* setup = GameMode_GetUserSetup(user);
  if (!setup || (setup->side != 1 && setup->side != 2)) return;
  TEAM_GAME_RECORD* team = Player_GetTeamGameRecord(setup->side - 1);
  if (!team || !team->court_side) return;
  // Having timeouts left isn't enough here: the rules must also allow one at this moment.
  if (team->court_side->timeouts[0] + team->court_side->timeouts[1] <= 0 || !Rules_CanCallTimeout(team)) return;
  const int32_t index = Rules_GetPlayerChannelIndex(Rules_FindUserPlayer(user));
  // A negative index skips only the award; the timeout is called regardless.
  if (index >= 0) Rules_AwardPlayerChannel(index, 38, 0, 1.0f);
  Rules_CallTimeout(team, RULES_TIMEOUT_EITHER_KIND, 0);
}
