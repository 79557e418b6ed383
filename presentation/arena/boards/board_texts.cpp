/*
 * Fills the text elements of board clip scenes. Arena_WriteBoardTexts finds each element's row in
 * the text table by name hash, places a scratch text on it and calls the row's provider, which
 * prints a static, fact, series or player text. Clip time drives the facts: Arena_AdvanceBoardClip
 * calls Arena_PickFact to store a number in a slot, and Arena_GetBoardFactTextId later turns it
 * into a text for the players then in the game. Slots, groups, table and featured player live in
 * the shared board state, so table and groups must be ready first.
 */
#include "presentation/arena/boards/board_texts.h"

#include <cstring>

#include "engine/math/matrix.h"
#include "engine/math/random.h"
#include "engine/text/pipe.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/player_data.h"
#include "league/roster/roster_lookup.h"
#include "presentation/arena/venue/arena_scene.h"
#include "presentation/overlay/overlay_text.h"
#include "render/playermodel/match_player.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_text.h"
#include "ui/menu/draw/text_draw.h"
#include "ui/text/game_text_draw.h"
#include "ui/text/tokens/player_tokens.h"
#include "ui/text/tokens/text_args.h"

// The first five static texts, the three series rows and the first five
// fact groups are fixed; the other rows are the default data set's own.
const uint32_t ARENA_BOARD_STATIC_TEXT_IDS[ARENA_BOARD_STATIC_TEXTS] = {
    0x25A3B4E0u, 0x7ED26166u, 0xC2620B51u, 0xA847A1EEu, 0x52429F59u, 0xE1D1530Cu,
    0x78D802B6u, 0x0FDF3220u, 0x9F602FB1u, 0xE8671F27u, 0x88A096C2u, 0xFFA7A654u,
    0x66AEF7EEu, 0x11A9C778u, 0x8FCD52DBu, 0xF8CA624Du, 0x61C333F7u, 0x16C40361u,
    0x867B1EF0u, 0xF17C2E66u, 0xA38DC501u, 0xD48AF597u, 0x4D83A42Du, 0x3A8494BBu,
    0xA4E00118u, 0xD3E7318Eu, 0x4AEE6034u, 0x3DE950A2u, 0xAD564D33u, 0xDA517DA5u,
    0xBA96F440u, 0xCD91C4D6u, 0x5498956Cu, 0x239FA5FAu, 0xBDFB3059u, 0xCAFC00CFu,
};

// Rows are n, k and text id, with n from 2 to 6 and k from 0 to n. Rows with k 0 carry id 0, the
// same result as a pair that is not listed.
const ARENA_BOARD_SERIES_ROW ARENA_BOARD_SERIES[ARENA_BOARD_SERIES_ROWS] = {
    {2, 0, 0x00000000u}, {2, 1, 0x774D0F52u}, {2, 2, 0xD7B0BE3Bu}, {3, 0, 0x00000000u},
    {3, 1, 0x4F7B85B6u}, {3, 2, 0xD672D40Cu}, {3, 3, 0xA175E49Au}, {4, 0, 0x00000000u},
    {4, 1, 0x4A349333u}, {4, 2, 0xD33DC289u}, {4, 3, 0xA43AF21Fu}, {4, 4, 0x3A5E67BCu},
    {5, 0, 0x00000000u}, {5, 1, 0x4BF6F904u}, {5, 2, 0xD2FFA8BEu}, {5, 3, 0xA5F89828u},
    {5, 4, 0x3B9C0D8Bu}, {5, 5, 0xE5665886u}, {6, 0, 0x00000000u}, {6, 1, 0x49B0475Du},
    {6, 2, 0xD0B916E7u}, {6, 3, 0xA7BE2671u}, {6, 4, 0x39DAB3D2u}, {6, 5, 0x4EDD8344u},
    {6, 6, 0x9AE9D8D8u},
};

// The index is the group number and the value a player's unique_id. Group 0 means no group, which
// is why GroupOf starts at 1.
const uint16_t ARENA_BOARD_FACT_GROUP_IDS[ARENA_BOARD_FACT_GROUPS] = {
    0, 2474, 2676, 2718, 2407, 2480, 2222, 2259, 2296, 2333, 2370, 2407,
    2444, 2481, 2518, 2555, 2592, 2629, 2666, 2703, 2740, 2777, 2814, 2851,
    2888, 2925, 2962, 2999, 3036, 3073, 3110, 3147, 3184, 3221, 3258, 3295,
    3332, 3369, 3406, 3443, 3480, 3517, 3554, 3591, 3628, 3665, 3702, 3739,
};

