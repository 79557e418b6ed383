#include "camera/core/context_objects.h"

#include "camera/core/camera_object.h"
#include "camera/core/camera_services.h"
#include "render/playermodel/match_player.h"

namespace context_objects_local {

constexpr int32_t kFirstNamed = 1205;
constexpr int32_t kLastNamed = 2037;
constexpr int32_t kMaxParticipants = 12;  // the most a multi-actor animation holds

struct SUBJECT_RANGE {
  int32_t first, last, shift;
};
constexpr SUBJECT_RANGE kSubjects[] = {
    {23, 1124, -22}, {1125, 1168, 72}, {1169, 1183, 76}, {1184, 1194, 90}, {1195, 1204, 111},
};

uint32_t Category(uint32_t state_id) { return state_id >> 24; }

const CAMERA_GAME_OBJECT* NamedPlayer(int32_t entry) {
  const CAMERA_SERVICES& s = Camera_GetServices();
  if (!s.ScriptBind_GetNamedPlayer || !s.Overlay_GetPlayerObject) return nullptr;
  const PLAYERDATA* row = s.ScriptBind_GetNamedPlayer(entry);
  return row ? s.Overlay_GetPlayerObject(row) : nullptr;
}

const CAMERA_GAME_OBJECT* FocusPartner(const CAMERA_OBJECT* camera, int32_t n) {
  if (!camera) return nullptr;
  const CAMERA_GAME_OBJECT* object = camera->focus.targets[0].object;
  if (!object) return nullptr;
  const CAMERA_SERVICES& s = Camera_GetServices();
  const CAMERA_GAME_OBJECT* list[kMaxParticipants] = {};
  const int32_t c = s.Player_GetMultiAnimParticipants
                        ? s.Player_GetMultiAnimParticipants(object, list, kMaxParticipants)
                        : 0;
  if (c > 0) {
    const int32_t count = c < kMaxParticipants ? c : kMaxParticipants;
    if (n >= count) return nullptr;
    for (int32_t i = 0; i < count; ++i)
      if (list[i] == object) return list[(i + n) % count];
    return nullptr;
  }
  if (!s.Anim_GetObjectStateId || !s.TeamAI_GetAnimStatePartner) return nullptr;
  if (Category(s.Anim_GetObjectStateId(object)) != 'A') return nullptr;
  const CAMERA_GAME_OBJECT* at = object;
  for (int32_t step = 0; step < n; ++step) {
    at = s.TeamAI_GetAnimStatePartner(at);
    if (!at) return nullptr;
    const uint32_t category = Category(s.Anim_GetObjectStateId(at));
    if (category != 'A' && category != 'G') return nullptr;
  }
  return at;
}

}  // namespace context_objects_local

namespace COL = context_objects_local;

int32_t Camera_GetContextSubject(int32_t id) {
  for (const COL::SUBJECT_RANGE& r : COL::kSubjects)
    if (id >= r.first && id <= r.last) return id + r.shift;
  return 0;
}

const CAMERA_GAME_OBJECT* Camera_ResolveContextObject(const CAMERA_OBJECT* camera, int32_t id) {
  const CAMERA_SERVICES& s = Camera_GetServices();
  if (id == 5) {
    // An interest id of 5 would name itself again: it names nothing.
    id = s.Camera_GetShotInterestId ? s.Camera_GetShotInterestId() : 0;
    if (id == 5) return nullptr;
  }
  if (const int32_t subject = Camera_GetContextSubject(id))
    return s.Overlay_ResolveSubject ? s.Overlay_ResolveSubject(subject) : nullptr;
  if (id >= COL::kFirstNamed && id <= COL::kLastNamed) return COL::NamedPlayer(id - COL::kFirstNamed);
  if (id == 21 || id == 22) return COL::FocusPartner(camera, id - 20);
  return nullptr;
}

int32_t Camera_IsContextObjectId(int32_t id) { return id >= 21 && id <= COL::kLastNamed ? 1 : 0; }

void Camera_GetContextObjectHeading(const CAMERA_OBJECT* camera, int32_t id, int32_t* out) {
  if (!out) return;
  const CAMERA_GAME_OBJECT* o = Camera_ResolveContextObject(camera, id);
  const auto heading = Camera_GetServices().Overlay_GetObjectHeading;
  *out = o && heading ? heading(o) : 0;
}
