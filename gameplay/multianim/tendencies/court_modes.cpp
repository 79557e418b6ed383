#include "gameplay/multianim/tendencies/court_modes.h"

#include <algorithm>
#include <cmath>

#include "engine/input/actor_controller.h"
#include "engine/util/sort.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/offence/set_play.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/anim_step.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/user_setup.h"
#include "league/records/ratings/overall_rating.h"

const MULTIANIM_COURT_ZONE MULTIANIM_COURT_ZONE_TABLE[MULTIANIM_COURT_ZONES] = {
    {0xdbd8bbc3u, PLAYERDATA_ZONE_VALUES[13], 14}, {0xacdf8b55u, PLAYERDATA_ZONE_VALUES[12], 13},
    {0x35d6daefu, PLAYERDATA_ZONE_VALUES[11], 12}, {0x42d1ea79u, PLAYERDATA_ZONE_VALUES[10], 11},
    {0xdcb57fdau, PLAYERDATA_ZONE_VALUES[9], 10},  {0xabb24f4cu, PLAYERDATA_ZONE_VALUES[8], 9},
    {0x32bb1ef6u, PLAYERDATA_ZONE_VALUES[7], 8},   {0x45bc2e60u, PLAYERDATA_ZONE_VALUES[6], 7},
    {0xd50333f1u, PLAYERDATA_ZONE_VALUES[5], 6},   {0xa2040367u, PLAYERDATA_ZONE_VALUES[4], 5},
    {0xef76a5d1u, PLAYERDATA_ZONE_VALUES[3], 4},   {0x98719547u, PLAYERDATA_ZONE_VALUES[2], 3},
    {0x0178c4fdu, PLAYERDATA_ZONE_VALUES[1], 2},   {0x767ff46bu, PLAYERDATA_ZONE_VALUES[0], 1},
};
const uint32_t MULTIANIM_ZONE_PALETTE[3] = {0xff4040c0u, 0xff808080u, 0xffc04040u};

namespace court_modes_local {
MULTIANIM_COURT_MODE_STATE state = {0, nullptr, 0, 0, 0, nullptr, -1, 1, 0, 0, 0};
MULTIANIM_COURT_MODE2 mode2 = {0, -1, 0};
constexpr int32_t kOverlayModes = 3;  // modes 0, 1 and 2 show the overlay
constexpr float kBasketZ = 1274.445f;
constexpr float kCourtX = 762.0f;
constexpr float kEndZ = 1432.56f;
constexpr int32_t kRimPoints = 64;
constexpr uint32_t kKeptPart = 0x6fd222e2u;
constexpr uint32_t kColourParameter = 0xd45246a1u;
constexpr uint32_t kTextureParameter = 0xab0d0064u;
constexpr uint32_t kTogglePress = 1u << 1;
constexpr int32_t kUserSlots = 10;

TEAM_GAME_RECORD* Offence() {
  const RULES_STATE* r = Rules_GetState();
  return r ? r->offence : nullptr;
}

// The user's on-court player (on the offence when asked); null none.
GAME_ACTOR* UserPlayer(int32_t user, bool offence_only) {
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
    if (!a->controller || a->controller->user_slot != user) continue;
    if (offence_only && (!a->team || a->team != Offence())) continue;
    return a;
  }
  return nullptr;
}

constexpr int32_t kPracticePlayType = 3;
bool IsModeTwo() { return GameMode_GetPlayType() == kPracticePlayType && GameMode_GetPlayTypeOption() == 2; }

constexpr int32_t kStarterPool = 12;
constexpr int32_t kStarters = 5;

int CompareOverall(const void* a, const void* b) {
  const float x = RosterRecord_GetOverallFraction(static_cast<const PLAYERDATA*>(a));
  const float y = RosterRecord_GetOverallFraction(static_cast<const PLAYERDATA*>(b));
  return y > x ? -1 : (x > y ? 1 : 0);
}

// At least one zone is not average.
bool HasZones(const PLAYERDATA* player) {
  if (!player) return false;
  for (const MULTIANIM_COURT_ZONE& row : MULTIANIM_COURT_ZONE_TABLE)
    if (row.value(player) != PLAYERDATA_ZONE_AVERAGE) return true;
  return false;
}

