// Context ids: the small integers rule data, shots and commentary name
// game objects by. The resolver turns an id into the object it names at
// this moment, or null; it keeps nothing, so one id may name different
// objects from call to call.
//
//   below 5, 6..20, 2038 and above   none (focus kinds and positional ids)
//   5                                the current shot's interest id, again
//   21, 22                           the camera's focus object's partners
//   23..1204                         presentation subjects 1..1102,
//                                    1197..1240, 1245..1259, 1274..1284,
//                                    1306..1315
//   1205..2037                       named players 0..832
//
// Main thread only.
#pragma once
#include <cstdint>

struct CAMERA_OBJECT;
struct CAMERA_GAME_OBJECT;

// Only ids 21 and 22 use the camera (null: none).
const CAMERA_GAME_OBJECT* Camera_ResolveContextObject(const CAMERA_OBJECT* camera, int32_t id);
// 1 for the object part of the space, 21..2037.
int32_t Camera_IsContextObjectId(int32_t id);
// The resolved object's heading widened to a word; 0 when none resolves.
void Camera_GetContextObjectHeading(const CAMERA_OBJECT* camera, int32_t id, int32_t* out);
// The presentation subject an id in 23..1204 reaches; 0 for any other id.
int32_t Camera_GetContextSubject(int32_t id);
