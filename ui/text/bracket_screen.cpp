/*
 * Runs a playoff bracket screen: a fixed tree of up to 15 games, a cursor moved by controller or
 * pointer, and the layout callbacks that draw both. Setters and the playoff fill write the shared
 * games array and the tree parameters, while GameText_BracketUpdate moves the cursor in the shared
 * state. The layout's callbacks later read that same data through parameters kept in one static
 * table, so input and drawing meet only in shared data. GameText_BracketInit has to come first,
 * since the type it stores picks the layout, the navigation table and the game limit;
 * GameText_BracketShutdown releases the layout.
 */
#include "ui/text/bracket_screen.h"

#include <cstring>

#include "engine/resource/resource_registry.h"
#include "league/game_mode/season/brackets.h"
#include "league/game_mode/settings/franchise_options.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/league_state.h"
#include "league/records/teams/team_queries.h"
#include "render/resource/pixel_convert.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_records.h"
#include "render/scene/scene_node.h"
#include "ui/layout/layout.h"
#include "ui/layout/layout_format.h"
#include "ui/layout/layout_items.h"
#include "ui/menu/dialogs/dialogs.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/menu_sounds.h"
#include "ui/text/front_end/logo_slots.h"
#include "ui/text/game_text_draw.h"
#include "ui/text/record_parameters.h"
#include "ui/text/ui_text.h"

// The position in this list is the game index, which GameOfItem relies on to turn a pointed item
// back into a game.
const uint32_t GAMETEXT_BRACKET_GAME_ITEMS[15] = {0x7B672F5Eu, 0xE26E7EE4u, 0x95694E72u, 0x0B0DDBD1u, 0x7C0AEB47u,
                                                  0xE503BAFDu, 0x92048A6Bu, 0x02BB97FAu, 0x75BCA76Cu, 0x7873C4FDu,
                                                  0x0F74F46Bu, 0x967DA5D1u, 0xE17A9547u, 0x7F1E00E4u, 0x08193072u};