// Each row is a text id and its group, with the groups running from 1 to 47 over and over: group 1
// stands on four rows, group 47 on three. Row order sets the order of texts within a group, and so
// which text a slot number leads to.
const ARENA_BOARD_FACT_ROW ARENA_BOARD_FACTS[ARENA_BOARD_FACT_ROWS] = {
    {0x5D74E057u, 1}, {0x2A73D0C1u, 2}, {0xB37A817Bu, 3}, {0xC47DB1EDu, 4},
    {0x5A19244Eu, 5}, {0x2D1E14D8u, 6}, {0xB4174562u, 7}, {0xC31075F4u, 8},
    {0x53AF6865u, 9}, {0x24A858F3u, 10}, {0x446FD116u, 11}, {0x3368E180u, 12},
    {0xAA61B03Au, 13}, {0xDD6680ACu, 14}, {0x4302150Fu, 15}, {0x34052599u, 16},
    {0xAD0C7423u, 17}, {0xDA0B44B5u, 18}, {0x4AB45924u, 19}, {0x3DB369B2u, 20},
    {0x6F4282D5u, 21}, {0x1845B243u, 22}, {0x814CE3F9u, 23}, {0xF64BD36Fu, 24},
    {0x682F46CCu, 25}, {0x1F28765Au, 26}, {0x862127E0u, 27}, {0xF1261776u, 28},
    {0x61990AE7u, 29}, {0x169E3A71u, 30}, {0x7659B394u, 31}, {0x015E8302u, 32},
    {0x9857D2B8u, 33}, {0xEF50E22Eu, 34}, {0x7134778Du, 35}, {0x0633471Bu, 36},
    {0x9F3A16A1u, 37}, {0xE83D2637u, 38}, {0x78823BA6u, 39}, {0x0F850B30u, 40},
    {0x39182553u, 41}, {0x4E1F15C5u, 42}, {0xD716447Fu, 43}, {0xA01174E9u, 44},
    {0x3E75E14Au, 45}, {0x4972D1DCu, 46}, {0xD07B8066u, 47}, {0xA77CB0F0u, 1},
    {0x37C3AD61u, 2}, {0x40C49DF7u, 3}, {0x20031412u, 4}, {0x57042484u, 5},
    {0xCE0D753Eu, 6}, {0xB90A45A8u, 7}, {0x276ED00Bu, 8}, {0x5069E09Du, 9},
    {0xC960B127u, 10}, {0xBE6781B1u, 11}, {0x2ED89C20u, 12}, {0x59DFACB6u, 13},
    {0x0B2E47D1u, 14}, {0x7C297747u, 15}, {0xE52026FDu, 16}, {0x9227166Bu, 17},
    {0x0C4383C8u, 18}, {0x7B44B35Eu, 19}, {0xE24DE2E4u, 20}, {0x954AD272u, 21},
    {0x05F5CFE3u, 22}, {0x72F2FF75u, 23}, {0x12357690u, 24}, {0x65324606u, 25},
    {0xFC3B17BCu, 26}, {0x8B3C272Au, 27}, {0x1558B289u, 28}, {0x625F821Fu, 29},
    {0xFB56D3A5u, 30}, {0x8C51E333u, 31}, {0x1CEEFEA2u, 32}, {0x6BE9CE34u, 33},
    {0x95AD6A5Fu, 34}, {0xE2AA5AC9u, 35}, {0x7BA30B73u, 36}, {0x0CA43BE5u, 37},
    {0x92C0AE46u, 38}, {0xE5C79ED0u, 39}, {0x7CCECF6Au, 40}, {0x0BC9FFFCu, 41},
    {0x9B76E26Du, 42}, {0xEC71D2FBu, 43}, {0x8CB65B1Eu, 44}, {0xFBB16B88u, 45},
    {0x62B83A32u, 46}, {0x15BF0AA4u, 47}, {0x8BDB9F07u, 1}, {0xFCDCAF91u, 2},
    {0x65D5FE2Bu, 3}, {0x12D2CEBDu, 4}, {0x826DD32Cu, 5}, {0xF56AE3BAu, 6},
    {0x5CB68A60u, 7}, {0x2BB1BAF6u, 8}, {0xB2B8EB4Cu, 9}, {0xC5BFDBDAu, 10},
    {0x5BDB4E79u, 11}, {0x2CDC7EEFu, 12}, {0xB5D52F55u, 13}, {0xC2D21FC3u, 14},
    {0x526D0252u, 15}, {0x256A32C4u, 16}, {0x45ADBB21u, 17}, {0x32AA8BB7u, 18},
    {0xABA3DA0Du, 19}, {0xDCA4EA9Bu, 20}, {0x42C07F38u, 21}, {0x35C74FAEu, 22},
    {0xACCE1E14u, 23}, {0xDBC92E82u, 24}, {0x4B763313u, 25}, {0x3C710385u, 26},
    {0x6E80E8E2u, 27}, {0x1987D874u, 28}, {0x808E89CEu, 29}, {0xF789B958u, 30},
    {0x69ED2CFBu, 31}, {0x1EEA1C6Du, 32}, {0x87E34DD7u, 33}, {0xF0E47D41u, 34},
    {0x605B60D0u, 35}, {0x175C5046u, 36}, {0x779BD9A3u, 37}, {0x009CE935u, 38},
    {0x9995B88Fu, 39}, {0xEE928819u, 40}, {0x70F61DBAu, 41}, {0x07F12D2Cu, 42},
    {0x9EF87C96u, 43}, {0xE9FF4C00u, 44}, {0x79405191u, 45}, {0x0E476107u, 46},
    {0x38DA4F64u, 47}, {0x4FDD7FF2u, 1}, {0xD6D42E48u, 2}, {0xA1D31EDEu, 3},
    {0x3FB78B7Du, 4}, {0x48B0BBEBu, 5}, {0xD1B9EA51u, 6}, {0xA6BEDAC7u, 7},
    {0x3601C756u, 8}, {0x4106F7C0u, 9}, {0x21C17E25u, 10}, {0x56C64EB3u, 11},
    {0xCFCF1F09u, 12}, {0xB8C82F9Fu, 13}, {0x26ACBA3Cu, 14}, {0x51AB8AAAu, 15},
    {0xC8A2DB10u, 16}, {0xBFA5EB86u, 17}, {0x2F1AF617u, 18}, {0x581DC681u, 19},
    {0x0AEC2DE6u, 20}, {0x7DEB1D70u, 21}, {0xE4E24CCAu, 22}, {0x93E57C5Cu, 23},
    {0x0D81E9FFu, 24}, {0x7A86D969u, 25}, {0xE38F88D3u, 26}, {0x9488B845u, 27},
    {0x0437A5D4u, 28}, {0x73309542u, 29}, {0x13F71CA7u, 30}, {0x64F02C31u, 31},
    {0xFDF97D8Bu, 32},
};

