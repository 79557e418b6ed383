#include "gameplay/coach/game_type_listener.h"

#include "gameplay/coach/sound_cues.h"

namespace game_type_listener_local {
bool Replay(float* position, uint16_t* heading) {
  const GAMETYPE_SOUND_SERVICES& sv = GameType_GetSoundServices();
  float p[4] = {0, 0, 0, 1};
  uint16_t h = 0x8000;
  if (!sv.replay_listener || !sv.replay_listener(p, &h)) return false;
  if (position)
    for (int i = 0; i < 3; ++i) position[i] = p[i];
  if (heading) *heading = h;
  return true;
}
bool InMatch() {
  const GAMETYPE_SOUND_SERVICES& sv = GameType_GetSoundServices();
  return sv.is_match_active && sv.is_match_active();
}
}  // namespace game_type_listener_local
namespace GTL = game_type_listener_local;

void GameType_GetListenerPosition(float* out) {
  if (!out) return;
  out[0] = out[1] = out[2] = 0.0f;
  out[3] = 1.0f;
  if (GTL::Replay(out, nullptr)) return;
  if (GTL::InMatch()) out[0] = GAMETYPE_LISTENER_COURTSIDE_X;
}

uint16_t GameType_GetListenerHeading() {
  uint16_t h = 0x8000;
  if (GTL::Replay(nullptr, &h)) return h;
  const GAMETYPE_SOUND_SERVICES& sv = GameType_GetSoundServices();
  if (GTL::InMatch() && sv.camera_heading) return static_cast<uint16_t>(sv.camera_heading());
  return 0x8000;
}