int32_t FindPart(void* scene, uint32_t hash) {
  const int32_t n = MultiAnim_GetScenePartCount(scene);
  for (int32_t i = 0; i < n; ++i)
    if (MultiAnim_GetScenePartHash(scene, i) == hash) return i;
  return -1;
}

void Hide() {
  state.shown = 0;
  state.selected = nullptr;
}

// Each zone part in its player's colour, the standing zone brightened.
void ColourZones(GAME_ACTOR* a, PLAYERDATA* player) {
  const int32_t standing = MultiAnim_GetCourtZone(a);
  for (const MULTIANIM_COURT_ZONE& row : MULTIANIM_COURT_ZONE_TABLE) {
    const int32_t part = FindPart(state.scene, row.part_hash);
    if (part < 0) continue;
    const uint32_t colour = MULTIANIM_ZONE_PALETTE[std::clamp(row.value(player), 0, 2)];
    MultiAnim_SetScenePartColour(state.scene, part, kColourParameter,
                                 row.zone == standing ? MultiAnim_BrightenZoneColour(colour) : colour);
  }
  state.attack_direction = Actor_GetAttackDirection(a->team);
  MultiAnim_PoseFloorScene(state.scene, state.attack_direction);
}

void ResetBlock() {
  state = MULTIANIM_COURT_MODE_STATE{};
  state.selecting_user = -1;
  state.attack_direction = 1;
}

float OffenceDirection() {
  const RULES_STATE* r = Rules_GetState();
  return static_cast<float>(Actor_GetAttackDirection(r ? r->offence : nullptr));
}

void MoveTo(GAME_ACTOR* a, float x, float z) {
  Actor_MoveBy(a, x - a->physics->position[0], z - a->physics->position[2]);
  a->physics->teleport = 1;
}
}  // namespace court_modes_local

namespace CML = court_modes_local;

uint32_t MultiAnim_BrightenZoneColour(uint32_t argb) {
  uint32_t out = 0;
  for (int32_t shift = 0; shift < 32; shift += 8) {
    const uint32_t c = (argb >> shift) & 0xffu;
    out |= std::min<uint32_t>(255u, static_cast<uint32_t>(static_cast<float>(c) * 1.2f)) << shift;
  }
  return out;
}

const MULTIANIM_COURT_MODE_STATE* MultiAnim_GetCourtModeState() { return &CML::state; }
const MULTIANIM_COURT_MODE2* MultiAnim_GetCourtMode2() { return &CML::mode2; }

void MultiAnim_StartCourtMode(int32_t mode) {
  CML::ResetBlock();
  CML::state.active = 1;
  CML::state.mode = mode;
  if (mode >= 0 && mode < CML::kOverlayModes) {
    CML::state.scene = MultiAnim_FindFloorScene(MULTIANIM_FLOOR_SCENE_NAME, MULTIANIM_FLOOR_SCENE_TYPE);
    void* scene = CML::state.scene;
    const int32_t parts = MultiAnim_GetScenePartCount(scene);
    for (int32_t i = 0; i < parts; ++i)
      if (MultiAnim_GetScenePartHash(scene, i) != CML::kKeptPart) MultiAnim_HideScenePart(scene, i);
    CML::state.scene_ready = CML::state.scene_ready_copy = CML::state.scene ? 1 : 0;
  }
}

int32_t MultiAnim_ResetCourtMode() {
  CML::ResetBlock();
  return 0;
}

void MultiAnim_ResetForCourtModeA() {
  GameMode_SetHomeVacantPlaces(0);
  GameMode_SetAwayVacantPlaces(0);
  MultiAnim_ResetCourtMode();
}
void MultiAnim_ResetForCourtModeB() { MultiAnim_ResetForCourtModeA(); }
void MultiAnim_ResetForCourtModeC() {
  MultiAnim_ResetForCourtModeA();
  CML::mode2 = MULTIANIM_COURT_MODE2{0, -1, 0};
}

void MultiAnim_StartCourtMode2() {
  CML::mode2 = MULTIANIM_COURT_MODE2{1, -1, 0};
  MultiAnim_StartCourtMode(2);
  GameMode_SetHomeVacantPlaces(3);
  GameMode_SetAwayVacantPlaces(3);
}