namespace board_texts_local {

// Rows 0-2 are the venue's; the further rows are named "board_text_03" ..
// "board_text_37" in the default set's clip scenes.
constexpr uint32_t kStaticElements[38] = {
    0x7EBC967Fu, 0xF6ED2BB1u, 0x23D73F71u,
    "board_text_03"_kzhash, "board_text_04"_kzhash, "board_text_05"_kzhash,
    "board_text_06"_kzhash, "board_text_07"_kzhash, "board_text_08"_kzhash,
    "board_text_09"_kzhash, "board_text_10"_kzhash, "board_text_11"_kzhash,
    "board_text_12"_kzhash, "board_text_13"_kzhash, "board_text_14"_kzhash,
    "board_text_15"_kzhash, "board_text_16"_kzhash, "board_text_17"_kzhash,
    "board_text_18"_kzhash, "board_text_19"_kzhash, "board_text_20"_kzhash,
    "board_text_21"_kzhash, "board_text_22"_kzhash, "board_text_23"_kzhash,
    "board_text_24"_kzhash, "board_text_25"_kzhash, "board_text_26"_kzhash,
    "board_text_27"_kzhash, "board_text_28"_kzhash, "board_text_29"_kzhash,
    "board_text_30"_kzhash, "board_text_31"_kzhash, "board_text_32"_kzhash,
    "board_text_33"_kzhash, "board_text_34"_kzhash, "board_text_35"_kzhash,
    "board_text_36"_kzhash, "board_text_37"_kzhash,
};

}  // namespace board_texts_local

