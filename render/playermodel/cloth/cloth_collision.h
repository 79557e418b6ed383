// Tapered-capsule collision of cloth particles. Capsule i is spanned by
// particles 2i and 2i + 1 of the array processed (pinned, so skinned to the
// body). The pinned pass pushes particles radially out; the free pass pushes
// particles behind the tangent plane of each entry's reference particle onto
// it.
#pragma once
#include <cstdint>

#include "render/playermodel/cloth/cloth_resource.h"

// The axis point of q on the tapered capsule (e0, e1, r0, r1): tau along the
// axis from e0 (0 <= tau <= L) and the radius there.
struct CLOTH_AXIS_POINT {
  float point[4];
  float radius;
};
CLOTH_AXIS_POINT PlayerModel_ClosestClothAxisPoint(const float e0[4], const float e1[4], float r0, float r1,
                                                   const float q[4]);

void PlayerModel_CollideClothPinned(CLOTH_INSTANCE* instance, float* positions);
void PlayerModel_CollideClothPinnedSse2(CLOTH_INSTANCE* instance, float* positions);
void PlayerModel_CollideClothFree(CLOTH_INSTANCE* instance);
void PlayerModel_CollideClothFreeSse2(CLOTH_INSTANCE* instance);
