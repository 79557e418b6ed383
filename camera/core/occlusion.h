// Whether the camera sees its subject: sample points of the subject are
// tested against the body, head and leg outlines of the actors between it
// and the eye, and a sphere is swept through the scenery; and where a point
// falls in the current frame. Main thread only.
#pragma once
#include <cstdint>

#include "engine/math/matrix.h"

struct CAMERA_FOCUS;
struct CAMERA_GAME_OBJECT;

// Sample sets 0..3 give 4, 6, 8 or 12 points; the class mask names the
// actor classes that may cover (bit 1 << class).
int32_t Camera_IsSubjectOccluded(const CAMERA_FOCUS* focus, const KZVECTOR4* eye, int32_t sample_set,
                                 uint32_t class_mask);
// The same for an object, through a focus stage of its own that follows it.
int32_t Camera_IsObjectOccluded(const CAMERA_GAME_OBJECT* object, const KZVECTOR4* eye, int32_t sample_set,
                                uint32_t class_mask);
int32_t Camera_IsCoveredByActors(int32_t sample_set, const CAMERA_GAME_OBJECT* subject, const KZVECTOR4* eye,
                                 const KZVECTOR4* right, const KZVECTOR4* up, const KZVECTOR4* forward, float distance,
                                 uint32_t class_mask, float margin);
// A sphere of radius 15.24 swept from the eye to the point hits scenery of
// class mask 34.
int32_t Camera_IsSceneryBetween(const KZVECTOR4* point, const KZVECTOR4* eye);
// Moves every vertex of the hull (count x, y pairs in order) out by the
// margin along its two edges' normals; 0 leaves it as it is.
void Camera_GrowPolygon(float* points, int32_t count, float margin);
// 0 at the frame centre, 1 at the edge of the inner frame (the margin a
// part of the frame width); points behind the eye answer above 1.
float Camera_GetFramePosition(const KZVECTOR4* point, float margin);
int32_t Camera_GetActorClass(const CAMERA_GAME_OBJECT* object);