// Row n belongs to fact slot n, and its hash is also that of row 38 + n in
// Arena_FillBoardTextTable, so both have to change together.
const ARENA_BOARD_FACT_TRIGGER ARENA_BOARD_FACT_TRIGGERS[3] = {
    {0x96AA8F6Du, 10.0f}, {0xE1ADBFFBu, 20.0f}, {0x78A4EE41u, 0.0f}};

namespace board_texts_local {

constexpr int32_t kGamePlayers = 10;
constexpr int32_t kFactPasses = 10;
constexpr int32_t kHistoricPlayType = 6;

bool Historic() { return GameMode_GetPlayType() == kHistoricPlayType; }

bool GameStarted() { return GameType_IsStarted() != 0; }

const PLAYERDATA* Club(int32_t side, int32_t i) {
  const ARENA_BOARD_SERVICES& sv = Arena_GetBoardServices();
  return i >= 0 && sv.Main_GetClubPlayer ? sv.Main_GetClubPlayer(side, i) : nullptr;
}

// The group whose non-zero id is the player's, or 0.
int32_t GroupOf(const PLAYERDATA* player) {
  // The lowest matching group wins: id 2407 stands at 4 and 11 and gives 4. Zero entries are
  // skipped, so a unique_id of 0 gets no group.
  for (int32_t g = 1; player && g < ARENA_BOARD_FACT_GROUPS; ++g)
    if (ARENA_BOARD_FACT_GROUP_IDS[g] && ARENA_BOARD_FACT_GROUP_IDS[g] == player->unique_id) return g;
  return 0;
}

void PrintWithPlayer(GAMETEXT* text, uint32_t format, const PLAYERDATA* player) {
  char16_t buffer[256];
  KZSTRINGBUFFER pipe(buffer, 256);
  GAMETEXT_ARGS().Cell(player, &GameText_WritePlayerArgument).Write(&pipe, format);
  pipe.Terminate();
  text->PrintString(buffer);
}

}  // namespace board_texts_local

namespace BTL = board_texts_local;

// Rows are written by purpose, not by hash, so they have to be sorted by element before
// Arena_FindBoardTextRow can search them. Each row carries its own provider and argument, so
// sorting loses nothing.
void Arena_FillBoardTextTable(ARENA_BOARD_TEXT_ROW rows[ARENA_BOARD_TEXT_ROWS]) {
  // The 38 elements share 36 texts: elements 35, 36 and 37 all show text 35.
  for (int32_t i = 0; i < 38; ++i) rows[i] = {BTL::kStaticElements[i], &Arena_SetBoardStaticText, i < 36 ? i : 35};
  rows[38] = {0x96AA8F6Du, &Arena_SetBoardFactText, 0};
  rows[39] = {0xE1ADBFFBu, &Arena_SetBoardFactText, 1};
  rows[40] = {0x78A4EE41u, &Arena_SetBoardFactText, 2};
  rows[41] = {0xDFF25AF6u, &Arena_SetBoardSeriesText, 0};
  rows[42] = {0x0D9E4993u, &Arena_SetBoardPlayerName, 0};
  rows[43] = {0x08C9F90Cu, &Arena_SetBoardEventPlayerText, 0};
}

void Arena_BuildFactGroups(uint32_t groups[ARENA_BOARD_FACT_GROUPS][ARENA_BOARD_FACT_PLACES]) {
  // The parameter is a pointer, so sizeof on it would not give the table's size. Clearing matters
  // because 0 marks an unused place.
  std::memset(groups, 0, sizeof(uint32_t) * ARENA_BOARD_FACT_GROUPS * ARENA_BOARD_FACT_PLACES);
  int32_t used[ARENA_BOARD_FACT_GROUPS] = {};
  // The last place of each group stays 0, and further rows for a full group are dropped. Group 1
  // is offered rows 0, 47, 94 and 141, in that order.
  for (const ARENA_BOARD_FACT_ROW& row : ARENA_BOARD_FACTS)
    if (row.group >= 0 && row.group < ARENA_BOARD_FACT_GROUPS && used[row.group] < ARENA_BOARD_FACT_PLACES - 1)
      groups[row.group][used[row.group]++] = row.text;
}