namespace bracket_screen_local {

GAMETEXT_BRACKET_SERVICES services{};
// Games form a binary tree: game 0 is the root and game g is fed by games 2g+1 and 2g+2, so game 3
// is fed by 7 and 8.
BRACKET_GAME games[GAMETEXT_BRACKET_GAMES];

// The cursor is current_game plus current_side, where side 0 means team_a and side 1 team_b. Mode
// 0 highlights a whole game; mode 1 highlights one side of it.
struct STATE {
  int32_t type;
  int32_t mode;
  int32_t current_game;
  int32_t current_side;
  MENU_LAYOUT* layout;
} state{};

// round_first to round_last is inclusive and marks the leaf games, the ones pointer input may
// choose in mode 1. The cursor starts at first_game.
struct TYPE {
  int32_t games;
  int32_t first_game;
  int32_t round_first, round_last;
};
// Types 3 to 5 repeat the sizes of 0 to 2 but use other navigation rows. Type 1, for example, has
// games 0 to 6, starts at game 3 and has 3 to 6 as its first round.
constexpr TYPE kTypes[6] = {{15, 7, 7, 14}, {7, 3, 3, 6}, {3, 1, 1, 2}, {15, 7, 7, 14}, {7, 3, 3, 6}, {3, 1, 1, 2}};

// left, left alternative, right, right alternative, up from, up to, down
// from, down to.
using ROW = int8_t[8];
// Rows are indexed by game, and -1 means no move. Targets of 15 and up can stand here because they
// are never present, so Sideways refuses them. The up and down bounds run from the nearest game to
// the farthest: game 9 scans up 8, then 7.
constexpr ROW kFull[15] = {
    {1, 1, 2, 2, -1, -1, -1, -1},      {3, 4, 0, 0, -1, -1, -1, -1},      {0, 0, 5, 6, -1, -1, -1, -1},
    {7, 8, 1, 1, -1, -1, 4, 4},        {9, 10, 1, 1, 3, 3, -1, -1},       {2, 2, 11, 12, -1, -1, 6, 6},
    {2, 2, 13, 14, 5, 5, -1, -1},      {15, 16, 3, 3, -1, -1, 8, 10},     {17, 18, 3, 3, 7, 7, 9, 10},
    {19, 20, 4, 4, 8, 7, 10, 10},      {21, 22, 4, 4, 9, 7, -1, -1},      {5, 5, 23, 24, -1, -1, 12, 14},
    {5, 5, 25, 26, 11, 11, 13, 14},    {6, 6, 27, 28, 12, 11, 14, 14},    {6, 6, 29, 30, 13, 11, -1, -1}};
constexpr ROW kNone = {-1, -1, -1, -1, -1, -1, -1, -1};
// The across tables hold first-round games only and jump straight between the two halves of the
// bracket. Their first row belongs to game 7, 3 or 1, hence the subtraction in Row.
constexpr ROW kAcross16[8] = {{-1, -1, 11, 11, -1, -1, 8, 10}, {-1, -1, 12, 12, 7, 7, 9, 10},
                              {-1, -1, 13, 13, 8, 7, 10, 10},  {-1, -1, 14, 14, 9, 7, -1, -1},
                              {7, 7, -1, -1, -1, -1, 12, 14},  {8, 8, -1, -1, 11, 11, 13, 14},
                              {9, 10, -1, -1, 12, 11, 14, 14}, {10, 10, -1, -1, 13, 11, -1, -1}};
constexpr ROW kAcross8[4] = {{-1, -1, 5, 5, -1, -1, 4, 4},
                             {-1, -1, 6, 6, 3, 3, -1, -1},
                             {3, 3, -1, -1, -1, -1, 6, 6},
                             {4, 4, -1, -1, 5, 5, -1, -1}};
constexpr ROW kAcross4[2] = {{-1, -1, 2, 2, -1, -1, -1, -1}, {1, 1, -1, -1, -1, -1, -1, -1}};

// Types 0 to 2 share the full table whatever their size. A smaller bracket stays within its own
// games because GameText_BracketSetGamePresent refuses higher ones: in type 1, left from game 3
// names 7 and 8, both absent, so the cursor stays.
const int8_t* Row(int32_t game) {
  if (game < 0 || game >= 15) return kNone;
  const int32_t t = state.type;
  if (t <= 2) return kFull[game];
  if (t == 3 && game >= 7) return kAcross16[game - 7];
  if (t == 4 && game >= 3 && game <= 6) return kAcross8[game - 3];
  if (t == 5 && game >= 1 && game <= 2) return kAcross4[game - 1];
  return kNone;
}

const TYPE& Type() { return kTypes[state.type >= 0 && state.type < 6 ? state.type : 0]; }

bool Valid(int32_t game) { return game >= 0 && game < GAMETEXT_BRACKET_GAMES; }
BRACKET_GAME* Game(int32_t game) { return Valid(game) ? &games[game] : nullptr; }
// An index outside the array counts as absent, so navigation can test table entries without a
// range check of its own.
int32_t Present(int32_t game) { return Valid(game) ? games[game].present : 0; }

bool InFirstRound(int32_t game) { return game >= Type().round_first && game <= Type().round_last; }

// Back links are reset to -1 rather than 0, because 0 is a real game.
void ClearGames() {
  for (BRACKET_GAME& g : games) g = BRACKET_GAME{nullptr, nullptr, 0, -1, -1, {0, 0}};
}

// Pointer parts: the four text sub-elements of every game item.
constexpr uint32_t kTextParts[4] = {0x31E83A9Bu, 0xA8E16B21u, 0x3F33B2A9u, 0x93377DD7u};
// Four entries for each of the 15 games, filled on first use. The count of 60 is passed by hand in
// GameText_BracketUpdate and must follow this size.
MENU_PART_MARK pointer_parts[60];
bool parts_built = false;
const MENU_PART_MARK* PointerParts() {
  if (!parts_built) {
    for (int32_t g = 0; g < 15; ++g)
      for (int32_t k = 0; k < 4; ++k) pointer_parts[g * 4 + k] = {GAMETEXT_BRACKET_GAME_ITEMS[g], kTextParts[k]};
    parts_built = true;
  }
  return pointer_parts;
}

// The node rows of one game item: sub-element, callback (0 slot, 1
// highlight), kind, side.
struct NODE_ROW {
  uint32_t node;
  int32_t callback;
  int32_t kind;
  int32_t side;
};
// For callback 0, kind selects the case in GameText_BracketSlotCallback; kind 4 has no case there
// and falls to the default, which hides the node. For callback 1, kind 0 is the whole-game
// highlight and kind 1 the highlight of one side.
constexpr NODE_ROW kNodeRows[15] = {
    {0xA29C1424u, 0, 0, 0}, {0xE53C6EF4u, 0, 0, 1}, {0x78E73ACAu, 0, 1, 0}, {0x3F47401Au, 0, 1, 1},
    {0x100ABB81u, 0, 2, 0}, {0x57AAC151u, 0, 2, 1}, {0xCE5972EEu, 1, 0, 0}, {0xB094E592u, 1, 1, 0},
    {0xF7349F42u, 1, 1, 1}, {0xC95C9B10u, 0, 4, 0}, {0x1F9F9460u, 0, 4, 0}, {0x8EFCE1C0u, 0, 4, 1},
    {0xA255F8AEu, 0, 4, 1}, {0xAD4E4E3Du, 0, 3, 0}, {0xEAEE34EDu, 0, 3, 1}};

struct MATERIAL_ROW {
  uint32_t item;
  uint32_t node;
  int32_t slot;
  int32_t index;
};
// Several nodes may share one slot and index; each of them then repeats the same slot setup in
// GameText_BracketMaterialCallback.
constexpr MATERIAL_ROW kMaterialRows[8] = {
    {0xBCC2DBADu, 0x7FED9B52u, 28, 0}, {0xBCC2DBADu, 0x50D06A4Fu, 28, 0}, {0xBCC2DBADu, 0x9BE1E21Du, 28, 0},
    {0x4BC6795Cu, 0x7FED9B52u, 29, 1}, {0x4BC6795Cu, 0x50D06A4Fu, 29, 1}, {0x4BC6795Cu, 0x9BE1E21Du, 29, 1},
    {0x446D6CDBu, 0x9BE1E21Du, 30, 2}, {0x709BF1C6u, 0x9BE1E21Du, 31, 3}};

// The framework's empty text for the game items' text rows.
void ClearText(const MENU_ELEMENT_CONTEXT* c) {
  if (c && c->text) c->text->PrintString(u"");
}

// The binding set, built once: its parameters live beside its rows.
struct TABLES {
  static constexpr int32_t kTexts = 15 * 4 + 2, kNodes = 15 * 15 + 8, kItems = 15;
  BRACKET_ROW_PARAMETER node_parameters[15][15];
  BRACKET_ROW_PARAMETER material_parameters[8];
  int32_t games[15];
  int32_t labels[2] = {0, 1};
  VELKO_TEXT_BINDING texts[kTexts];
  VELKO_NODE_BINDING nodes[kNodes];
  VELKO_ITEM_BINDING items[kItems];
  VELKO_LAYOUT_BINDINGS bindings;
  TABLES() {
    int32_t t = 0, n = 0;
    for (int32_t g = 0; g < 15; ++g) {
      const uint32_t item = GAMETEXT_BRACKET_GAME_ITEMS[g];
      for (uint32_t part : kTextParts) texts[t++] = {item, part, &ClearText, nullptr};
      for (int32_t r = 0; r < 15; ++r) {
        const NODE_ROW& row = kNodeRows[r];
        node_parameters[g][r] = {row.kind, g, row.side};
        nodes[n++] = {item, row.node,
                      row.callback == 0 ? &GameText_BracketSlotCallback : &GameText_BracketHighlightCallback,
                      &node_parameters[g][r]};
      }
      games[g] = g;
      items[g] = {item, &GameText_BracketGameItemCallback, &games[g]};
    }
    texts[t++] = {0xF0572DECu, 0xF1E00395u, &GameText_BracketFranchiseLabel, &labels[0]};
    texts[t++] = {0xF0572DECu, 0x86E73303u, &GameText_BracketFranchiseLabel, &labels[1]};
    for (int32_t m = 0; m < 8; ++m) {
      const MATERIAL_ROW& row = kMaterialRows[m];
      // The parameter record is reused with other meanings: kind carries the slot and side the
      // index, and GameText_BracketMaterialCallback reads them back that way.
      material_parameters[m] = {row.slot, 0, row.index};
      nodes[n++] = {row.item, row.node, &GameText_BracketMaterialCallback, &material_parameters[m]};
    }
    bindings = VELKO_LAYOUT_BINDINGS{nullptr, 0, nullptr, 0};
    bindings.nodes = nodes;
    bindings.node_count = kNodes;
    bindings.items = items;
    bindings.item_count = kItems;
    bindings.texts = texts;
    bindings.text_count = kTexts;
  }
};
// A function-local static is built on the first call and keeps its address until exit, as the
// pointers inside it need.
const TABLES& Tables() {
  static const TABLES tables;
  return tables;
}

void Show(GFX_SCENE_NODE* node, bool on) {
  if (node) node->pass_mask = on ? 0xFFFFFFFFu : 0u;
}

// Does nothing once a layout is held. A failed search leaves the pointer null, so a later call can
// try again; GameText_BracketSetGamePresent does so. Types 3 to 5 use the layouts of 0 to 2
// through the remainder.
void FindLayout() {
  if (state.layout) return;
  void* layout = Util_FindResource(KZUITEXT_DATA_KIND, 0, GAMETEXT_BRACKET_LAYOUTS[state.type % 3], VELKO_LAYOUT_TYPE,
                                   0, nullptr, 0);
  if (!layout) return;
  state.layout = static_cast<MENU_LAYOUT*>(layout);
  VelkoMenu_BindLayoutElements(state.layout, &Tables().bindings, 1, 0);
}

void BindIfUnbound() {
  if (state.layout && !VelkoMenu_IsLayoutBound(state.layout)) VelkoMenu_BindLayoutElements(state.layout, &Tables().bindings, 1, 0);
}

// A sideways press: the back link first, then the row's choice and its
// alternative. 1 when the cursor moved.
bool Sideways(int32_t* current, bool left) {
  BRACKET_GAME& g = games[*current];
  const int8_t* row = Row(*current);
  const int32_t back = left ? g.back_left : g.back_right;
  const int32_t first = row[left ? 0 : 2], alternative = row[left ? 1 : 3];
  int32_t target;
  // The back link returns the cursor the way it came. Going right from game 4 to game 1 stores 4
  // as game 1's back_left, so left then leads to 4 again, although the table's first choice is 3.
  if (back != -1 && Present(back)) target = back;
  else if (first != -1 && Present(first)) target = first;
  else target = alternative;
  // Landing needs a present value of exactly 1, while the choice above accepts any nonzero value.
  // An absent alternative also ends here with the cursor unmoved.
  if (target == -1 || Present(target) != 1) return false;
  BRACKET_GAME& t = games[target];
  (left ? t.back_right : t.back_left) = static_cast<int8_t>(*current);
  *current = target;
  return true;
}

// An up or down press scanning the row's range toward its second bound.
bool Scan(int32_t* current, bool up) {
  const int8_t* row = Row(*current);
  const int32_t from = row[up ? 4 : 6], to = row[up ? 5 : 7];
  if (from == -1) return false;
  const int32_t step = to >= from ? 1 : -1;
  for (int32_t g = from;; g += step) {
    if (Present(g) == 1) {
      *current = g;
      // The cursor enters the new game from the near edge: moving up lands on side 1, moving down
      // on side 0.
      state.current_side = up ? 1 : 0;
      return true;
    }
    if (g == to) return false;
  }
}

// The pointed game item and sub-element of the process's pointer, or 0.
bool PointedAt(MENU_PROCESS* process, bool need_activity, uint32_t* item, uint32_t* node) {
  if (!process || process->pointer_controller < 0 || process->pointer_controller >= MENU_USER_SLOTS) return false;
  const MENU_POINTER_RECORD& p = process->pointers[process->pointer_controller];
  if (!p.hovered_element || !p.hovered_item || (need_activity && !p.moved)) return false;
  if (VelkoMenu_IsMenuFlag6Set(process) || VelkoMenu_HasDialogObject(process)) return false;
  // The hit rectangle's item and its text part, which the pointer parts
  // name by part id.
  *item = static_cast<const MENU_ITEM*>(p.hovered_element)->name_hash;
  *node = static_cast<const GFX_SCENE_TEXT*>(p.hovered_item)->part_id;
  return true;
}

// Gives -1 for an item that is not one of the bracket's games.
int32_t GameOfItem(uint32_t item) {
  for (int32_t g = 0; g < 15; ++g)
    if (GAMETEXT_BRACKET_GAME_ITEMS[g] == item) return g;
  return -1;
}

}  // namespace bracket_screen_local

