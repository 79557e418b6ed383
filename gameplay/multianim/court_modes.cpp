/*
 * Runs the court modes' shared state, parks computer players off the court and builds the outline
 * of a circle around the basket. Starting a mode clears the state block and, for the overlay
 * modes, looks up the floor scene; the getters then show nothing until that scene is found. The
 * overlay update sends parked players back out if they have come onto the court, and drops the
 * selection when the scene is missing. Parking is tracked by a flag on each actor, which the team
 * pass sets and clears and the update reads.
 */
#include "gameplay/multianim/court_modes.h"

#include <algorithm>
#include <cmath>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/actor_queries.h"
#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/anim_step.h"
#include "gameplay/multianim/multianim_seams.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/rules_state.h"
#include "league/game_mode/settings/mode_local_values.h"

// Rows run from zone 14 down to zone 1. The last number is the index into PLAYERDATA_ZONE_VALUES
// plus one, so 14 goes with entry 13; keep the two in step when editing a row.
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

// Replaces the whole block, so a list row or open-screen flag set earlier is lost too. The user is
// put back to -1 because 0 is a valid user slot, and the direction to 1.
void ResetBlock() {
  state = MULTIANIM_COURT_MODE_STATE{};
  state.selecting_user = -1;
  state.attack_direction = 1;
}

float OffenceDirection() {
  const RULES_STATE* r = Rules_GetState();
  return static_cast<float>(Actor_GetAttackDirection(r ? r->offence : nullptr));
}

// Turns a target into the offset Actor_MoveBy takes: from x 100 to x 762 it passes 662. The actor
// must have physics, which the callers check first. The teleport mark goes with each such jump.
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
    // Scales all four bytes, alpha included, and drops the fraction: 0x80 is 128, becomes 153.6
    // and is stored as 153, so 0xff808080 turns into 0xff999999. Without the cap, 255 would become
    // 306 and spill into the next byte.
    out |= std::min<uint32_t>(255u, static_cast<uint32_t>(static_cast<float>(c) * 1.2f)) << shift;
  }
  return out;
}

const MULTIANIM_COURT_MODE_STATE* MultiAnim_GetCourtModeState() { return &CML::state; }
const MULTIANIM_COURT_MODE2* MultiAnim_GetCourtMode2() { return &CML::mode2; }

void MultiAnim_StartCourtMode(int32_t mode) {
  // The reset must come first, as it would wipe the mode and scene set below. The mode is active
  // even if no scene is found; the scene flags then stay 0 and the overlay is not ready.
  CML::ResetBlock();
  CML::state.active = 1;
  CML::state.mode = mode;
  if (mode >= 0 && mode < CML::kOverlayModes) {
    CML::state.scene = MultiAnim_FindFloorScene(MULTIANIM_FLOOR_SCENE_NAME, MULTIANIM_FLOOR_SCENE_TYPE);
    CML::state.scene_ready = CML::state.scene_ready_copy = CML::state.scene ? 1 : 0;
  }
}

int32_t MultiAnim_ResetCourtMode() {
  CML::ResetBlock();
  return 0;
}

void MultiAnim_ResetForCourtModeA() {
  GameMode_SetLocalValueA(0);
  GameMode_SetLocalValueB(0);
  MultiAnim_ResetCourtMode();
}
void MultiAnim_ResetForCourtModeB() { MultiAnim_ResetForCourtModeA(); }
void MultiAnim_ResetForCourtModeC() {
  MultiAnim_ResetForCourtModeA();
  // This reset alone also ends the second mode block; the A and B resets leave it as it was.
  CML::mode2 = MULTIANIM_COURT_MODE2{0, -1, 0};
}

void MultiAnim_StartCourtMode2() {
  CML::mode2 = MULTIANIM_COURT_MODE2{1, -1, 0};
  // Starting mode 2 resets the main block but not mode2, so the values set just above survive. The
  // two local values are set afterwards and are put back to 0 by the resets.
  MultiAnim_StartCourtMode(2);
  GameMode_SetLocalValueA(3);
  GameMode_SetLocalValueB(3);
}

int32_t MultiAnim_GetCourtMode() { return CML::state.mode; }
PLAYERDATA* MultiAnim_GetShownPlayer() {
  // The selection is handed out only while the mode is active, the scene is ready and the shown
  // flag is set; a selected player alone is not enough.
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
    // Only a parked player inside both limits is moved; being beyond either one counts as still
    // parked.
    if (std::fabs(p[0]) > MULTIANIM_PARK_KEEP_X || std::fabs(p[2]) > MULTIANIM_PARK_KEEP_Z) continue;
    CML::MoveTo(a, MULTIANIM_PARK_DISTANCE, -MULTIANIM_PARK_DISTANCE * d);
    Anim_ResetMoveSpring(a);
    if (PLAYER_ACTOR* pa = Actor_AsPlayer(a)) pa->moved_words[0] = pa->moved_words[1] = 1;
  }
  if (!CML::state.scene || !CML::state.scene_ready) {
    // Without the scene nothing can be shown.
    CML::state.shown = 0;
    CML::state.selected = nullptr;
    CML::state.selecting_user = -1;
    CML::state.scene_ready_copy = 0;
    return 0;
  }
  return CML::state.scene_ready_copy;
}

void MultiAnim_BuildCourtCircle(int32_t attack_direction, float out_xz[MULTIANIM_CIRCLE_VERTICES][2]) {
  const float dir = attack_direction < 0 ? -1.0f : 1.0f;
  const float c = dir * CML::kBasketZ;
  out_xz[0][0] = 0.0f;
  out_xz[0][1] = c;
  // Writes 65 rim points after the centre. The remainder takes point 64 back to angle 0, so it
  // repeats point 0 exactly and the rim closes without a gap from rounding.
  for (int32_t i = 0; i <= CML::kRimPoints; ++i) {
    const double a = (i % CML::kRimPoints) * (2.0 * M_PI / CML::kRimPoints);
    float x = static_cast<float>(MULTIANIM_CIRCLE_RADIUS * std::cos(a));
    float z = static_cast<float>(MULTIANIM_CIRCLE_RADIUS * std::sin(a)) + c;
    x = std::clamp(x, -CML::kCourtX, CML::kCourtX);
    // Only the basket's own end line limits z. The basket lies 1432.56 - 1274.445 = 158.115 cm
    // from it, so a rim point further behind the basket is flattened onto the line.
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
    // No controller, or one with a negative user slot, means no user is playing this actor.
    const bool computer = !a->controller || a->controller->user_slot < 0;
    if (computer) {
      // Counted before the parked test, so the result is the number of computer players with
      // physics, not of those moved by this call. A repeated call gives the same count but moves
      // no one and makes no callback.
      ++counted;
      if (a->flags & MULTIANIM_PARKED) continue;
      a->flags |= MULTIANIM_PARKED;
      CML::MoveTo(a, MULTIANIM_PARK_DISTANCE, -MULTIANIM_PARK_DISTANCE * d);
      if (callback) callback(model, 1, a);
    } else if (a->flags & MULTIANIM_PARKED) {
      // The flag has to go with the move to mid-court: left set, the next overlay update would
      // find a parked player on the court and send him out again.
      a->flags &= ~MULTIANIM_PARKED;
      CML::MoveTo(a, 0.0f, 0.0f);
      if (callback) callback(model, 0, a);
    }
  }
  return counted;
}
