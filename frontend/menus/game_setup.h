// The game set-up in its least form, standing for the game set-up screen
// (controller assignment and match start) until it is built: the home and
// away teams of the default league, each bound to the text slot of its
// side (home 0, away 1) and shown by its name and season record beside its
// logo, the away team above the home team, and the focused side's
// players in the front end's roster sheet ("ROSTER"). Left and right step
// the focused side's team (past the other side's), up and down focus the
// away and the home side (the away side at first); on the home side they
// move the roster's cursor (up from its first row focuses the away side).
// Confirm writes the sides into the users' set-ups (the controller that
// left the title page and the confirming one on the home side), sets up
// an exhibition between the two teams, begins the match load and shows the
// loading screen until the game loader has finished; then the match screen
// is pushed. The match's end pops it, which returns here with the teams
// kept. Back pops the set-up. Main thread only.
#pragma once
#include <cstdint>

struct MENU_DEFINITION;
struct TEAMDATA;
struct TEXT_VALUE;

constexpr uint32_t FRONTEND_GAME_SETUP_HASH = 0xA175C7FCu;
constexpr int32_t FRONTEND_SETUP_HOME = 0;
constexpr int32_t FRONTEND_SETUP_AWAY = 1;
// The logo slots the set-up fills, one a side.
constexpr int32_t FRONTEND_SETUP_LOGO_SLOT = 20;

const MENU_DEFINITION* FrontEnd_GetGameSetupMenu();

// The set-up's state, for the screens around it.
int32_t FrontEnd_GetSetupTeamIndex(int32_t side);  // roster team index, -1 none
TEAMDATA* FrontEnd_GetSetupTeam(int32_t side);
const TEXT_VALUE* FrontEnd_GetSetupTeamName(int32_t side);
int32_t FrontEnd_GetSetupFocus();
// 1 from confirm until the match screen is pushed.
int32_t FrontEnd_IsSetupLoading();

// Where a side's panel is drawn: its name's left end and top, and the
// logo's centre (screen units).
struct FRONTEND_SETUP_PANEL {
  float name_x, name_y;
  float logo_x, logo_y;
  float bar_x, bar_y, bar_width, bar_height;
};
FRONTEND_SETUP_PANEL FrontEnd_GetSetupPanel(int32_t side);
// The season record's line below the name.
constexpr float FRONTEND_SETUP_RECORD_OFFSET = 22.0f;