namespace BSL = bracket_screen_local;

// The table is copied, so the caller's own may go away afterwards. Null empties it; each entry is
// tested before it is called, so any of them may be missing.
void GameText_SetBracketServices(const GAMETEXT_BRACKET_SERVICES* services) {
  BSL::services = services ? *services : GAMETEXT_BRACKET_SERVICES{};
}

const GAMETEXT_BRACKET_SERVICES& GameText_GetBracketServices() { return BSL::services; }

// The type is stored before the cursor and the layout because both are derived from it; one out of
// range becomes 0. A layout still held is forgotten here, not released, so
// GameText_BracketShutdown belongs before a second start.
void GameText_BracketInit(int32_t type, int32_t mode) {
  BSL::state = BSL::STATE{};
  BSL::ClearGames();
  BSL::state.type = type >= 0 && type < 6 ? type : 0;
  BSL::state.mode = mode;
  BSL::state.current_game = BSL::Type().first_game;
  BSL::state.current_side = 0;
  BSL::state.layout = nullptr;
  BSL::FindLayout();
  GameText_ResetTreeParameters();
}

// Type, mode and cursor keep their values; only the layout, the games and the tree parameters are
// cleared.
void GameText_BracketShutdown() {
  if (BSL::state.layout) VelkoMenu_ReleaseLayout(BSL::state.layout);
  BSL::state.layout = nullptr;
  BSL::ClearGames();
  GameText_ClearTreeParameters();
}

