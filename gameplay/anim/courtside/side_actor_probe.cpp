#include "gameplay/anim/courtside/side_actor_probe.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "engine/file/file_system.h"
#include "engine/math/matrix.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/exit_handlers.h"
#include "gameplay/anim/courtside/runoff_states.h"
#include "gameplay/anim/choice/situation_tests.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/anim/state/transitional_states.h"
#include "gameplay/ball/actions/obstacle_clip.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/clips/obstacle_fit.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "league/game_mode/settings/game_settings.h"

PLAYER_OBSTACLE_ROW OBSTACLE_ROWS_BENCH[2] = {};
PLAYER_OBSTACLE_ROW OBSTACLE_ROWS_K8_PLAYER[5] = {};
PLAYER_OBSTACLE_ROW OBSTACLE_ROWS_K8[4] = {};
PLAYER_OBSTACLE_ROW OBSTACLE_ROWS_K9[4] = {};
PLAYER_OBSTACLE_ROW OBSTACLE_ROWS_K11[2] = {};
PLAYER_OBSTACLE_ROW OBSTACLE_ROWS_K12[2] = {};

const ANIM_STATE_DESC ANIM_STATE_OBSTACLE_AVOID = {0x43000000u, Anim_EnterPostCue15, nullptr, Anim_DefaultFinish,
                                                   Anim_ExitCapturedTeamState};

namespace side_actor_probe_local {

ANIM_SIDE_PROBE_SERVICES RealServices() { return {Anim_StartSideZoneStop, SIDE_ZONE_STOP_ROWS_CONTACT}; }
ANIM_SIDE_PROBE_SERVICES services = RealServices();

const ANIM_OBSTACLE_TABLE kBench = {OBSTACLE_ROWS_BENCH, 2, 80.0f};
const ANIM_OBSTACLE_TABLE kK8Player = {OBSTACLE_ROWS_K8_PLAYER, 5, 100.0f};
const ANIM_OBSTACLE_TABLE kK8 = {OBSTACLE_ROWS_K8, 4, 100.0f};
const ANIM_OBSTACLE_TABLE kK9 = {OBSTACLE_ROWS_K9, 4, 100.0f};
const ANIM_OBSTACLE_TABLE kK11 = {OBSTACLE_ROWS_K11, 2, 30.0f};
const ANIM_OBSTACLE_TABLE kK12 = {OBSTACLE_ROWS_K12, 2, 80.0f};

const char* error = "";

// The six tables in file order.
PLAYER_OBSTACLE_ROW* const kFileTables[] = {OBSTACLE_ROWS_BENCH, OBSTACLE_ROWS_K8_PLAYER, OBSTACLE_ROWS_K8,
                                            OBSTACLE_ROWS_K9, OBSTACLE_ROWS_K11, OBSTACLE_ROWS_K12};
const int32_t kFileCounts[] = {2, 5, 4, 4, 2, 2};
static_assert(2 + 5 + 4 + 4 + 2 + 2 == ANIM_OBSTACLE_ROWS, "the six tables fill the file");

PLAYER_OBSTACLE_ROW* FileRow(int32_t n) {
  for (int32_t t = 0; t < 6; ++t) {
    if (n < kFileCounts[t]) return &kFileTables[t][n];
    n -= kFileCounts[t];
  }
  return nullptr;
}

const char* CheckRow(const OBSTACLE_ROW_FILE_ROW& r) {
  if (!std::isfinite(r.offset[0]) || !std::isfinite(r.offset[1]) || !std::isfinite(r.blend))
    return "obstacle rows: a row is not finite";
  if (std::fabs(r.offset[0]) > OBSTACLE_ROW_FILE_REACH || std::fabs(r.offset[1]) > OBSTACLE_ROW_FILE_REACH)
    return "obstacle rows: a row's place lies out of reach";
  if (r.blend < 0.0f || r.blend > OBSTACLE_ROW_FILE_BLEND) return "obstacle rows: a blend-in outside 0..5 s";
  return nullptr;
}

// Game states 1, 3 to 7 and 19 refuse.
int32_t IsResponseState() {
  const int32_t s = GameType_GetCurrentStateId();
  return s == 1 || (s >= 3 && s <= 7) || s == 19 ? 0 : 1;
}

}  // namespace side_actor_probe_local