// Binary search that relies on ascending, unsigned element order; in an unsorted table it could
// miss a row that exists. An unknown element gives null, and the writer skips it.
const ARENA_BOARD_TEXT_ROW* Arena_FindBoardTextRow(uint32_t element) {
  const ARENA_BOARD_TEXT_ROW* rows = Arena_GetBoardState().text_table;
  int32_t lo = 0, hi = ARENA_BOARD_TEXT_ROWS - 1;
  while (lo <= hi) {
    const int32_t mid = (lo + hi) / 2;
    if (rows[mid].element == element) return &rows[mid];
    if (rows[mid].element < element)
      lo = mid + 1;
    else
      hi = mid - 1;
  }
  return nullptr;
}

void Arena_PlaceBoardText(GAMETEXT* text, GFX_SCENE_INSTANCE*, const GFX_SCENE_TEXT* element, int32_t mirror) {
  if (!text || !element) return;
  // The element's font, box and colours, then its own attachment matrix.
  VelkoMenu_TextFromPart(text, element, nullptr);
  KZMATRIX m;
  std::memcpy(&m, element->transform, sizeof m);
  if (mirror) {
    KZMATRIX turn, rotated;
    Util_MatrixFromAngleY(&turn, ARENA_BOARD_MIRROR_ANGLE);
    // The product also turns the translation, so row 3 is put back from this copy and the text
    // rotates in place.
    const KZMATRIX kept = m;
    Util_MultiplyMatrices(&rotated, &m, &turn);
    m = rotated;
    for (int c = 0; c < 4; ++c) m.m[3][c] = kept.m[3][c];
  }
  for (int c = 0; c < 3; ++c) m.m[2][c] = -m.m[2][c];
  std::memcpy(text->transform, &m, sizeof m);
}

void Arena_WriteBoardTexts(GFX_SCENE_INSTANCE* scene) {
  if (!scene || !scene->texts || scene->text_count <= 0) return;
  static GAMETEXT scratch;
  auto* texts = Gfx_ScenePtr<GFX_SCENE_TEXT>(scene->texts);
  // Install and removal form a pair around the loop, so a new exit has to come before this line or
  // run the removal too.
  Overlay_InstallTextHandler();
  for (int32_t i = 0; i < scene->text_count; ++i) {
    const GFX_SCENE_TEXT* element = &texts[i];
    const ARENA_BOARD_TEXT_ROW* row = Arena_FindBoardTextRow(Gfx_GetSceneTextNameHash(element));
    if (!row || !row->provider) continue;
    Arena_PlaceBoardText(&scratch, scene, element, 0);
    row->provider(&scratch, row->argument);
  }
  Overlay_RemoveTextHandler();
}

void Arena_SetBoardStaticText(GAMETEXT* text, int32_t n) {
  GameText_SetLocalizedText(text, n >= 0 && n < ARENA_BOARD_STATIC_TEXTS ? ARENA_BOARD_STATIC_TEXT_IDS[n] : 0);
}

// The slot holds a rank, not a row of ARENA_BOARD_FACTS: the facts of the game's players are
// counted in player order and number v + 1 is returned. With v = 5, a first player with 3 texts
// and a second with 4, that is the second player's third. The same number can lead to another text
// when the players change, and to 0 when they have too few.
uint32_t Arena_GetBoardFactTextId(int32_t slot) {
  const VideoBoardState& s = Arena_GetBoardState();
  if (!BTL::Historic() || slot < 0 || slot >= ARENA_BOARD_FACT_SLOTS) return 0;
  const int32_t v = s.fact_slots[slot];
  if (v < 0 || v >= ARENA_BOARD_FACT_ROWS) return 0;
  int32_t count = 0;
  for (int32_t i = 0; i < BTL::kGamePlayers; ++i) {
    const PLAYERDATA* player = Arena_GetGamePlayer(i);
    if (!player) break;
    const int32_t g = BTL::GroupOf(player);
    if (!g) continue;
    for (uint32_t fact : s.fact_groups[g])
      if (fact && ++count == v + 1) return fact;
  }
  return 0;
}

void Arena_SetBoardFactText(GAMETEXT* text, int32_t slot) { GameText_SetLocalizedText(text, Arena_GetBoardFactTextId(slot)); }