// The bindings are put in place before the screen object is initialised. Without a layout this
// does nothing.
void GameText_BracketAttachLayout(MENU_PROCESS* process) {
  if (!BSL::state.layout) return;
  BSL::BindIfUnbound();
  VelkoMenu_InitScreenObject(BSL::state.layout, process);
}

// Drops the pointer without releasing the layout, so a later GameText_BracketShutdown will not
// release it either.
void GameText_BracketForgetLayout() { BSL::state.layout = nullptr; }
MENU_LAYOUT* GameText_BracketGetLayout() { return BSL::state.layout; }
int32_t GameText_BracketGetType() { return BSL::state.type; }
int32_t GameText_BracketGetMode() { return BSL::state.mode; }

// Input is handled first, so the cursor moves even while no layout has been found. A null process
// does not block input, but menu flag 3 on a process does.
void GameText_BracketUpdate(MENU_PROCESS* process) {
  BSL::STATE& s = BSL::state;
  bool moved = false;
  if (!(process && VelkoMenu_IsMenuFlag3Set(process)) && BSL::services.Online_GetInputPressed) {
    for (int32_t c = 0; c < 10; ++c) {
      const uint32_t pressed = BSL::services.Online_GetInputPressed(c, 0);
      // GameText_BracketSetCurrentGame stores its value unchecked, and Sideways indexes the array
      // directly, so a bad cursor has to stop the loop here.
      if (!BSL::Valid(s.current_game)) break;
      if (pressed & 0x04000000u) moved |= BSL::Sideways(&s.current_game, true);
      if (pressed & 0x08000000u) moved |= BSL::Sideways(&s.current_game, false);
      if (pressed & 0x01000000u) {
        // In mode 1 a vertical press first switches sides within the game and leaves it only from
        // the outer side. From game 8, side 0, down gives side 1; down again scans to game 9 and
        // side 0, if that game is present.
        if (s.mode == 1 && s.current_side == 1) {
          s.current_side = 0;
          VelkoMenu_PlaySound(0);
        } else {
          moved |= BSL::Scan(&s.current_game, true);
        }
      }
      if (pressed & 0x02000000u) {
        if (s.mode == 1 && s.current_side == 0) {
          s.current_side = 1;
          VelkoMenu_PlaySound(0);
        } else {
          moved |= BSL::Scan(&s.current_game, false);
        }
      }
    }
  }
  // One move sound covers all ten controllers in an update; switching sides plays its own sound
  // above instead.
  if (moved) VelkoMenu_PlaySoundByHash(GAMETEXT_BRACKET_MOVE_SOUND);
  if (!s.layout) return;
  BSL::BindIfUnbound();
  VelkoMenu_SyncItemClock(s.layout, process);
  VelkoMenu_MarkItemParts(s.layout, BSL::PointerParts(), 60);
}

