#include "audio/sound/positioned_sounds.h"

#include <cmath>
#include <cstring>

#include "audio/macro/audio_macro.h"
#include "audio/voice/voice_engine.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/core/game_ball_types.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/gametype/core/ball_physics_types.h"

namespace positioned_sounds_local {
AUDIO_TRACKED_SOUND records[AUDIO_TRACKED_SOUND_COUNT];
float clock = 0.0f;
void (*listener_position)(float* out) = nullptr;
uint16_t (*listener_heading)() = nullptr;
}  // namespace positioned_sounds_local
namespace PS = positioned_sounds_local;

MACRO_INSTANCE* Audio_PlaySound(uint32_t name_hash, const float* position, const float* velocity, float intensity,
                                AUDIO_POSITION_CALLBACK position_callback, const void* callback_data,
                                AUDIO_SOUND_END_CALLBACK end_callback, void* end_data) {
  const AUDIO_MACRO* macro = Audio_FindMacro(name_hash);
  if (!macro) return nullptr;
  int32_t free_index = AUDIO_TRACKED_SOUND_COUNT;
  for (int32_t i = 0; i < AUDIO_TRACKED_SOUND_COUNT; ++i)
    if (!PS::records[i].instance) {
      free_index = i;
      break;
    }
  float p[4] = {0, 0, 0, 1}, v[4] = {0, 0, 0, 0};
  const float* use_p = position;
  const float* use_v = velocity;
  if (position_callback) {
    position_callback(callback_data, p, v);
    use_p = p;
    use_v = v;
  } else if (position && !velocity) {
    use_v = v;
  }
  if (free_index == AUDIO_TRACKED_SOUND_COUNT)
    return Audio_StartMacro(macro, use_p, use_v, intensity, nullptr, nullptr);
  AUDIO_TRACKED_SOUND* r = &PS::records[free_index];
  MACRO_INSTANCE* in = Audio_StartMacro(macro, use_p, use_v, intensity, &Audio_OnTrackedSoundEnd, r);
  *r = {in, position_callback, callback_data, end_callback, end_data};
  if (!in && end_callback) end_callback(end_data);
  return in;
}

void Audio_OnTrackedSoundEnd(void* record) {
  auto* r = static_cast<AUDIO_TRACKED_SOUND*>(record);
  if (!r) return;
  r->instance = nullptr;
  if (r->end_callback) r->end_callback(r->end_data);
}

void Audio_UpdatePositionedSounds(float dt) {
  PS::clock += dt;
  float position[4] = {0, 0, 0, 1}, front[4], zero[4] = {0, 0, 0, 0};
  Audio_GetListenerPosition(position);
  Audio_GetListenerFront(front);
  Audio_SetListenerPosition(position);
  Audio_SetListenerFront(front);
  Audio_SetListenerVelocity(zero);
  for (AUDIO_TRACKED_SOUND& r : PS::records) {
    if (!r.instance || !r.position_callback) continue;
    float p[4] = {0, 0, 0, 1}, v[4] = {0, 0, 0, 0};
    r.position_callback(r.callback_data, p, v);
    Audio_SetMacroPosition(r.instance, p);
    Audio_SetMacroVelocity(r.instance, v);
  }
}

void Audio_ResetTrackedSounds() {
  for (AUDIO_TRACKED_SOUND& r : PS::records) r = {};
  PS::clock = 0.0f;
}

const AUDIO_TRACKED_SOUND* Audio_GetTrackedSounds() { return PS::records; }

void Audio_SetListenerCallbacks(void (*position)(float* out), uint16_t (*heading)()) {
  PS::listener_position = position;
  PS::listener_heading = heading;
}

void Audio_GetListenerPosition(float* out) {
  if (PS::listener_position) {
    PS::listener_position(out);
    return;
  }
  const float origin[4] = {0, 0, 0, 1};
  std::memcpy(out, origin, sizeof origin);
}

uint16_t Audio_GetListenerHeading() { return PS::listener_heading ? PS::listener_heading() : uint16_t(0x8000); }

void Audio_GetListenerFront(float* out) {
  const float a = float(Audio_GetListenerHeading()) * 9.58738e-5f;
  float f[4] = {std::sin(a), 0.0f, std::cos(a), 0.0f};
  const float n = std::sqrt(f[0] * f[0] + f[2] * f[2]);
  if (n > 0.0f) {
    f[0] /= n;
    f[2] /= n;
  }
  std::memcpy(out, f, sizeof f);
}

void Audio_GetActorSoundPosition(const void* actor, float* position, float* velocity) {
  const ACTOR_PHYSICS* physics = actor ? static_cast<const GAME_ACTOR*>(actor)->physics : nullptr;
  if (!physics) return;
  std::memcpy(position, physics->position, sizeof physics->position);
  std::memcpy(velocity, physics->velocity, sizeof physics->velocity);
}

void Audio_GetBallSoundPosition(const void* ball, float* position, float* velocity) {
  const BALL_KINEMATIC_STATE* state = ball ? static_cast<const GAME_BALL*>(ball)->kinematic : nullptr;
  if (!state) return;
  std::memcpy(position, state->position, sizeof state->position);
  std::memcpy(velocity, state->velocity, sizeof state->velocity);
}