int32_t MultiAnim_IsCourtMode2UserTeam(const GAME_ACTOR* actor) {
  if (!actor || !CML::IsModeTwo()) return 0;
  const int32_t side = GameMode_GetUserSide(GameMode_FindFirstUserSlot());
  return side != 0 && actor->team && actor->team == Player_GetTeamGameRecord(side - 1) ? 1 : 0;
}

void MultiAnim_ArmCourtMode2Side(int32_t user) {
  if (!CML::IsModeTwo()) return;
  const int32_t side = GameMode_GetUserSide(user);
  if (side == 0) return;
  const int32_t home_offence = CML::Offence() && CML::Offence() == Player_GetTeamGameRecord(0) ? 1 : 0;
  CML::mode2.user = user;
  CML::mode2.side = side + home_offence == 2 ? 1 : 2;
}

int32_t MultiAnim_GetCourtMode() { return CML::state.mode; }
PLAYERDATA* MultiAnim_GetShownPlayer() {
  return CML::state.active && CML::state.scene_ready && CML::state.shown ? CML::state.selected : nullptr;
}
int32_t MultiAnim_IsOverlayReady() { return CML::state.active && CML::state.scene_ready ? 1 : 0; }
int32_t MultiAnim_AnyPlayerHasZones() { return CML::state.active && CML::state.scene_ready_copy ? 1 : 0; }
int32_t MultiAnim_GetCourtListRow() { return CML::state.list_row; }
void MultiAnim_SetCourtListRow(int32_t row) { CML::state.list_row = row; }
int32_t MultiAnim_IsCourtScreenOpen() { return CML::state.screen_open; }
void MultiAnim_SetCourtScreenOpen(int32_t open) { CML::state.screen_open = open; }

int32_t MultiAnim_UpdateCourtOverlay() {
  const float d = CML::OffenceDirection();
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
    if (!(a->flags & MULTIANIM_PARKED) || !a->physics) continue;
    const float* p = a->physics->position;
    if (std::fabs(p[0]) > MULTIANIM_PARK_KEEP_X || std::fabs(p[2]) > MULTIANIM_PARK_KEEP_Z) continue;
    CML::MoveTo(a, MULTIANIM_PARK_DISTANCE, -MULTIANIM_PARK_DISTANCE * d);
    Anim_ResetMoveSpring(a);
    if (PLAYER_ACTOR* pa = Actor_AsPlayer(a)) pa->moved_words[0] = pa->moved_words[1] = 1;
  }
  MULTIANIM_COURT_MODE_STATE& st = CML::state;
  if (st.scene && st.scene_ready) {
    for (int32_t u = 0; u < CML::kUserSlots; ++u) {
      if (GameMode_GetUserSide(u) == 0 || !(MultiAnim_GetInputPressed(u) & CML::kTogglePress)) continue;
      GAME_ACTOR* p = CML::UserPlayer(u, true);
      if (!p) continue;
      PLAYERDATA* row = Actor_GetPlayerRow(p);
      // Only the user of the shown player (or anyone while none is) toggles.
      if (st.selected && st.selected != row) continue;
      st.shown = !st.shown;
      st.selected = st.shown ? row : nullptr;
      st.selecting_user = st.shown ? u : -1;
    }
    if (st.selecting_user >= 0)
      if (GAME_ACTOR* p = CML::UserPlayer(st.selecting_user, false))
        if (PLAYERDATA* row = Actor_GetPlayerRow(p)) st.selected = row;
  }
  if (!st.scene || !st.scene_ready) {
    CML::Hide();
  } else if (st.shown) {
    GAME_ACTOR* shown = nullptr;
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a && !shown; a = Actor_GetNextOfKind(a))
      if (!(a->flags & MULTIANIM_PARKED) && st.selected && Actor_GetPlayerRow(a) == st.selected) shown = a;
    if (!shown || shown->team != CML::Offence() || !CML::HasZones(st.selected))
      CML::Hide();
    else
      CML::ColourZones(shown, st.selected);
  }
  if (!st.shown) st.selecting_user = -1;
  int32_t any = 0;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a && !any; a = Actor_GetNextOfKind(a))
    if (a->controller && a->controller->user_slot >= 0 && a->team && a->team == CML::Offence() &&
        CML::HasZones(Actor_GetPlayerRow(a)))
      any = 1;
  st.scene_ready_copy = any;
  return any;
}

