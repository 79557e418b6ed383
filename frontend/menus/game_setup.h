// The game set-up in its least form, standing for the game set-up screen
// (controller assignment and match start) until it is built: the home and
// away teams of the default league, each bound to the text slot of its
// side (home 0, away 1) and shown by its name and season record beside its
// logo in the elements of the set-up's layout, the away team above the
// home team, and the focused side's players in the front end's roster
// sheet ("ROSTER"). The page buttons step the focused side's team (past
// the other side's), up and down focus the away and the home side (the
// away side at first); on the home side they move the roster's cursor (up
// from its first row focuses the away side); left and right move the
// pressing controller between the columns (below).
// Confirm writes the sides into the users' set-ups from the columns, sets up
// an exhibition between the two teams, begins the match load and shows the
// loading screen until the game loader has finished; then the match screen
// is pushed. The match's end pops it, which returns here with the teams
// kept. Back pops the set-up. Main thread only.
#pragma once
#include <cstdint>

#include "engine/hash/name_hash.h"

struct MENU_DEFINITION;
struct TEAMDATA;
struct TEXT_VALUE;

constexpr uint32_t FRONTEND_GAME_SETUP_HASH = 0xA175C7FCu;
constexpr int32_t FRONTEND_SETUP_HOME = 0;
constexpr int32_t FRONTEND_SETUP_AWAY = 1;
// The logo slots the set-up fills, one a side.
constexpr int32_t FRONTEND_SETUP_LOGO_SLOT = 20;

const MENU_DEFINITION* FrontEnd_GetGameSetupMenu();

// The controllers' columns: each controller slot stands absent, in the
// centre (it watches), or on the home or away side (it plays that team).
// Left moves a controller from home to the centre and from the centre to
// the away side, right the other way; a fresh visit puts the controller
// that opened the screen at home and the other present ones in the
// centre, and the return from the match keeps the columns.
constexpr int32_t FRONTEND_SETUP_CONTROLLERS = 10;
constexpr int32_t FRONTEND_COLUMN_ABSENT = 0;
constexpr int32_t FRONTEND_COLUMN_CENTRE = 1;
constexpr int32_t FRONTEND_COLUMN_HOME = 2;
constexpr int32_t FRONTEND_COLUMN_AWAY = 3;
constexpr int32_t FRONTEND_SIDE_MOST = 5;
// The messages of a start with too few controllers on a side.
constexpr uint32_t FRONTEND_SETUP_FEW_HOME_TEXT = 0xA66026E4u;
constexpr uint32_t FRONTEND_SETUP_FEW_AWAY_TEXT = 0x6722E547u;
int32_t FrontEnd_GetSetupColumn(int32_t slot);
// The icon's position in its column, -1 none.
int32_t FrontEnd_GetSetupIconSlot(int32_t slot);
// side: 0 home, 1 away.
int32_t FrontEnd_CountSideControllers(int32_t side);
// 0 when the column has no free position (the controller still takes
// the column with fewer than three present).
int32_t FrontEnd_MoveController(int32_t slot, int32_t column);

// The set-up's state, for the screens around it.
int32_t FrontEnd_GetSetupTeamIndex(int32_t side);  // roster team index, -1 none
TEAMDATA* FrontEnd_GetSetupTeam(int32_t side);
const TEXT_VALUE* FrontEnd_GetSetupTeamName(int32_t side);
int32_t FrontEnd_GetSetupFocus();
// 1 from confirm until the match screen is pushed.
int32_t FrontEnd_IsSetupLoading();

// The set-up's layout in the front end's package: its elements place the
// screen's title and hint and, for each side, the panel lit while the side
// has the focus, the side's label, the team's name and season record and
// its logo. The screen fills them by their names; an element the layout
// lacks shows nothing.
constexpr const char16_t* FRONTEND_SETUP_LAYOUT_NAME = u"frontend_setup";
constexpr uint32_t FRONTEND_SETUP_TITLE_ELEMENT = Util_HashNameConst("SETUP_TITLE");
constexpr uint32_t FRONTEND_SETUP_HINT_ELEMENT = Util_HashNameConst("SETUP_HINT");
constexpr int32_t FRONTEND_SETUP_PANEL_PART = 0;
constexpr int32_t FRONTEND_SETUP_LABEL_PART = 1;
constexpr int32_t FRONTEND_SETUP_NAME_PART = 2;
constexpr int32_t FRONTEND_SETUP_RECORD_PART = 3;
constexpr int32_t FRONTEND_SETUP_LOGO_PART = 4;
constexpr int32_t FRONTEND_SETUP_PARTS = 5;
// By side (home, away) and part.
constexpr uint32_t FRONTEND_SETUP_ELEMENTS[2][FRONTEND_SETUP_PARTS] = {
    {Util_HashNameConst("HOME_PANEL"), Util_HashNameConst("HOME_LABEL"), Util_HashNameConst("HOME_NAME"),
     Util_HashNameConst("HOME_RECORD"), Util_HashNameConst("HOME_LOGO")},
    {Util_HashNameConst("AWAY_PANEL"), Util_HashNameConst("AWAY_LABEL"), Util_HashNameConst("AWAY_NAME"),
     Util_HashNameConst("AWAY_RECORD"), Util_HashNameConst("AWAY_LOGO")}};

// Where the layout's writer puts a side's panel: its name's left end and
// top, and the logo's centre (screen units).
struct FRONTEND_SETUP_PANEL {
  float name_x, name_y;
  float logo_x, logo_y;
  float bar_x, bar_y, bar_width, bar_height;
};
FRONTEND_SETUP_PANEL FrontEnd_GetSetupPanel(int32_t side);
// The season record's line below the name.
constexpr float FRONTEND_SETUP_RECORD_OFFSET = 22.0f;
