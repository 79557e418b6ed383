#include "gameplay/coach/shot_zones.h"

#include <cstring>

#include "gameplay/actors/core/actor_rumble.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/hot_zones.h"

namespace shot_zones_local {

constexpr int32_t A = SHOT_ZONE_SEGMENT_ARC;
constexpr int32_t L = SHOT_ZONE_SEGMENT_LINE;

struct OUTLINE {
  int32_t count;
  COURTEVAL_SHOT_ZONE_ELEMENT segments[COURTEVAL_SHOT_ZONE_ELEMENTS];
};

// Zones 1..14: the rim area, three inside zones, five mid-range zones and
// five beyond the three-point line out to 914.4.
constexpr OUTLINE kOutlines[COURTEVAL_SHOT_ZONES] = {
    {4,
     {{L, {121.92f, 1274.44f, 121.92f, 1432.56f}},
      {L, {121.92f, 1432.56f, -121.92f, 1432.56f}},
      {L, {-121.92f, 1432.56f, -121.92f, 1274.44f}},
      {A, {-180.0f, 0.0f, 121.92f, 0.0f}}}},
    {6,
     {{L, {121.92f, 1274.44f, 121.92f, 1432.56f}},
      {L, {121.92f, 1432.56f, 419.1f, 1432.56f}},
      {L, {419.1f, 1432.56f, 419.1f, 1274.44f}},
      {A, {0.0f, -60.0f, 419.1f, 0.0f}},
      {L, {209.5384f, 911.487f, 60.9566f, 1168.8572f}},
      {A, {-60.0f, 0.0f, 121.92f, 0.0f}}}},
    {4,
     {{L, {60.9566f, 1168.8572f, 209.5384f, 911.487f}},
      {A, {-60.0f, -120.0f, 419.1f, 0.0f}},
      {L, {-209.5384f, 911.487f, -60.9566f, 1168.8572f}},
      {A, {-120.0f, -60.0f, 121.92f, 0.0f}}}},
    {6,
     {{L, {-60.9566f, 1168.8572f, -209.5384f, 911.487f}},
      {A, {-120.0f, -180.0f, 419.1f, 0.0f}},
      {L, {-419.1f, 1274.44f, -419.1f, 1432.56f}},
      {L, {-419.1f, 1432.56f, -121.92f, 1432.56f}},
      {L, {-121.92f, 1432.56f, -121.92f, 1274.44f}},
      {A, {-180.0f, -120.0f, 121.92f, 0.0f}}}},
    {6,
     {{L, {419.1f, 1274.44f, 419.1f, 1432.56f}},
      {L, {419.1f, 1432.56f, 670.56f, 1432.56f}},
      {L, {670.56f, 1432.56f, 670.56f, 1005.84f}},
      {A, {-22.1324f, -45.0f, 723.9f, 0.0f}},
      {L, {511.8746f, 762.5703f, 296.3484f, 978.0965f}},
      {A, {-45.0f, 0.0f, 419.1f, 0.0f}}}},
    {4,
     {{L, {296.3484f, 978.0965f, 511.8746f, 762.5703f}},
      {A, {-45.0f, -75.0f, 723.9f, 0.0f}},
      {L, {187.3815f, 575.2172f, 108.484f, 869.6289f}},
      {A, {-75.0f, -45.0f, 419.1f, 0.0f}}}},
    {4,
     {{L, {108.484f, 869.6289f, 187.3815f, 575.2172f}},
      {A, {-75.0f, -105.0f, 723.9f, 0.0f}},
      {L, {-187.3815f, 575.2172f, -108.484f, 869.6289f}},
      {A, {-105.0f, -75.0f, 419.1f, 0.0f}}}},
    {4,
     {{L, {-108.484f, 869.6289f, -187.3815f, 575.2172f}},
      {A, {-105.0f, -135.0f, 723.9f, 0.0f}},
      {L, {-511.8746f, 762.5703f, -296.3484f, 978.0965f}},
      {A, {-135.0f, -105.0f, 419.1f, 0.0f}}}},
    {6,
     {{L, {-296.3484f, 978.0965f, -511.8746f, 762.5703f}},
      {A, {-135.0f, -157.8676f, 723.9f, 0.0f}},
      {L, {-670.56f, 1005.84f, -670.56f, 1432.56f}},
      {L, {-670.56f, 1432.56f, -419.1f, 1432.56f}},
      {L, {-419.1f, 1432.56f, -419.1f, 1274.44f}},
      {A, {-180.0f, -135.0f, 419.1f, 0.0f}}}},
    {6,
     {{L, {670.56f, 1005.84f, 670.56f, 1432.56f}},
      {L, {670.56f, 1432.56f, 762.0f, 1432.56f}},
      {L, {762.0f, 1432.56f, 762.0f, 768.9856f}},
      {A, {-33.5573f, -45.0f, 914.4f, 0.0f}},
      {L, {646.5784f, 627.8665f, 511.8746f, 762.5703f}},
      {A, {-45.0f, -22.1324f, 723.9f, 0.0f}}}},
    {4,
     {{A, {-75.0f, -45.0f, 723.9f, 0.0f}},
      {L, {511.8746f, 762.5703f, 646.5784f, 627.8665f}},
      {A, {-45.0f, -75.0f, 914.4f, 0.0f}},
      {L, {236.6924f, 391.21f, 187.3815f, 575.2172f}}}},
    {4,
     {{A, {-105.0f, -75.0f, 723.9f, 0.0f}},
      {L, {187.3815f, 575.2172f, 236.6924f, 391.21f}},
      {A, {-75.0f, -105.0f, 914.4f, 0.0f}},
      {L, {-236.6924f, 391.21f, -187.3815f, 575.2172f}}}},
    {4,
     {{A, {-135.0f, -105.0f, 723.9f, 0.0f}},
      {L, {-187.3815f, 575.2172f, -236.6924f, 391.21f}},
      {A, {-105.0f, -135.0f, 914.4f, 0.0f}},
      {L, {-646.5784f, 627.8665f, -511.8746f, 762.5703f}}}},
    {6,
     {{L, {-511.8746f, 762.5703f, -646.5784f, 627.8665f}},
      {A, {-135.0f, -146.4427f, 914.4f, 0.0f}},
      {L, {-762.0f, 768.9856f, -762.0f, 1432.56f}},
      {L, {-762.0f, 1432.56f, -670.56f, 1432.56f}},
      {L, {-670.56f, 1432.56f, -670.56f, 1005.84f}},
      {A, {-157.8676f, -135.0f, 723.9f, 0.0f}}}},
};

struct PULSE_ROW {
  uint16_t motor_a, motor_b;
  float interval, duration;
};
constexpr PULSE_ROW kPulseRows[2] = {{0x3800, 0, 0.12f, 0.1f}, {0x3800, 0, 0.28f, 0.1f}};

ShotZoneMap map = {};
int32_t pulse_row = 0;
float last_pulse = 0.0f;

// A zone takes the next entry while fewer than 14 are built; a segment the
// next one while its zone has fewer than six.
COURTEVAL_SHOT_ZONE* AddZone(int32_t id) {
  if (map.count >= COURTEVAL_SHOT_ZONES) return nullptr;
  COURTEVAL_SHOT_ZONE* z = &map.zones[map.count++];
  z->zone_id = id;
  return z;
}
void AddSegment(COURTEVAL_SHOT_ZONE* z, const COURTEVAL_SHOT_ZONE_ELEMENT& s) {
  if (z && z->element_count < COURTEVAL_SHOT_ZONE_ELEMENTS) z->elements[z->element_count++] = s;
}

void Install() {
  COURTEVAL_SHOT_ZONE_TABLE table = {};
  std::memcpy(table.zones, map.zones, sizeof table.zones);
  table.count = map.count;
  CourtEval_SetShotZoneTable(&table);
}

}  // namespace shot_zones_local

