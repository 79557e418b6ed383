#include "gameplay/players/stoppage/state_upkeep.h"

#include <cstddef>
#include <cstring>

#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/anim_placement.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/anim_step.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/stoppage/injuries.h"
#include "gameplay/players/order/match_teams.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/players/order/slider_side.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/rules_elapsed.h"
#include "gameplay/rules/state/rules_player_stream.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "gameplay/teamai/core/team_ai_save.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/game_sliders.h"
#include "league/game_mode/settings/game_speed.h"
#include "league/game_mode/teams/injury_types.h"
#include "league/records/player_data.h"

namespace state_upkeep_local {

constexpr TUNING_CURVE3 kRecoveryCurve = {-1.0f, 0.0f, 1.0f, 5.0f, 1.0f, 0.2f};
constexpr TUNING_CURVE3 kReadinessCurve = {-0.2f, 0.0f, 0.2f, 0.7f, 1.0f, 1.5f};
constexpr int32_t kEnergyRating = 28;
constexpr float kHalvingLevel = 0.7f;
constexpr int32_t kExamining = 2;
constexpr int32_t kMaxInjuryState = 4;
constexpr float kParkedAt = 13000.0f;
constexpr uint32_t kParked = 1u << 0;
constexpr uint32_t kParkedInDrill = 1u << 1;
constexpr int32_t kMaxSideActors = 10;

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

int32_t MinutesField(const PLAYERDATA* p) { return static_cast<int32_t>((p->word52 >> 17) & 0x7Fu); }
float MinutesShare(const PLAYERDATA* p) { return static_cast<float>(MinutesField(p)) / 48.0f; }

// Adds g to the state's energy: a loss below 0.7 is halved.
void ApplyEnergy(PLAYER_GAME_STATE* s, float g) {
  if (g < 0.0f && s->energy < kHalvingLevel) g *= 0.5f;
  s->energy = Clamp(s->energy + g, 0.0f, 1.0f);
  if (s->sprint_energy > s->energy) s->sprint_energy = s->energy;
}

template <typename F>
void ForUsedStates(F f) {
  PLAYER_GAME_STATE* states = Player_GetGameStates();
  if (!states) return;
  for (int32_t i = 0; i < PLAYER_GAME_STATES && states[i].player; ++i) f(&states[i]);
}

uint32_t StateStreamSize() { return 4 + Rules_GetPlayerRecordStreamSize() + PLAYER_STATE_STREAM_BLOCK; }

int32_t ReadWord(const uint8_t* at) {
  const uint32_t v = static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
                     static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24;
  return static_cast<int32_t>(v);
}

// The whole read checked before anything is written.
bool IsReadable(const uint8_t* at) {
  const uint32_t rules = Rules_GetPlayerRecordStreamSize();
  constexpr size_t kType = offsetof(PLAYER_GAME_STATE, injury_type) - PLAYER_GAME_STATE_SYNC_OFFSET;
  constexpr size_t kState = offsetof(PLAYER_GAME_STATE, injury_state) - PLAYER_GAME_STATE_SYNC_OFFSET;
  for (int32_t i = 0; i < PLAYER_GAME_STATES; ++i, at += StateStreamSize()) {
    const int32_t slot = ReadWord(at);
    if (slot != -1 && !TeamAI_GetPlayerOfGameSlot(slot)) return false;
    const uint8_t* block = at + 4 + rules;
    const int32_t type = ReadWord(block + kType);
    const int32_t state = ReadWord(block + kState);
    if (type < 0 || type >= INJURY_TYPE_COUNT || state < 0 || state > kMaxInjuryState) return false;
  }
  return true;
}

void Park(GAME_ACTOR* a, int32_t direction, uint32_t bits) {
  if (a->physics)
    Actor_MoveBy(a, kParkedAt - a->physics->position[0],
                 -kParkedAt * static_cast<float>(direction) - a->physics->position[2]);
  Anim_ResetMoveSpring(a);
  a->flags |= bits;
}

constexpr int32_t kSidePlaces = 5;

void SyncSide(TEAM_GAME_RECORD* team, int32_t wanted, int32_t direction) {
  if (!team) return;
  const uint32_t bits = GameType_IsDrillRunning() ? (kParked | kParkedInDrill) : kParked;
  GAME_ACTOR* actors[kMaxSideActors];
  int32_t count = 0, parked = 0;
  for (GAME_ACTOR* a = team->first_player; a && count < kMaxSideActors;) {
    actors[count++] = a;
    if (a->flags & kParked) ++parked;
    const PLAYER_ACTOR* p = Actor_AsPlayer(a);
    a = p ? p->next_teammate : nullptr;
  }
  // The setting counts empty places of five: a side fielding fewer actors
  // already leaves the missing ones empty, and parks only the rest.
  wanted -= kSidePlaces - count;
  if (wanted < 0) wanted = 0;
  if (parked > 0) {
    for (int32_t i = 0; i < count && parked != wanted; ++i) {
      GAME_ACTOR* a = actors[i];
      if ((a->flags & kParked) && parked > wanted) {
        a->flags &= ~bits;
        --parked;
      } else if (!(a->flags & kParked) && parked < wanted) {
        Park(a, direction, bits);
        ++parked;
      }
    }
    return;
  }
  const int32_t skip = GameMode_GetPlayersPerSide(GameType_GetRules()) - wanted;
  for (int32_t i = skip < 0 ? 0 : skip; i < count && parked < wanted; ++i) {
    Park(actors[i], direction, bits);
    ++parked;
  }
}

}  // namespace state_upkeep_local

