/*
 * Writes and reads the fields of event payloads as raw bytes at given offsets, and turns actors,
 * points and rows into the values stored there. The block writers build on one another: an actor
 * or the ball is reduced to a point, and the point is written as four floats. Callers provide a
 * part large enough for the offset plus the field, since no size is checked.
 */
#include "presentation/events/event_payload.h"

#include <cstring>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "league/records/player_data.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/rules/flow/match_clock.h"
#include "presentation/events/possession_events.h"
#include "presentation/replay/director_events.h"

uint32_t Presentation_PlayerWord(const GAME_ACTOR* actor) {
  return Presentation_WindowWord(actor ? Actor_GetPlayerRow(actor) : nullptr);
}

// Copied bytewise because a part is a plain byte buffer with no promised alignment.
void Presentation_PutWord(uint8_t* part, int32_t offset, uint32_t w) { std::memcpy(part + offset, &w, 4); }
void Presentation_PutFloat(uint8_t* part, int32_t offset, float f) { std::memcpy(part + offset, &f, 4); }

uint32_t Presentation_GetWord(const void* part, int32_t offset) {
  uint32_t w = 0;
  if (part) std::memcpy(&w, static_cast<const uint8_t*>(part) + offset, 4);
  return w;
}

void Presentation_PutPointBlock(uint8_t* part, int32_t offset, const float point[4]) {
  for (int32_t i = 0; i < 3; ++i) Presentation_PutFloat(part, offset + 4 * i, point[i]);
  Presentation_PutFloat(part, offset + 12, static_cast<float>(Rules_GetOffenceDirection()));
}

void Presentation_PutActorBlock(uint8_t* part, int32_t offset, const GAME_ACTOR* actor) {
  float p[4] = {};
  Player_GetPosition(actor, p);
  Presentation_PutPointBlock(part, offset, p);
}

void Presentation_PutBallBlock(uint8_t* part, int32_t offset) {
  const GAME_BALL* ball = Ball_GetCurrentBall();
  const float origin[4] = {};
  Presentation_PutPointBlock(part, offset, ball ? ball->position : origin);
}

uint32_t Presentation_Feet(float centimetres) {
  const float feet = centimetres * 0.0328084f;
  // 200 cm is about 6.56 feet and gives 6. Zero and negative lengths give 0, which also keeps a
  // negative float out of the unsigned conversion.
  return feet > 0.0f ? static_cast<uint32_t>(feet) : 0u;
}

void Presentation_AppendDirectorEvent(int32_t id, void* part0, void* part1) {
  DIRECTOR_EVENT e{};
  e.id = id;
  Replay_SetEventPart(&e, 0, part0);
  Replay_SetEventPart(&e, 1, part1);
  Replay_AppendDirectorEvent(&e);
}

int32_t Presentation_GetPlayerSide(const PLAYERDATA* p) {
  if (!p) return -1;
  // Bits 10 and 11 hold the side. Values 0 and 1 answer at once; 2 and 3 name no side, so the
  // actor's team record decides.
  const uint32_t bits = (p->word116 >> 10) & 3u;
  if (bits <= 1u) return static_cast<int32_t>(bits);
  const PLAYER_GAME_STATE* s = Player_GetGameState(p);
  const TEAM_GAME_RECORD* team = s && s->actor ? s->actor->team : nullptr;
  if (team && team == Player_GetTeamGameRecord(0)) return 0;
  if (team && team == Player_GetTeamGameRecord(1)) return 1;
  return -1;
}