const VELKO_LAYOUT_BINDINGS* GameText_BracketGetBindings() { return &BSL::Tables().bindings; }

// In mode 0 any pointed game takes the cursor. In mode 1 a game outside the first round gives the
// cursor back to the earlier one: in type 1, pointing at game 4 is kept and at game 1 is undone.
void GameText_BracketOnPointerOver(MENU_PROCESS* process) {
  uint32_t item = 0, node = 0;
  if (!BSL::PointedAt(process, true, &item, &node)) return;
  const int32_t before = BSL::state.current_game;
  const int32_t game = BSL::GameOfItem(item);
  if (game >= 0) BSL::state.current_game = game;
  if (BSL::state.mode != 1) return;
  if (!BSL::InFirstRound(BSL::state.current_game)) {
    BSL::state.current_game = before;
    return;
  }
  // Parts other than these two leave the side as it was.
  if (node == GAMETEXT_BRACKET_UPPER_TEXT) BSL::state.current_side = 0;
  if (node == GAMETEXT_BRACKET_LOWER_TEXT) BSL::state.current_side = 1;
}

// Does not need pointer movement and does not move the cursor; placing it is left to
// GameText_BracketOnPointerOver. An item that is not a game, or in mode 1 one past the first
// round, sends no event.
void GameText_BracketOnPointerSelect(MENU_PROCESS* process) {
  uint32_t item = 0, node = 0;
  if (!BSL::PointedAt(process, false, &item, &node)) return;
  const int32_t game = BSL::GameOfItem(item);
  if (game < 0) return;
  if (BSL::state.mode == 1 && !BSL::InFirstRound(game)) return;
  VelkoMenu_DispatchEvent(process, 12);
}

