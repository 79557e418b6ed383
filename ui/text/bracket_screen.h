// The tournament bracket on screen: one playoff tree of 16, 8 or 4 teams at
// a time, its 67 game records (game 0 the final, games 2g + 1 and 2g + 2
// feed game g), the cursor over the games or over the two team slots of a
// first-round game, the bracket layout and the rows that put each box's
// team, colour, logo, marker and highlights on the layout's scene nodes.
// Game numbers outside 0..66 are ignored by the setters and answer none
// from the getters. Main thread only.
#pragma once
#include <cstdint>

struct MENU_ELEMENT_CONTEXT;
struct MENU_LAYOUT;
struct MENU_PROCESS;
struct TEAMDATA;
struct VELKO_LAYOUT_BINDINGS;

constexpr int32_t GAMETEXT_BRACKET_GAMES = 67;
constexpr uint32_t GAMETEXT_BRACKET_MOVE_SOUND = 0xCB9F3ED4u;
constexpr uint32_t GAMETEXT_BRACKET_COLOUR_PARAMETER = 0x9015351Fu;
// The layouts of types 0 and 3, 1 and 4, 2 and 5.
constexpr uint32_t GAMETEXT_BRACKET_LAYOUTS[3] = {0x6BAA0799u, 0x7216ADADu, 0x05D46DD6u};
// The item names "tourney_game1" .. "tourney_game15" of games 0..14.
extern const uint32_t GAMETEXT_BRACKET_GAME_ITEMS[15];
// The node names of one game item.
constexpr uint32_t GAMETEXT_BRACKET_UPPER_TEXT = 0x31E83A9Bu;
constexpr uint32_t GAMETEXT_BRACKET_LOWER_TEXT = 0xA8E16B21u;

struct BRACKET_GAME {
  TEAMDATA* team_a;  // side 0, the upper slot
  TEAMDATA* team_b;  // side 1
  int32_t present;
  int8_t back_left;  // -1 none
  int8_t back_right;
  uint32_t side_flags[2];
};

// What the bracket asks of the layers above and beside the UI.
struct GAMETEXT_BRACKET_SERVICES {
  // The buttons slot c pressed this frame (frame 0).
  uint32_t (*Online_GetInputPressed)(int32_t slot, int32_t frame) = nullptr;
  // The playoff screen's team table index of a team (-1 none), and its
  // playoff record (null or -1 for none).
  int32_t (*FrontEnd_FindPlayoffTeamSlot)(const TEAMDATA* team) = nullptr;
  const void* (*FrontEnd_GetPlayoffRecord)() = nullptr;
};
void GameText_SetBracketServices(const GAMETEXT_BRACKET_SERVICES* services);  // null: none
const GAMETEXT_BRACKET_SERVICES& GameText_GetBracketServices();

// Set-up and life.
void GameText_BracketInit(int32_t type, int32_t mode);
void GameText_BracketShutdown();
void GameText_BracketAttachLayout(MENU_PROCESS* process);
void GameText_BracketForgetLayout();
MENU_LAYOUT* GameText_BracketGetLayout();
// Navigation by every controller's presses (unless the menu blocks input),
// the move sound, and with a layout its binding, clock, pointer parts and
// rows.
void GameText_BracketUpdate(MENU_PROCESS* process);
void GameText_BracketOnPointerOver(MENU_PROCESS* process);
void GameText_BracketOnPointerSelect(MENU_PROCESS* process);
int32_t GameText_BracketGetType();
int32_t GameText_BracketGetMode();

// Teams and games.
const BRACKET_GAME* GameText_BracketGetGame(int32_t game);  // null outside 0..66
void GameText_BracketSetTeamA(int32_t game, TEAMDATA* team);
void GameText_BracketSetTeamB(int32_t game, TEAMDATA* team);
void GameText_BracketSetSeedA(int32_t game, int32_t seed);
void GameText_BracketSetSeedB(int32_t game, int32_t seed);
// Only games 0..count-1 of the type; a layout not held is looked for again.
void GameText_BracketSetGamePresent(int32_t game, int32_t value);
void GameText_BracketSetSideFlag(int32_t game, int32_t side, uint32_t value);
uint32_t GameText_BracketGetSideFlag(int32_t game, int32_t side);  // 0 for none
// Series i of the league bracket (0 or 1) is game i of the tree.
void GameText_BracketFillFromPlayoffs(int32_t bracket);
int32_t GameText_BracketFirstRoundGame(int32_t teams_per_half, int32_t pairing, int32_t upper_half);

// Cursor.
int32_t GameText_BracketGetCurrentGame();
void GameText_BracketSetCurrentGame(int32_t game);
int32_t GameText_BracketGetCurrentSide();
TEAMDATA* GameText_BracketGetCurrentTeam();

// The layout's binding set: the text rows (the four texts of every game
// item emptied, the two franchise labels), the node rows (15 per game item,
// then the 8 material rows) and an item row per game. The framework runs
// them while it draws the layout, so what they set shows in that frame.
const VELKO_LAYOUT_BINDINGS* GameText_BracketGetBindings();

// The rows' callbacks. A node is shown with pass mask -1, hidden with 0.
// Node rows' parameter: {kind, game, side}; the material rows' {slot, 0,
// index}; the item rows' an int32_t game; the franchise labels' an int32_t
// value.
struct BRACKET_ROW_PARAMETER {
  int32_t kind;
  int32_t game;
  int32_t side;
};
void GameText_BracketFranchiseLabel(const MENU_ELEMENT_CONTEXT* context);
void GameText_BracketSlotCallback(const MENU_ELEMENT_CONTEXT* context);
void GameText_BracketHighlightCallback(const MENU_ELEMENT_CONTEXT* context);
void GameText_BracketGameItemCallback(const MENU_ELEMENT_CONTEXT* context);
void GameText_BracketMaterialCallback(const MENU_ELEMENT_CONTEXT* context);