void Anim_SetSideProbeServices(const ANIM_SIDE_PROBE_SERVICES* services) {
  side_actor_probe_local::services = services ? *services : side_actor_probe_local::RealServices();
}
const ANIM_SIDE_PROBE_SERVICES& Anim_GetSideProbeServices() { return side_actor_probe_local::services; }

void Anim_ResetObstacleRows() {
  for (int32_t n = 0; n < ANIM_OBSTACLE_ROWS; ++n) *side_actor_probe_local::FileRow(n) = PLAYER_OBSTACLE_ROW{};
}

int32_t Anim_InstallObstacleRows(const void* bytes, uint32_t size) {
  namespace L = side_actor_probe_local;
  if (!bytes || size != sizeof(OBSTACLE_ROW_FILE)) {
    L::error = "obstacle rows: wrong file size";
    return 0;
  }
  auto file = std::make_unique<OBSTACLE_ROW_FILE>();
  std::memcpy(file.get(), bytes, sizeof(OBSTACLE_ROW_FILE));
  if (file->magic != OBSTACLE_ROW_FILE_MAGIC || file->version != OBSTACLE_ROW_FILE_VERSION ||
      file->row_count != static_cast<uint32_t>(ANIM_OBSTACLE_ROWS)) {
    L::error = "obstacle rows: bad file head";
    return 0;
  }
  for (const OBSTACLE_ROW_FILE_ROW& r : file->rows)
    if (const char* why = L::CheckRow(r)) {
      L::error = why;
      return 0;
    }
  for (int32_t n = 0; n < ANIM_OBSTACLE_ROWS; ++n) {
    const OBSTACLE_ROW_FILE_ROW& r = file->rows[n];
    PLAYER_OBSTACLE_ROW* row = L::FileRow(n);
    *row = PLAYER_OBSTACLE_ROW{};
    row->plain.name_hash = r.plain_hash;
    row->mirrored.name_hash = r.mirrored_hash;
    row->offset[0] = r.offset[0];
    row->offset[1] = r.offset[1];
    row->blend = r.blend;
  }
  L::error = "";
  return 1;
}

int32_t Anim_LoadObstacleRows() {
  namespace L = side_actor_probe_local;
  Anim_ResetObstacleRows();
  KZFILE& files = File_GetFileSystem();
  KZFILEINFO info;
  info.ClearHead();
  if (!files.GetFileInfo(&info, OBSTACLE_ROW_FILE_NAME)) {
    L::error = "obstacle rows: obstaclerows.dat not found";
    return 0;
  }
  if (info.size != sizeof(OBSTACLE_ROW_FILE)) {
    L::error = "obstacle rows: wrong file size";
    return 0;
  }
  auto bytes = std::make_unique<uint8_t[]>(sizeof(OBSTACLE_ROW_FILE));
  if (!files.LoadFile(OBSTACLE_ROW_FILE_NAME, bytes.get(), 0, sizeof(OBSTACLE_ROW_FILE))) {
    L::error = "obstacle rows: obstaclerows.dat cannot be read";
    return 0;
  }
  return Anim_InstallObstacleRows(bytes.get(), sizeof(OBSTACLE_ROW_FILE));
}

const char* Anim_GetObstacleRowError() { return side_actor_probe_local::error; }

const ANIM_OBSTACLE_TABLE* Anim_GetObstacleTable(const GAME_ACTOR* other) {
  namespace L = side_actor_probe_local;
  if (!other) return nullptr;
  switch (other->kind) {
    case ACTOR_KIND_BENCH: return &L::kBench;
    case ACTOR_KIND_CAMERA_OPERATOR: return Actor_GetPlayerRow(other) ? &L::kK8Player : &L::kK8;
    case ACTOR_KIND_MOP_BOY: return &L::kK9;
    case ACTOR_KIND_GAME_TYPE_A: return &L::kK11;
    case ACTOR_KIND_GAME_TYPE_B: return &L::kK12;
    default: return nullptr;
  }
}

