// The highlight package table: 86 constant rows (row 0 all zero, rows 1 to
// 85 the packages), each with its subject mode, period scope, minimum clips
// and eight criteria; a row whose first criterion names a recipe builds
// through that routine. Callers and the rule data name packages by row.
#pragma once
#include <cstdint>

struct PLAYERDATA;
struct TEAMDATA;

constexpr int32_t PACKAGE_ROW_COUNT = 86;
constexpr int32_t PACKAGE_CRITERIA = 8;

// Subject modes.
constexpr int32_t PACKAGE_MODE_GAME = 1;
constexpr int32_t PACKAGE_MODE_PLAYER = 2;
constexpr int32_t PACKAGE_MODE_PAIR = 3;
constexpr int32_t PACKAGE_MODE_TEAM = 4;

// (team, player, second player, row, build flag, count): with build flag 0
// whether the package is available (the queue is left alone); with 1 the
// clips appended, nonzero when the recipe did its work.
using PACKAGE_RECIPE = int32_t (*)(const TEAMDATA* team, const PLAYERDATA* player, const PLAYERDATA* second,
                                   int32_t row, int32_t build, int32_t count);

struct PACKAGE_CRITERION {
  int32_t enabled;  // a disabled criterion always holds
  PACKAGE_RECIPE recipe;
  float opening_chance;
  float closing_chance;
  int32_t minimum_count;
  int32_t clip_kind;  // 0 any
  int32_t tag_a;      // 0 none
  int32_t tag_b;
};

struct PACKAGE_ROW {
  uint32_t name_hash;
  int32_t mode;
  int32_t scope;
  int32_t minimum_clips;
  int32_t no_repeat;
  int32_t store;
  PACKAGE_CRITERION criteria[PACKAGE_CRITERIA];
};

extern const PACKAGE_ROW PACKAGE_TABLE[PACKAGE_ROW_COUNT];

// Row n, null outside 1..85.
const PACKAGE_ROW* Presentation_GetPackageRow(int32_t row);

// The entries of the rows whose recipe another module owns (row 4: the
// re-tease; rows 77 to 79: the in-game pages). Null until filled: those
// rows then answer unavailable.
struct PACKAGE_RECIPE_SERVICES {
  PACKAGE_RECIPE Presentation_ReteaseRecipe = nullptr;  // 4
  PACKAGE_RECIPE FrontEnd_PackageHighlightPanel = nullptr;  // 77
  PACKAGE_RECIPE FrontEnd_PackageRow78 = nullptr;
  PACKAGE_RECIPE FrontEnd_PackageRow79 = nullptr;
};
void Presentation_SetPackageRecipeServices(const PACKAGE_RECIPE_SERVICES* services);
const PACKAGE_RECIPE_SERVICES& Presentation_GetPackageRecipeServices();

// One draw of the one random generator the packages draw from: a value in
// [0, 1), and a raw 32-bit draw.
float Presentation_PackageRandom();
uint32_t Presentation_PackageDraw();