const BRACKET_GAME* GameText_BracketGetGame(int32_t game) { return BSL::Game(game); }

// The team is kept twice, in the game for the callbacks here and in the tree parameters, so both
// must change together. The pointer is borrowed and must stay valid until it is replaced or the
// games are cleared.
void GameText_BracketSetTeamA(int32_t game, TEAMDATA* team) {
  if (BRACKET_GAME* g = BSL::Game(game)) {
    g->team_a = team;
    GameText_SetTreeParameterTeam(game, 0, team);
  }
}

void GameText_BracketSetTeamB(int32_t game, TEAMDATA* team) {
  if (BRACKET_GAME* g = BSL::Game(game)) {
    g->team_b = team;
    GameText_SetTreeParameterTeam(game, 1, team);
  }
}

// Seeds live only in the tree parameters; the game record has no copy.
void GameText_BracketSetSeedA(int32_t game, int32_t seed) {
  if (BSL::Valid(game)) GameText_SetTreeParameterSeed(game, 0, seed);
}

void GameText_BracketSetSeedB(int32_t game, int32_t seed) {
  if (BSL::Valid(game)) GameText_SetTreeParameterSeed(game, 1, seed);
}

// The limit is the type's game count, not the array size, and navigation depends on that to stay
// inside smaller brackets.
void GameText_BracketSetGamePresent(int32_t game, int32_t value) {
  if (game < 0 || game >= BSL::Type().games) return;
  BSL::games[game].present = value;
  BSL::FindLayout();
}

// Any side other than 0 means the second one. The slot callback reads these flags for kind 3 in
// types 3 to 5.
void GameText_BracketSetSideFlag(int32_t game, int32_t side, uint32_t value) {
  if (BRACKET_GAME* g = BSL::Game(game)) g->side_flags[side == 0 ? 0 : 1] = value;
}

uint32_t GameText_BracketGetSideFlag(int32_t game, int32_t side) {
  const BRACKET_GAME* g = BSL::Game(game);
  return g ? g->side_flags[side == 0 ? 0 : 1] : 0u;
}