uint32_t Arena_GetBoardSeriesTextId() {
  const VideoBoardState& s = Arena_GetBoardState();
  for (const ARENA_BOARD_SERIES_ROW& row : ARENA_BOARD_SERIES)
    if (row.n == s.series_n && row.k == s.series_k) return row.text;
  return 0;
}

void Arena_SetBoardSeriesText(GAMETEXT* text, int32_t) { GameText_SetLocalizedText(text, Arena_GetBoardSeriesTextId()); }

void Arena_SetBoardPlayerName(GAMETEXT* text, int32_t) {
  if (const PLAYERDATA* player = Arena_GetFeaturedPlayer()) BTL::PrintWithPlayer(text, ARENA_BOARD_NAME_FORMAT, player);
}

void Arena_SetBoardEventPlayerText(GAMETEXT* text, int32_t) {
  if (!BTL::Historic() || !BTL::GameStarted()) return;
  const ARENA_BOARD_SERVICES& sv = Arena_GetBoardServices();
  const PLAYERDATA* player = nullptr;
  // In state 3 the event player is passed over; there, and when no event player is found, the
  // featured player stands in.
  if (GameType_GetCurrentStateId() != 3 && sv.Director_GetNewestEventPlayer) player = sv.Director_GetNewestEventPlayer(3);
  if (!player) player = Arena_GetFeaturedPlayer();
  if (player) BTL::PrintWithPlayer(text, ARENA_BOARD_EVENT_FORMAT, player);
}

// Maps a running number to a player by the current game kind, with p taken from rule word 4.
// Callers count up from 0 and stop at the first null, so a gap would hide everyone behind it.
const PLAYERDATA* Arena_GetGamePlayer(int32_t i) {
  const ARENA_BOARD_SERVICES& sv = Arena_GetBoardServices();
  if (!BTL::Historic() || !BTL::GameStarted() || i < 0) return nullptr;
  const int32_t p = static_cast<int32_t>(GameType_GetRuleWord(4));
  switch (GameType_GetCurrentKind()) {
    case 2: return BTL::Club(0, i);
    case 3: {
      int32_t c = sv.GameType_GetRoundCount ? sv.GameType_GetRoundCount() : 0;
      if (c < 0) c = 0;
      // With c rounds in state 3 just one block of club 1 is listed: p = 5 and c = 1 map i = 0 to
      // 4 to rows 5 to 9, and i = 5 gives null.
      if (c > 0 && GameType_GetCurrentStateId() == 3) return i + p * c < p * (c + 1) ? BTL::Club(1, i + p * c) : nullptr;
      if (i < p)
        if (const PLAYERDATA* home = BTL::Club(0, i)) return home;
      // Club 1 moves on by p rows per round. With p = 5, i = 5 leads to row 0 at c = 0, row 5 at c
      // = 1 and row 10 at c = 2.
      return i + p * (c - 1) < p * (c + 1) ? BTL::Club(1, i + p * (c - 1)) : nullptr;
    }
    case 4: {
      if (i > 2 * p) return nullptr;
      if (i <= p)
        if (const PLAYERDATA* home = BTL::Club(0, i)) return home;
      return BTL::Club(1, i - p);
    }
    case 7:
      // Number 0 is the first game player's own row, so club 1 follows one place later: i = 1 is
      // its player 0.
      if (i == 0) {
        MATCH_PLAYER* first = sv.Main_GetFirstGamePlayer ? sv.Main_GetFirstGamePlayer(0) : nullptr;
        return first ? &first->row : nullptr;
      }
      return BTL::Club(1, i - 1);
    default: return nullptr;
  }
}

void Arena_NextFeaturedPlayer() {
  VideoBoardState& s = Arena_GetBoardState();
  if (BTL::Historic()) {
    const int32_t before = s.featured_index;
    // Tries the next number, wraps to 0 at the end of the list, and restores the old number when
    // nobody is there. With ten players, 9 goes to 10, finds null and becomes 0.
    s.featured_index = before + 1;
    const PLAYERDATA* player = Arena_GetGamePlayer(s.featured_index);
    if (!player) {
      s.featured_index = 0;
      player = Arena_GetGamePlayer(0);
    }
    if (!player) {
      s.featured_index = before;
      return;
    }
    // The index moves on even while ready is not set; the id that Arena_GetFeaturedPlayer reads
    // waits for it.
    if (s.ready) s.featured_id = player->unique_id;
    return;
  }
  if (s.ready) s.featured_id = s.featured_id != ARENA_BOARD_FEATURED_IDS[0] ? ARENA_BOARD_FEATURED_IDS[0] : ARENA_BOARD_FEATURED_IDS[1];
}