namespace SUL = state_upkeep_local;

void Player_AddEnergy(PLAYER_GAME_STATE* state, float amount) {
  if (!state) return;
  const int32_t side = Player_GetSliderSide(Player_GetTeamRecordOfPlayer(state));
  SUL::ApplyEnergy(state, amount * TeamAI_EvalCurve3(&SUL::kRecoveryCurve, GameMode_GetSlider42(side)));
}

void Player_RecoverAllEnergy(float a, float b, float floor) {
  SUL::ForUsedStates([&](PLAYER_GAME_STATE* s) {
    Player_AddEnergy(s, (1.0f - s->energy) * a + b);
    s->energy = SUL::Clamp(s->energy > floor ? s->energy : floor, 0.0f, 1.0f);
    s->sprint_energy = s->energy;
  });
}

void Player_RecoverAtPeriodBreak(int32_t period) {
  if (period == 2 || period >= 4) {
    SUL::ForUsedStates([](PLAYER_GAME_STATE* s) {
      const float m = SUL::MinutesShare(s->player);
      s->readiness += m / 2.0f;
      if (s->minutes_rank < 8) {
        const float floor = SUL::Clamp(m / 2.0f + 0.5f, 0.75f, 1.0f);
        if (floor > s->readiness) s->readiness = floor;
      }
    });
  }
  if (period == 2)
    Player_RecoverAllEnergy(0.6f, 0.08f, 0.0f);
  else
    Player_RecoverAllEnergy(0.4f, 0.03f, 0.0f);
}

void Player_OnPeriodEnd(int32_t period, int32_t) {
  Player_RecoverAtPeriodBreak(period);
  if (period < 4) return;
  const float length = Rules_GetState()->period_length;
  SUL::ForUsedStates([&](PLAYER_GAME_STATE* s) {
    s->play_time_left = static_cast<float>(SUL::MinutesField(s->player)) * length * (1.0f / 12.0f);
  });
}

void Player_RecoverAtTimeout() { Player_RecoverAllEnergy(0.1f, 0.02f, 0.0f); }

void Player_EndInjuryExaminations() {
  const float elapsed = Rules_GetElapsedGameTime();
  SUL::ForUsedStates([&](PLAYER_GAME_STATE* s) {
    if (s->injury_state != SUL::kExamining || s->injury_check_time > elapsed) return;
    s->injury_state = GameMode_GetInjuryTypeRow(s->injury_type)->playable ? 3 : 4;
    if (Player_GetInjuryServices().post_doctor_report_event)
      Player_GetInjuryServices().post_doctor_report_event(s->player);
  });
}