float Anim_GetSideActorRadius(const GAME_ACTOR* actor) {
  if (!actor || (actor->flags & ACTOR_FLAG_SKIP) || !actor->physics) return 0.0f;
  switch (actor->kind) {
    case ACTOR_KIND_BENCH: {
      const int32_t seat = actor->anim_state ? actor->anim_state->seat_state : 0;
      return seat != 0 && seat != 7 ? ANIM_SIDE_RADIUS_BENCH : 0.0f;
    }
    case ACTOR_KIND_CAMERA_OPERATOR:
    case ACTOR_KIND_MOP_BOY:
    case ACTOR_KIND_GAME_TYPE_A: return ANIM_SIDE_RADIUS_STAFF;
    case ACTOR_KIND_GAME_TYPE_B: return ANIM_SIDE_RADIUS_KIND12;
    default: return 0.0f;
  }
}

int32_t Anim_FindSideActorOnPath(const float start[4], const float end[4], GAME_ACTOR** out) {
  if (!start || !end || GameMode_IsLocalVariant2() || !side_actor_probe_local::IsResponseState()) return 0;
  const KZVECTOR4 p = {start[0], start[1], start[2], start[3]};
  const KZVECTOR4 q = {end[0], end[1], end[2], end[3]};
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    const float r = Anim_GetSideActorRadius(a);
    if (r <= 0.0f) continue;
    const float* c = a->physics->position;
    const KZVECTOR4 centre = {c[0], start[1], c[2], c[3]};
    float enter = 0.0f, leave = 0.0f;
    if (!TeamAI_IntersectLineCircle(&centre, &p, r, &q, &enter, &leave)) continue;
    if (enter < 0.0f || enter > 1.0f) continue;
    if (out) *out = a;
    return 1;
  }
  return 0;
}

int32_t Anim_FindObstacleAnimation(GAME_ACTOR* player, GAME_ACTOR* other) {
  const ANIM_OBSTACLE_TABLE* table = Anim_GetObstacleTable(other);
  if (!player || !table) return 0;
  PLAYER_OBSTACLE_SEARCH search{};
  const float fit = Player_FitObstacleRows(player, other, table->rows, table->count, &search);
  if (!(fit <= table->limit)) return 0;
  return Ball_StartObstacleClip(&search, &ANIM_STATE_OBSTACLE_AVOID) ? 1 : 0;
}

int32_t Anim_RespondToObstacle(GAME_ACTOR* player, ANIM_OBSTACLE_CONTACT* record) {
  namespace L = side_actor_probe_local;
  if (!player || !player->physics || !player->anim_state) return 0;
  if (Anim_ActorHoldsBall(player)) return 0;
  if (player->body && player->body->linked_actor) return 0;
  if (!L::IsResponseState()) return 0;
  if (Anim_GetStateCategory(player) == 0x50 || player->anim_state->desc == &ANIM_STATE_APPROACH_JUMP) return 0;
  if (record && record->result) return 0;

  const ACTOR_PHYSICS* ph = player->physics;
  float v[4] = {ph->velocity[0], 0.0f, ph->velocity[2], 0.0f};
  const float length = std::sqrt(v[0] * v[0] + v[2] * v[2]);
  if (length >= ANIM_PROBE_SPEED_CAP) {
    const float k = ANIM_PROBE_SPEED_CAP / length;
    v[0] *= k;
    v[2] *= k;
  }
  const float* p = ph->position;
  const float end[4] = {p[0] + ANIM_PROBE_SECONDS * v[0], p[1], p[2] + ANIM_PROBE_SECONDS * v[2], p[3]};

  if (Anim_IsRunIntoSideZone(ph->facing, p, v, ANIM_PROBE_SECONDS)) {
    if (!L::services.Anim_StartSideZoneStop) return 0;
    return L::services.Anim_StartSideZoneStop(player, L::services.side_zone_stop_rows_contact,
                                              ANIM_SIDE_ZONE_STOP_CONTACT_ROWS)
               ? 1
               : 0;
  }
  GAME_ACTOR* other = nullptr;
  if (!Anim_FindSideActorOnPath(p, end, &other)) return 0;
  return Anim_FindObstacleAnimation(player, other);
}

int32_t Anim_RespondToObstacleAfterStop(GAME_ACTOR* player, ANIM_OBSTACLE_CONTACT* record) {
  if (ANIM_STATE* s = player ? player->anim_state : nullptr) {
    if (s->contact_count == 0) s->contact_count = 1;
    s->flag_word2 |= 1u;
    if (s->contact_flag) {
      s->contact_flag = 0;
      s->contact_flag_stamp = ANIM_NO_END_TIME;
    }
  }
  return Anim_RespondToObstacle(player, record);
}
