/*
 * Moves a vector, a scalar or a wrapping 16-bit angle toward its target as a damped spring. Each
 * Update picks one substep length from the distance and speed at its start, then integrates until
 * the time is used up, with the last substep shortened to fit. Position and velocity carry over
 * between calls, so Init has to run before the first Update.
 */
#include "engine/math/spring.h"

#include <cmath>

namespace spring_local {

// Substep length: a quarter of the time the speed needs to cover the
// distance, kept between dt / 10 and dt; dt itself when at rest.
inline float StepLength(float distance, float speed, float dt) {
  // Written as a negated test so that a NaN speed also takes the whole step.
  if (!(speed > 0.0f)) return dt;
  float h = distance / (4.0f * speed);
  // The floor limits an update to about ten substeps, and the negated test replaces a NaN as well.
  // Distance 1, speed 10 and dt 0.1 give h = 0.025, so four substeps.
  if (!(h >= dt * 0.1f)) h = dt * 0.1f;
  if (h > dt) h = dt;
  return h;
}

// One more substep follows while more than this much time is left.
constexpr float kTimeLeftEpsilon = 1e-4f;

// Truncation toward zero that saturates instead of overflowing (NaN gives 0).
inline int32_t Truncate(float v) {
  if (!(v == v)) return 0;
  // As a float this constant is 2^31, the first value too large for int32_t, hence >=.
  if (v >= 2147483647.0f) return INT32_MAX;
  if (v <= -2147483648.0f) return INT32_MIN;
  return static_cast<int32_t>(v);
}

// The difference to the target along the shorter way round.
inline int32_t WrappedDifference(int32_t target, int32_t position) {
  // Keeping 16 bits and reading them as signed gives -32768 to 32767: target 100 and position
  // 65500 differ by 136, not -65400. Exactly half a turn comes out negative.
  return static_cast<int16_t>(
      static_cast<uint16_t>(static_cast<uint32_t>(target) - static_cast<uint32_t>(position)));
}

// Advances one axis: the velocity by the spring and damping acceleration, the position by the mean
// of old and new velocity. From rest at 0 with target 1, stiffness 100, damping 10 and s = 0.1,
// the velocity becomes 10 and the position 0.5.
inline void Step(float s, float stiffness, float damping, float target, float* position,
                 float* velocity) {
  const float v = *velocity;
  const float nv = v + s * (stiffness * (target - *position) - damping * v);
  *position += s * (v + nv) / 2.0f;
  *velocity = nv;
}

}  // namespace spring_local

// Starts at rest on the target, so nothing moves until the target changes.
void SPRING_VECTOR::Init(const KZVECTOR4* start, float k, float d) {
  target = *start;
  position = *start;
  velocity = {0.0f, 0.0f, 0.0f, 0.0f};
  stiffness = k;
  damping = d;
}

// Leaves position, velocity and target alone, so it can be called in mid-motion.
void SPRING_VECTOR::SetConstants(float k, float d) {
  stiffness = k;
  damping = d;
}

// The three axes share one substep length, taken from the 3D distance and speed; the fourth
// component is not integrated.
void SPRING_VECTOR::Update(float dt) {
  using namespace spring_local;
  const float dx = target.x - position.x, dy = target.y - position.y, dz = target.z - position.z;
  const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
  const float speed =
      std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y + velocity.z * velocity.z);
  const float h = StepLength(distance, speed, dt);
  float left = dt;
  do {
    const float s = std::fmin(h, left);
    Step(s, stiffness, damping, target.x, &position.x, &velocity.x);
    Step(s, stiffness, damping, target.y, &position.y, &velocity.y);
    Step(s, stiffness, damping, target.z, &position.z, &velocity.z);
    left -= h;
  } while (left > kTimeLeftEpsilon);
}

void SPRING_SCALAR::Init(float start, float k, float d) {
  target = start;
  position = start;
  velocity = 0.0f;
  stiffness = k;
  damping = d;
}

void SPRING_SCALAR::SetConstants(float k, float d) {
  stiffness = k;
  damping = d;
}

void SPRING_SCALAR::Update(float dt) {
  using namespace spring_local;
  const float h = StepLength(std::fabs(target - position), std::fabs(velocity), dt);
  float left = dt;
  do {
    Step(std::fmin(h, left), stiffness, damping, target, &position, &velocity);
    left -= h;
  } while (left > kTimeLeftEpsilon);
}

void SPRING_ANGLE::Init(int32_t start, float k, float d) {
  target = start;
  position = start;
  velocity = 0;
  stiffness = k;
  damping = d;
}

// Same scheme as Step, but position and velocity are integers truncated toward zero in each
// substep, so a velocity change below one unit from rest is dropped.
void SPRING_ANGLE::Update(float dt) {
  using namespace spring_local;
  constexpr float kDegreesPerUnit = 360.0f / 65536.0f;
  const float distance =
      std::fabs(static_cast<float>(WrappedDifference(target, position)) * kDegreesPerUnit);
  const float speed = std::fabs(static_cast<float>(velocity) * kDegreesPerUnit);
  const float h = StepLength(distance, speed, dt);
  float left = dt;
  do {
    const float s = std::fmin(h, left);
    const float v = static_cast<float>(velocity);
    // Taken anew in each substep, since the shorter way round can change as the position moves.
    const float diff = static_cast<float>(WrappedDifference(target, position));
    const int32_t nv = Truncate(v + s * (stiffness * diff - damping * v));
    const int32_t move = Truncate(s * (v + static_cast<float>(nv)) / 2.0f);
    // Only the low 16 bits count, so the position may wrap.
    position = static_cast<int32_t>(static_cast<uint32_t>(position) + static_cast<uint32_t>(move));
    velocity = nv;
    left -= h;
  } while (left > kTimeLeftEpsilon);
}