uint32_t Player_GetGameStateStreamSize() { return SUL::StateStreamSize() * PLAYER_GAME_STATES; }

int32_t Player_SerializeGameStates(TEAMAI_STREAM* stream) {
  PLAYER_GAME_STATE* states = Player_GetGameStates();
  if (!stream || !states || !stream->cursor || !stream->end || stream->cursor > stream->end) return 0;
  if (static_cast<size_t>(stream->end - stream->cursor) < Player_GetGameStateStreamSize()) return 0;
  if ((stream->mode == TEAMAI_STREAM_READ || stream->mode == TEAMAI_STREAM_CHECK) && !SUL::IsReadable(stream->cursor))
    return 0;
  if (stream->mode == TEAMAI_STREAM_CHECK) {
    stream->cursor += Player_GetGameStateStreamSize();
    return 1;
  }
  int32_t ok = 1;
  for (int32_t i = 0; i < PLAYER_GAME_STATES; ++i) {
    PLAYER_GAME_STATE* s = &states[i];
    if (!TeamAI_SerializePlayerRef(stream, &s->player)) ok = 0;
    if (!Rules_SerializePlayerRecord(stream, &s->rules_record)) ok = 0;
    uint8_t* block = reinterpret_cast<uint8_t*>(s) + PLAYER_GAME_STATE_SYNC_OFFSET;
    if (stream->mode == TEAMAI_STREAM_WRITE)
      std::memcpy(stream->cursor, block, PLAYER_STATE_STREAM_BLOCK);
    else if (stream->mode == TEAMAI_STREAM_READ)
      std::memcpy(block, stream->cursor, PLAYER_STATE_STREAM_BLOCK);
    stream->cursor += PLAYER_STATE_STREAM_BLOCK;
  }
  return ok;
}

void Player_InitPlayingTime(PLAYERDATA* player, int32_t apply, float elapsed_share, float remaining_share) {
  PLAYER_GAME_STATE* s = Player_GetGameState(player);
  if (!s) return;
  const float d = SUL::MinutesShare(player);
  s->play_time_left = (d - elapsed_share) * Rules_GetState()->period_length * 4.0f;
  if (d > 0.0f) {
    const float x = remaining_share > 0.0f ? 1.0f - elapsed_share / d / remaining_share : 0.0f;
    s->readiness = TeamAI_EvalCurve3(&SUL::kReadinessCurve, x);
  } else if (s->readiness > 0.6f) {
    s->readiness = 0.6f;
  }
  if (Player_GetGamePlayerSlot(player) < 6) s->readiness += 0.07f;
  const float r = Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()));
  s->readiness += (2.0f * r - 1.0f) * 0.1f;
  if (apply && s->readiness < 0.9f) s->readiness = 0.9f;
}

void Player_SyncParkedActors() {
  const TEAM_GAME_RECORD* offence = Rules_GetState()->offence;
  const int32_t direction = offence && offence->court_side ? offence->court_side->attack_direction : 1;
  SUL::SyncSide(Player_GetTeamGameRecord(0), GameMode_GetHomeVacantPlaces(), direction);
  SUL::SyncSide(Player_GetTeamGameRecord(1), GameMode_GetAwayVacantPlaces(), direction);
}

void Player_AddActorEnergyByRating(GAME_ACTOR* actor, float amount) {
  PLAYER_GAME_STATE* s = Player_GetActorGameState(actor);
  if (!s) return;
  const float r = static_cast<float>(Player_GetRating(s, SUL::kEnergyRating));
  const float f = SUL::Clamp(1.4f - 0.88f * ((r - 25.0f) * 0.013513514f), 0.52f, 1.4f);
  SUL::ApplyEnergy(s, f * amount);
}

int32_t Player_IsActorTired(const GAME_ACTOR* actor) {
  const PLAYER_GAME_STATE* s = Player_GetActorGameState(actor);
  return s && s->energy <= PLAYER_TIRED_ENERGY ? 1 : 0;
}

float Player_GetTiredEnergyLevel() { return PLAYER_TIRED_ENERGY; }
float Player_GetExhaustedEnergyLevel() { return PLAYER_EXHAUSTED_ENERGY; }