namespace SZM = shot_zones_local;

void GameType_BuildShotZoneMap() {
  SZM::map = ShotZoneMap{};
  SZM::map.built = 1;
  for (int32_t i = 0; i < COURTEVAL_SHOT_ZONES; ++i) {
    COURTEVAL_SHOT_ZONE* z = SZM::AddZone(i + 1);
    for (int32_t s = 0; s < SZM::kOutlines[i].count; ++s) SZM::AddSegment(z, SZM::kOutlines[i].segments[s]);
  }
  SZM::Install();
}

void GameType_ClearShotZoneMap() {
  SZM::map = ShotZoneMap{};
  CourtEval_SetShotZoneTable(nullptr);
}

const ShotZoneMap* GameType_GetShotZoneMap() { return &SZM::map; }

int32_t GameType_GetHotZoneLevel(const GAME_ACTOR* actor, int32_t zone) {
  if (zone < 1 || zone > COURTEVAL_SHOT_ZONES) return PLAYERDATA_ZONE_AVERAGE;
  const PLAYER_GAME_STATE* gs = Player_GetActorGameState(actor);
  if (!gs || !gs->player) return PLAYERDATA_ZONE_AVERAGE;
  return PLAYERDATA_ZONE_VALUES[zone - 1](gs->player) & 3;
}

int32_t GameType_PulseHotZone() {
  const int32_t play_type = GameMode_GetPlayType();
  if (play_type == 4 || play_type == 5 || GameType_GetCurrentStateId() != GAME_STATE_LIVE ||
      GameType_GetCurrentKind() == 2)
    return 0;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    if (!Actor_IsHoldingBall(a)) continue;
    const int32_t zone = CourtEval_GetActorShotZone(a);
    if (!zone || GameType_GetHotZoneLevel(a, zone) != SHOT_ZONE_HOT_LEVEL) continue;
    const float now = GameTimer_GetRootSeconds();
    const SZM::PULSE_ROW& row = SZM::kPulseRows[SZM::pulse_row];
    if (now - SZM::last_pulse >= row.interval) {
      SZM::last_pulse = now;
      if (row.motor_a) Actor_SetRumbleMotor(a->controller, row.motor_a, row.duration, 0);
      if (row.motor_b) Actor_SetRumbleMotor(a->controller, row.motor_b, row.duration, 1);
      SZM::pulse_row ^= 1;
    }
    return 1;
  }
  return 0;
}

void GameType_ResetHotZonePulse() {
  SZM::last_pulse = 0.0f;
  SZM::pulse_row = 0;
}
