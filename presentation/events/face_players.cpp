/*
 * Keeps a fixed pool of facial controllers and hands them out as untyped pointers, so callers need
 * not know the type. A player is reset, given clips, updated once a frame while in use, and read
 * through its pose. Starting a clip stores the caller's callback in the pool, and the controller
 * gets the address of that entry as its argument.
 */
#include "presentation/events/face_players.h"

#include "gameplay/teamai/gaze/expression_layer.h"

namespace face_players_local {
PRESENTATION_FACE_PLAYER players[PRESENTATION_FACE_PLAYER_COUNT];

// Turns the controller's untyped callback into the caller's typed one. The argument points into
// the static pool, so it stays valid as long as the clip runs.
void Ended(void* argument) {
  auto* end = static_cast<PRESENTATION_FACE_PLAYER::END*>(argument);
  if (end->call) end->call(end->actor);
}
}  // namespace face_players_local

namespace FPL = face_players_local;

void* Presentation_GetFacePlayer(int32_t index) {
  return index >= 0 && index < PRESENTATION_FACE_PLAYER_COUNT ? &FPL::players[index] : nullptr;
}

void Presentation_ResetFacePlayer(void* player) {
  auto* p = static_cast<PRESENTATION_FACE_PLAYER*>(player);
  if (!p) return;
  for (PRESENTATION_FACE_PLAYER::END& e : p->ends) e = {};
  Presentation_ResetFacialController(&p->controller);
  // Gives a reader a valid rest pose before the first update.
  p->pose = p->controller.pose;
  p->in_use = 1;
}

void Presentation_PlayFaceClip(void* player, int32_t clip, void (*end)(GAME_ACTOR* actor), GAME_ACTOR* actor,
                               float blend, float second) {
  auto* p = static_cast<PRESENTATION_FACE_PLAYER*>(player);
  if (!p || clip < 0 || clip >= FACE_CLIP_COUNT) return;
  const int32_t channel = TeamAI_GetFaceClipTable()[clip].layer;
  if (channel < 0 || channel > 2) return;
  // A refused start leaves the channel, and so its callback, as it was.
  PRESENTATION_FACE_PLAYER::END kept = p->ends[channel];
  // The clip being replaced on this channel loses its callback without a call.
  p->ends[channel] = {end, actor};
  if (!Presentation_SetFacialExpression(&p->controller, clip, &FPL::Ended, &p->ends[channel], blend, second))
    p->ends[channel] = kept;
}

int32_t Presentation_IsFaceClipDone(void* player) {
  const auto* p = static_cast<const PRESENTATION_FACE_PLAYER*>(player);
  return !p || !p->controller.channels[FACIAL_CHANNEL_EXPRESSION].active ? 1 : 0;
}

void Presentation_UpdateFacePlayers(float dt) {
  for (PRESENTATION_FACE_PLAYER& p : FPL::players)
    if (p.in_use) Presentation_UpdateFacialController(&p.controller, nullptr, dt, &p.pose);
}

// Clears just the flags: poses and channels keep their contents until the next reset.
void Presentation_ReleaseFacePlayers() {
  for (PRESENTATION_FACE_PLAYER& p : FPL::players) p.in_use = 0;
}

const FACIAL_POSE* Presentation_GetFacePlayerPose(const void* player) {
  return player ? &static_cast<const PRESENTATION_FACE_PLAYER*>(player)->pose : nullptr;
}