void MultiAnim_DrawCourtCircle(void* context) {
  const MULTIANIM_COURT_MODE_STATE& st = CML::state;
  if (!st.active || !st.scene || !st.shown) return;
  float xz[MULTIANIM_CIRCLE_VERTICES][2];
  MultiAnim_BuildCourtCircle(st.attack_direction, xz);
  MULTIANIM_FAN_VERTEX fan[MULTIANIM_CIRCLE_VERTICES];
  for (int32_t i = 0; i < MULTIANIM_CIRCLE_VERTICES; ++i) fan[i] = {xz[i][0], 0.0f, xz[i][1], 0xffffffffu, 0.0f, 0.0f};
  MultiAnim_DrawFloorScene(st.scene, context, CML::kTextureParameter, fan, MULTIANIM_CIRCLE_VERTICES);
}

void MultiAnim_BuildCourtCircle(int32_t attack_direction, float out_xz[MULTIANIM_CIRCLE_VERTICES][2]) {
  const float dir = attack_direction < 0 ? -1.0f : 1.0f;
  const float c = dir * CML::kBasketZ;
  out_xz[0][0] = 0.0f;
  out_xz[0][1] = c;
  for (int32_t i = 0; i <= CML::kRimPoints; ++i) {
    const double a = (i % CML::kRimPoints) * (2.0 * M_PI / CML::kRimPoints);
    float x = static_cast<float>(MULTIANIM_CIRCLE_RADIUS * std::cos(a));
    float z = static_cast<float>(MULTIANIM_CIRCLE_RADIUS * std::sin(a)) + c;
    x = std::clamp(x, -CML::kCourtX, CML::kCourtX);
    z = dir > 0.0f ? std::min(z, CML::kEndZ) : std::max(z, -CML::kEndZ);
    out_xz[1 + i][0] = x;
    out_xz[1 + i][1] = z;
  }
}

int32_t MultiAnim_ParkOrRestoreTeam(TEAM_GAME_RECORD* team, void (*callback)(void*, int32_t, GAME_ACTOR*)) {
  if (!team) return 0;
  const float d = static_cast<float>(Actor_GetAttackDirection(team));
  int32_t counted = 0;
  for (GAME_ACTOR* a = team->first_player; a; a = Actor_GetNextTeammate(a)) {
    if (!a->physics) continue;
    PLAYER_ACTOR* pa = Actor_AsPlayer(a);
    void* model = pa ? pa->model_parts[0] : nullptr;
    const bool computer = !a->controller || a->controller->user_slot < 0;
    if (computer) {
      ++counted;
      if (a->flags & MULTIANIM_PARKED) continue;
      a->flags |= MULTIANIM_PARKED;
      CML::MoveTo(a, MULTIANIM_PARK_DISTANCE, -MULTIANIM_PARK_DISTANCE * d);
      if (callback) callback(model, 1, a);
    } else if (a->flags & MULTIANIM_PARKED) {
      a->flags &= ~MULTIANIM_PARKED;
      CML::MoveTo(a, 0.0f, 0.0f);
      if (callback) callback(model, 0, a);
    }
  }
  return counted;
}

void MultiAnim_PickStartersByOverall(TEAM_GAME_RECORD* team) {
  if (!team || !team->control || !team->first_player_fn || !team->next_player_fn) return;
  void* pool[CML::kStarterPool];
  int32_t n = 0;
  for (PLAYERDATA* p = team->first_player_fn(); p && n < CML::kStarterPool; p = team->next_player_fn(p)) pool[n++] = p;
  Util_ShellSortPointers(pool, n, &CML::CompareOverall, 1);
  // The setter keeps a slot already filled and a player already placed.
  for (int32_t i = 0; i < n && i < CML::kStarters; ++i)
    Actor_AddPlayParticipant(team->control, i + 1, static_cast<PLAYERDATA*>(pool[i]));
}