const PLAYERDATA* Arena_GetFeaturedPlayer() {
  VideoBoardState& s = Arena_GetBoardState();
  if (s.featured_id == -1) return nullptr;
  // The roster is searched just when the id changes. A search without result is kept too, so an
  // unknown id is not looked up on every call.
  if (s.cached_id != s.featured_id) {
    s.featured_player = RosterData_FindPlayerById(s.featured_id);
    s.cached_id = s.featured_id;
  }
  return s.featured_player;
}

void Arena_PickFact(int32_t slot) {
  VideoBoardState& s = Arena_GetBoardState();
  if (slot < 0 || slot >= ARENA_BOARD_FACT_SLOTS) return;
  // 1: every fact number but those the slots hold.
  int32_t candidates[ARENA_BOARD_FACT_ROWS];
  int32_t count = ARENA_BOARD_FACT_ROWS;
  for (int32_t i = 0; i < count; ++i) candidates[i] = i;
  // A held number is overwritten by the last candidate and the list shortened, so the order
  // changes but no number is doubled. The slot's own number goes too, so the new pick differs from
  // it.
  for (int32_t held : s.fact_slots)
    for (int32_t i = 0; i < count; ++i)
      if (candidates[i] == held) {
        candidates[i] = candidates[--count];
        break;
      }
  if (count <= 0) return;
  RANDOM_GENERATOR& random = Util_GetRandomGenerator();
  // 2.
  int32_t a = static_cast<int32_t>(random.Next() % static_cast<uint64_t>(count));
  const ARENA_BOARD_SERVICES& sv = Arena_GetBoardServices();
  for (int32_t pass = 0; pass < BTL::kFactPasses; ++pass) {
    int32_t g = 0, counter = 0;
    for (int32_t i = 0; i < BTL::kGamePlayers; ++i) {
      const PLAYERDATA* player = Arena_GetGamePlayer(i);
      if (!player) break;
      if (!sv.Arena_IsPlayerOnCourt || !sv.Arena_IsPlayerOnCourt(player)) continue;
      if (const int32_t found = BTL::GroupOf(player)) g = found;
      if (!g) break;
      for (uint32_t fact : s.fact_groups[g]) {
        if (!fact) continue;
        // The walk tests whether position a is within reach. What is stored is the candidate at a,
        // which Arena_GetBoardFactTextId resolves later.
        if (counter == a && a < count) {
          s.fact_slots[slot] = candidates[a];
          return;
        }
        ++counter;
      }
    }
    // 4.
    if (counter == 0) break;
    a = 1 + static_cast<int32_t>(random.Next() % static_cast<uint64_t>(counter));
  }
  // 5.
  s.fact_slots[slot] = candidates[a < count ? a : count - 1];
}

int32_t Arena_AdvanceBoardClip(float* time, GFX_SCENE_INSTANCE* scene, float dt) {
  if (!time || !scene) return 0;
  const float t0 = *time;
  const int32_t past = Arena_AdvanceSceneTime(scene, time, dt);
  const float t1 = *time;
  if (BTL::Historic()) {
    // Fires on the step that passes 10 seconds: 9.98 to 10.01 picks, while a step ending exactly
    // at 10 leaves it to the next one. The times stand both here and in ARENA_BOARD_FACT_TRIGGERS,
    // so a change has to reach both.
    if (Gfx_FindSceneText(scene, ARENA_BOARD_FACT_TRIGGERS[0].element) && t0 <= 10.0f && 10.0f < t1) Arena_PickFact(0);
    if (Gfx_FindSceneText(scene, ARENA_BOARD_FACT_TRIGGERS[1].element) && t0 <= 20.0f && 20.0f < t1) Arena_PickFact(1);
    // This slot picks when the clip wraps, seen as time running backwards, such as from 29.9 to
    // 0.1.
    if (Gfx_FindSceneText(scene, ARENA_BOARD_FACT_TRIGGERS[2].element) && t1 < t0 && t1 >= 0.0f) Arena_PickFact(2);
  }
  return past;
}
