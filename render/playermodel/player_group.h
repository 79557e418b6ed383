// The scene player group: a list of players that a front-end or story scene
// loads and shows outside the match's own records (career scenes, front-end
// screens, the match intro). The group keeps its own player records, one
// game loader per player, the home and away uniform packages and the cloth
// instances, and forces the highest player detail while it is shown (the
// level the rest of the game shows is always put back).
//
// Main thread only; packages load on the loading thread.
#pragma once
#include <cstdint>

#include "engine/resource/static_context.h"
#include "render/playermodel/match_player.h"

class KZHEAPINTERFACE;
class PLAYERLOADER_GAME;
struct PLAYERCLOTH_JERSEY_SLOT;
struct PLAYERCLOTH_SHORTS_SLOT;
struct PLAYERCLOTH_SHARED_SLOT;
struct PLAYERMODEL_DRAWREQUEST;
struct UNIFORMDATA;

// The group's ten package contexts, by fixed name hash.
enum PLAYERGROUP_CONTEXT : int32_t {
  PLAYERGROUP_SHORTS = 0,        // "cloth_shorts.iff"
  PLAYERGROUP_RETRO_SHORTS = 1,  // "cloth_retro_shorts.iff"
  PLAYERGROUP_HOME_UNIFORM = 2,
  PLAYERGROUP_AWAY_UNIFORM = 3,
  PLAYERGROUP_HOME_LOGO = 4,
  PLAYERGROUP_AWAY_LOGO = 5,
  PLAYERGROUP_HOME_CLOTH = 6,
  PLAYERGROUP_AWAY_CLOTH = 7,
  PLAYERGROUP_HOME_SHADING = 8,
  PLAYERGROUP_AWAY_SHADING = 9,
  PLAYERGROUP_CONTEXTS = 10,
};
constexpr uint32_t PLAYERGROUP_CONTEXT_HASHES[PLAYERGROUP_CONTEXTS] = {
    0x656b60a2u, 0xdb5bbbc6u, 0x4743e164u, 0x90ca4f65u, 0xfd936591u,
    0x643f16ebu, 0x54fc9e4fu, 0x8375304eu, 0xc962898au, 0x1eeb278bu};
constexpr int32_t PLAYERGROUP_CAREER_HOME_TEAM = 604;
constexpr int32_t PLAYERGROUP_CAREER_AWAY_TEAM = 605;

// Option bits of the settings.
constexpr uint32_t PLAYERGROUP_NO_SHADING = 1u << 1;
constexpr uint32_t PLAYERGROUP_OPTION_WORD = 1u << 2;
constexpr uint32_t PLAYERGROUP_CREATED_HEAD = 1u << 3;
// Side array entries.
constexpr int32_t PLAYERGROUP_SIDE_HOME = 0;
constexpr int32_t PLAYERGROUP_SIDE_AWAY = 1;
constexpr int32_t PLAYERGROUP_SIDE_OWN = 2;

struct PLAYERGROUP_SETTINGS {
  const TEAMDATA* home_team;
  const TEAMDATA* away_team;
  int32_t start_immediately;
  int32_t clear_head_band;
  uint32_t options;
  const UNIFORMDATA* home_uniform;  // null: the home team's default
  const UNIFORMDATA* away_uniform;
  const int32_t* sides;  // one per row; null: every row's own side bits
};

// What the group asks of the areas above render; a null entry does nothing
// (no career flag, no arena lighting, no frame wait).
struct PLAYERGROUP_SERVICES {
  int32_t (*GameMode_IsCareerFlagSet)();
  // The arena's lighting for the group: 1 when it is set.
  int32_t (*Arena_SetUpGroupLighting)();
  void (*Arena_ReleaseGroupLighting)();
  // A condition the loading UI polls each frame until it answers 1.
  int32_t (*VelkoMenu_AddWaitCondition)(void* owner, int32_t (*condition)(), int32_t kind);
  // Where the group's arrays come from; null: the main heap.
  KZHEAPINTERFACE* heap;
};
void PlayerGroup_SetServices(const PLAYERGROUP_SERVICES* services);
const PLAYERGROUP_SERVICES& PlayerGroup_GetServices();

struct PLAYERGROUP_STATE {
  int32_t active;
  int32_t saved_detail_level;
  int32_t count;
  MATCH_PLAYER* records;
  PLAYERLOADER_GAME* loaders;
  PLAYERCLOTH_JERSEY_SLOT** jerseys;
  PLAYERCLOTH_SHORTS_SLOT** shorts;
  PLAYERCLOTH_SHARED_SLOT** shared;
  int32_t* hidden;
  void* cloth_block;
  int32_t first_update;
  int32_t cursor;
  int32_t model_sets;  // 1 while the manager holds the group's sets
  int32_t lighting;    // 1 while the arena's lighting is the group's
};
const PLAYERGROUP_STATE& PlayerGroup_GetState();
KZSTATICCONTEXT* PlayerGroup_GetContext(int32_t index);

// The uniform cloth package by neck style 0..6 and the shading package by
// neck style and shorts cut; null outside the tables.
const char16_t* PlayerGroup_ClothPackage(int32_t neck_style);
const char16_t* PlayerGroup_ShadingPackage(int32_t neck_style, int32_t shorts_cut);

// Loads the rows (count of them) as the group's players and returns their
// records; with no rows or a count of 0 or less the current records; null
// when an allocation fails (nothing of the group is left).
MATCH_PLAYER* PlayerGroup_Load(const PLAYERDATA* const* rows, int32_t count, const PLAYERGROUP_SETTINGS* settings);
// Nothing while the group is shown already.
void PlayerGroup_Begin();
void PlayerGroup_End();
void PlayerGroup_Unload();
void PlayerGroup_RefreshPlayer(const PLAYERDATA* old_record, const PLAYERDATA* new_record, int32_t index);
void PlayerGroup_UpdateDrawRequest(PLAYERMODEL_DRAWREQUEST* request, int32_t reset, float value, int32_t index);
// The draw passes: the update pass (distance sort and model updates), the
// sequence 1, 2, 7, and the two-pass form (the update pass, then the
// sequence).
void PlayerGroup_DrawUpdatePass();
void PlayerGroup_DrawPasses();
void PlayerGroup_DrawTwoPass();
int32_t PlayerGroup_IsActive();
MATCH_PLAYER* PlayerGroup_First();
MATCH_PLAYER* PlayerGroup_Next();
// The index of the player loaded from the row, -1 for none.
int32_t PlayerGroup_FindByRow(const PLAYERDATA* row);
// The row's player's jersey, shorts and shared cloth slots; 0 (all null)
// for a row not in the group.
int32_t PlayerGroup_GetCloth(void* out[3], const PLAYERDATA* row);
void PlayerGroup_SetHidden(const PLAYERDATA* row, int32_t hidden);
// 1 when the loading thread is idle and no composition is queued.
int32_t PlayerGroup_IsReady();

// The group's players as the manager walks them.
class PLAYERGROUP_ITERATOR : public PLAYERGAMEDATA_ITERATOR {
 public:
  MATCH_PLAYER* First() override { return current = PlayerGroup_First(); }
  MATCH_PLAYER* Next() override { return current = PlayerGroup_Next(); }
};

// The number of players an iterator yields.
int32_t PlayerIterator_Count(PLAYERGAMEDATA_ITERATOR* iterator);