void GameText_BracketFillFromPlayoffs(int32_t bracket) {
  const int32_t size = GameMode_GetBracketEntrantCount(bracket);
  // A bracket of n entrants has n - 1 series, so 16 entrants give games 0 to 14. A count below 2
  // fills nothing.
  for (int32_t i = 0; i <= size - 2 && i < GAMEMODE_BRACKET_SERIES_COUNT; ++i) {
    const GAMEMODE_BRACKET_SERIES* series = GameMode_GetSeries(bracket, i);
    if (!series) break;
    // The first slot sits in bits 2 to 9 of word0 and the second in bits 10 to 17: 0x140C gives
    // slots 3 and 5.
    const uint8_t slot_a = static_cast<uint8_t>((series->word0 >> 2) & 0xFFu);
    const uint8_t slot_b = static_cast<uint8_t>((series->word0 >> 10) & 0xFFu);
    if (slot_a != GAMEMODE_BRACKET_NO_TEAM) {
      TEAMDATA* team = RosterData_GetTeamBySlotOrNull(slot_a);
      BSL::games[i].team_a = team;
      GameText_SetTreeParameterTeam(i, 0, team);
      // The seed is passed on one higher than GameMode_GetPlayoffSeed returns it.
      GameText_SetTreeParameterSeed(i, 0, GameMode_GetPlayoffSeed(team) + 1);
    }
    if (slot_b != GAMEMODE_BRACKET_NO_TEAM) {
      TEAMDATA* team = RosterData_GetTeamBySlotOrNull(slot_b);
      BSL::games[i].team_b = team;
      GameText_SetTreeParameterTeam(i, 1, team);
      GameText_SetTreeParameterSeed(i, 1, GameMode_GetPlayoffSeed(team) + 1);
      // Wins are written only when both sides are known. A side without a team is skipped, so
      // whatever that side held before stays.
      if (slot_a != GAMEMODE_BRACKET_NO_TEAM) {
        GameText_SetTreeParameterWins(i, 0, GameMode_GetSeriesTeamAWins(series));
        GameText_SetTreeParameterWins(i, 1, GameMode_GetSeriesTeamBWins(series));
      }
    }
    // The series counts as present even when neither team is known yet, so the cursor can still
    // reach it.
    GameText_BracketSetGamePresent(i, 1);
  }
}

// Entries i and t - 1 - i meet in the same game, and the lower half adds an offset: t 8, i 1,
// upper 0 gives 10 + 4 = 14, as does i 6. For t 2, i is ignored. Bad input gives 0, which is also
// the index of the root game.
int32_t GameText_BracketFirstRoundGame(int32_t t, int32_t i, int32_t upper) {
  static constexpr int32_t k8[8] = {7, 10, 9, 8, 8, 9, 10, 7};
  static constexpr int32_t k4[4] = {3, 4, 4, 3};
  if (t == 8) return i >= 0 && i < 8 ? k8[i] + (upper ? 0 : 4) : 0;
  if (t == 4) return i >= 0 && i < 4 ? k4[i] + (upper ? 0 : 2) : 0;
  if (t == 2) return upper ? 1 : 2;
  return 0;
}

int32_t GameText_BracketGetCurrentGame() { return BSL::state.current_game; }
void GameText_BracketSetCurrentGame(int32_t game) { BSL::state.current_game = game; }
int32_t GameText_BracketGetCurrentSide() { return BSL::state.current_side; }

// Null means either an invalid cursor or a side with no team yet. Scan sets the side in mode 0
// too, so the answer there depends on the last vertical move.
TEAMDATA* GameText_BracketGetCurrentTeam() {
  const BRACKET_GAME* g = BSL::Game(BSL::state.current_game);
  if (!g) return nullptr;
  return BSL::state.current_side == 0 ? g->team_a : g->team_b;
}

namespace bracket_screen_local {

// The cast holds only for the node rows, whose parameters are BRACKET_ROW_PARAMETER; text labels
// and game items are bound to plain integers and read them directly.
const BRACKET_ROW_PARAMETER* Parameter(const MENU_ELEMENT_CONTEXT* c) {
  return c ? static_cast<const BRACKET_ROW_PARAMETER*>(c->parameter) : nullptr;
}

}  // namespace bracket_screen_local

// Outside league mode 1 with an online franchise, the text is left as it was.
void GameText_BracketFranchiseLabel(const MENU_ELEMENT_CONTEXT* c) {
  if (!c || !c->text || !c->parameter || GameMode_GetLeagueMode() != 1 || !GameMode_GetOnlineFranchise()) return;
  const int32_t value = *static_cast<const int32_t*>(c->parameter);
  if (value == 0) GameText_SetLocalizedText(c->text, 0xD7D1F6D6u);
  if (value == 1) GameText_SetLocalizedText(c->text, 0xA6740CC7u);
}

