// The court modes of play type 3 (options 0..6) and their hot-zone floor
// overlay: for modes 0..2 a floor scene whose 14 zone parts show the
// selected player's zones cold, average or hot, and a 914.4 cm circle
// about the attacked basket. Actors parked off the court in these modes
// are kept off it, and a team's starters can be picked by overall. No floor
// scene ships, so the overlay reports not ready and draws nothing. Main
// thread only.
#pragma once
#include <cstdint>

#include "league/records/hot_zones.h"

struct GAME_ACTOR;
struct PLAYERDATA;
struct TEAM_GAME_RECORD;

constexpr uint32_t MULTIANIM_FLOOR_SCENE_NAME = 0x9e98380cu;
constexpr uint32_t MULTIANIM_FLOOR_SCENE_TYPE = 0xe26c9b5du;
constexpr int32_t MULTIANIM_COURT_ZONES = PLAYERDATA_HOT_ZONES;
constexpr float MULTIANIM_CIRCLE_RADIUS = 914.4f;
constexpr int32_t MULTIANIM_CIRCLE_VERTICES = 66;  // the centre, 64 rim points and the first again
constexpr float MULTIANIM_PARK_DISTANCE = 13000.0f;
constexpr float MULTIANIM_PARK_KEEP_X = 914.4f;
constexpr float MULTIANIM_PARK_KEEP_Z = 1584.96f;
constexpr uint32_t MULTIANIM_PARKED = 1u << 0;  // of the actor's flag word

struct MULTIANIM_COURT_ZONE {
  uint32_t part_hash;
  PLAYERDATA_ZONE_VALUE value;
  int32_t zone;
};
extern const MULTIANIM_COURT_ZONE MULTIANIM_COURT_ZONE_TABLE[MULTIANIM_COURT_ZONES];
// ARGB by zone value 0 cold, 1 average, 2 hot.
extern const uint32_t MULTIANIM_ZONE_PALETTE[3];
// The colour of the zone the player stands in: each channel x 1.2,
// truncated and held at 255.
uint32_t MultiAnim_BrightenZoneColour(uint32_t argb);

struct MULTIANIM_COURT_MODE_STATE {
  int32_t mode;
  void* scene;
  int32_t shown;
  int32_t scene_ready;
  int32_t scene_ready_copy;  // later the any-player-has-zones flag
  PLAYERDATA* selected;
  int32_t selecting_user;  // -1 none
  int32_t attack_direction;
  int32_t list_row;
  int32_t screen_open;
  int32_t active;
};
struct MULTIANIM_COURT_MODE2 {
  int32_t armed;
  int32_t user;  // -1 none
  int32_t side;  // 1 offence, 2 defence
};
const MULTIANIM_COURT_MODE_STATE* MultiAnim_GetCourtModeState();
const MULTIANIM_COURT_MODE2* MultiAnim_GetCourtMode2();

void MultiAnim_StartCourtMode(int32_t mode);
int32_t MultiAnim_ResetCourtMode();
void MultiAnim_ResetForCourtModeA();
void MultiAnim_ResetForCourtModeB();
void MultiAnim_ResetForCourtModeC();
void MultiAnim_StartCourtMode2();
// In play type 3 option 2: 1 when the actor plays for the side of the
// first user with a side.
int32_t MultiAnim_IsCourtMode2UserTeam(const GAME_ACTOR* actor);
// In play type 3 option 2, for a user with a side: the user and whether
// he plays the offence (1) or the defence (2) are remembered.
void MultiAnim_ArmCourtMode2Side(int32_t user);

int32_t MultiAnim_GetCourtMode();
PLAYERDATA* MultiAnim_GetShownPlayer();
int32_t MultiAnim_IsOverlayReady();
int32_t MultiAnim_AnyPlayerHasZones();
int32_t MultiAnim_GetCourtListRow();
void MultiAnim_SetCourtListRow(int32_t row);
int32_t MultiAnim_IsCourtScreenOpen();
void MultiAnim_SetCourtScreenOpen(int32_t open);

// Per frame in the court modes: parked actors that wandered onto the floor
// are sent back; while the scene is ready a user's toggle press shows or
// hides his offence player's zones (only the shown player's user hides
// them), the selection follows that user's player, and the shown player's
// zone parts take their colours. A player whose zones are all average is
// never shown. The any-player-has-zones flag.
int32_t MultiAnim_UpdateCourtOverlay();
// The overlay's fan vertex: position, colour, texture coordinates.
struct MULTIANIM_FAN_VERTEX {
  float x, y, z;
  uint32_t colour;
  float u, v;
};
static_assert(sizeof(MULTIANIM_FAN_VERTEX) == 24, "24-byte vertices");
// While the overlay is shown: the scene and the circle about the selected
// team's basket drawn with the render context.
void MultiAnim_DrawCourtCircle(void* context);
// The fan about the basket of the direction: the centre, then 65 rim
// points clamped to the side lines and the end line behind that basket.
void MultiAnim_BuildCourtCircle(int32_t attack_direction, float out_xz[MULTIANIM_CIRCLE_VERTICES][2]);
// The team's five lineup slots from the first 12 players of its game team,
// best overall first; a slot already filled, or a player already in one,
// is kept.
void MultiAnim_PickStartersByOverall(TEAM_GAME_RECORD* team);
// Parks the team's computer players off the court (or brings back the ones
// a user controls); the callback hears (model, parked, actor). The count of
// computer players considered.
int32_t MultiAnim_ParkOrRestoreTeam(TEAM_GAME_RECORD* team, void (*callback)(void* model, int32_t parked, GAME_ACTOR* actor));