// One callback serves every slot node of a game; the row's kind chooses what is done and its side
// chooses the team.
void GameText_BracketSlotCallback(const MENU_ELEMENT_CONTEXT* c) {
  const BRACKET_ROW_PARAMETER* p = BSL::Parameter(c);
  const BRACKET_GAME* g = p ? BSL::Game(p->game) : nullptr;
  GFX_SCENE_NODE* node = c ? c->node : nullptr;
  if (!node || !g) return;
  const TEAMDATA* team = p->side == 0 ? g->team_a : g->team_b;
  switch (p->kind) {
    case 0:
      return BSL::Show(node, team != nullptr);
    case 1: {
      float v[4] = {0.0f, 0.0f, 0.0f, 1.0f};
      if (team) {
        // Colour bytes run alpha, red, green, blue from the top. The colour channels go through
        // the sRGB table, but alpha is only scaled: 0x80FF0000 reads table entry 255 for red and
        // gives alpha 128 / 255, about 0.5.
        const uint32_t colour = RosterRecord_GetTeamColor(team);
        const float* linear = Gfx_SrgbToLinearTable();
        v[0] = linear[(colour >> 16) & 0xFFu];
        v[1] = linear[(colour >> 8) & 0xFFu];
        v[2] = linear[colour & 0xFFu];
        v[3] = static_cast<float>(colour >> 24) / 255.0f;
      }
      Gfx_SetSceneVectorParameter(node, GAMETEXT_BRACKET_COLOUR_PARAMETER, 0, 1, v);
      return BSL::Show(node, team != nullptr);
    }
    case 2: {
      if (!team) return BSL::Show(node, false);
      const int32_t slot =
          BSL::services.FrontEnd_FindPlayoffTeamSlot ? BSL::services.FrontEnd_FindPlayoffTeamSlot(team) : -1;
      // With no slot for the team, or no service to ask, the node keeps its present visibility and
      // texture.
      if (slot == -1) return;
      BSL::Show(node, true);
      GameText_ApplySlotToNode(node, slot, 0);
      return;
    }
    case 3:
      if (!team) return BSL::Show(node, false);
      // In an online franchise only the online user's team is his.
      if (BSL::state.type <= 2) return BSL::Show(node, GameMode_IsUserTeamEx(team) != 0);
      return BSL::Show(node, g->side_flags[p->side == 0 ? 0 : 1] != 0);
    default:
      return BSL::Show(node, false);
  }
}

// Modes exclude each other: the whole-game node shows only in mode 0 and the side nodes only in
// mode 1, so at most one kind is lit.
void GameText_BracketHighlightCallback(const MENU_ELEMENT_CONTEXT* c) {
  const BRACKET_ROW_PARAMETER* p = BSL::Parameter(c);
  if (!p || !c->node) return;
  const BSL::STATE& s = BSL::state;
  if (p->kind == 0) return BSL::Show(c->node, s.mode == 0 && p->game == s.current_game);
  BSL::Show(c->node, s.mode == 1 && p->game == s.current_game && p->side == s.current_side);
}

void GameText_BracketGameItemCallback(const MENU_ELEMENT_CONTEXT* c) {
  // The kind test must precede the cast below, which is valid only for scene items.
  if (!c || !c->item || c->item->kind != MENU_ITEM_SCENE || !c->parameter) return;
  // This only turns the item on; for an absent game its visibility is not touched.
  if (BSL::Present(*static_cast<const int32_t*>(c->parameter)) != 0)
    VelkoMenu_SetItemVisible(reinterpret_cast<MENU_SCENE_ITEM*>(c->item), 1);
}

void GameText_BracketMaterialCallback(const MENU_ELEMENT_CONTEXT* c) {
  const BRACKET_ROW_PARAMETER* p = BSL::Parameter(c);
  GFX_SCENE_NODE* node = c ? c->node : nullptr;
  if (!node || !p) return;
  const int32_t slot = p->kind, index = p->side;
  const void* record = BSL::services.FrontEnd_GetPlayoffRecord ? BSL::services.FrontEnd_GetPlayoffRecord() : nullptr;
  // Both null and a pointer of all one bits count as no record. With a record, index 2 gets its
  // logo and the other indices are hidden and their slots reset.
  if (record && record != reinterpret_cast<const void*>(-1)) {
    if (index == 2) {
      GameText_SetSlotLogoName(slot, 0x8D5A5F59u, 0xFC86B181u);
    } else {
      BSL::Show(node, false);
      GameText_ResetSlot(slot);
    }
  } else if (index == 3) {
    GameText_SetSlotLogoName(slot, 0xEDB8931Bu, 0x6800C2FFu);
  } else if (index == 2) {
    GameText_SetSlotLogoName(slot, 0x6411AA49u, 0xFC86B181u);
  } else {
    GameText_SetSlotLogoName(slot, index == 0 ? 0x9656B864u : 0x231F7E04u, 0x8615D6F2u);
  }
  // Runs for every branch, so the node is given its slot after a reset as well as after a new logo
  // name.
  GameText_ApplySlotToNode(node, slot, 0);
}
