/*
 * Keeps the arena scoreboard's digits in step with the game. Each update builds a compact record
 * from the installed sources, copies it into the replay stream while capturing, and shows it; a
 * recorded state goes through the same show step. Showing spreads the record over numbered digit
 * channels, then writes those values and their lit segments into the bound model parts. All of it
 * shares one state, which Arena_ScoreboardStart wipes, so models are bound after the start, and
 * updates do nothing until then.
 */
#include "presentation/arena/court/arena_scoreboard.h"

#include <algorithm>
#include <cstring>

#include "engine/resource/resource_registry.h"
#include "presentation/arena/court/court_services.h"
#include "presentation/arena/models/arena_model.h"
#include "presentation/replay/replay_recorder.h"
#include "presentation/replay/replay_stream.h"
#include "render/model/model.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_part.h"

// Indexed by digit; bit k tells whether the digit's segment group k is lit.
const uint8_t ARENA_SCOREBOARD_DIGIT_SEGMENTS[10] = {0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f};

namespace arena_scoreboard_local {
ARENA_SCOREBOARD_STATE g{};
ARENA_SCOREBOARD_SOURCES src{};

// Channels run from the most significant digit to the least. Players take 0 to 49 and these team
// and clock fields 50 to 66, so the numbers must not overlap.
constexpr int32_t kHomeScore[] = {59, 60, 61}, kAwayScore[] = {62, 63, 64};
constexpr int32_t kHomeFouls[] = {50, 51}, kAwayFouls[] = {52, 53};
constexpr int32_t kHomeTimeouts[] = {65}, kAwayTimeouts[] = {66};
constexpr int32_t kPeriod[] = {54};
constexpr int32_t kClock[] = {55, 56, 57, 58};
// Sits above the home score (bits 0..13), the away score (14..27) and the period (28..30).
constexpr uint32_t kBlank = 1u << 31;

int32_t Ask(int32_t (*f)()) { return f ? f() : 0; }
// Clamps before narrowing, so 300 becomes 255 and not 44.
uint8_t Byte(int32_t v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

// The part's segment groups, when its model has all of them in order
// (seven for each of its channels).
const GFX_MODEL_GROUP* FindSegments(const GFX_SCENE_PART* part, int32_t channels) {
  // The caller has checked that the part has a model. The result points into that model's group
  // array, so it is good only as long as the model is. On null the part still gets its channel
  // values, but no segments are switched.
  const GFX_MODEL_GROUP* first = Gfx_FindScenePartSwitch(part, ARENA_SCOREBOARD_SEGMENT_GROUP);
  if (!first) return nullptr;
  const GFX_MODEL* model = part->model.get();
  const auto at = static_cast<uint32_t>(first - model->groups.get());
  const uint32_t n = static_cast<uint32_t>(channels * ARENA_SCOREBOARD_SEGMENTS);
  // Checked before the loop, which would otherwise read past the group array: 67 channels need 469
  // groups from the first match on.
  if (at + n > model->group_count) return nullptr;
  for (uint32_t k = 0; k < n; ++k)
    if (first[k].name_hash != ARENA_SCOREBOARD_SEGMENT_GROUP + k) return nullptr;
  return first;
}

void ApplyRecorded(REPLAY_STREAM*, const void* payload, uint32_t length, float) {
  // A short record (a damaged stream) is not shown.
  if (!payload || length < sizeof(ARENA_SCOREBOARD_RECORD)) return;
  // Copied out because the payload need not be aligned for the record; bytes beyond its size are
  // ignored.
  ARENA_SCOREBOARD_RECORD r;
  std::memcpy(&r, payload, sizeof r);
  Arena_ScoreboardShow(&r);
}
}  // namespace arena_scoreboard_local

const ARENA_SCOREBOARD_STATE& Arena_GetScoreboardState() { return arena_scoreboard_local::g; }
const ARENA_SCOREBOARD_SOURCES& Arena_GetScoreboardSources() { return arena_scoreboard_local::src; }
void Arena_SetScoreboardSources(const ARENA_SCOREBOARD_SOURCES* s) {
  // The table is copied, so the caller's need not outlive the call; null puts back empty sources,
  // which read as 0.
  arena_scoreboard_local::src = s ? *s : ARENA_SCOREBOARD_SOURCES{};
}

uint32_t Arena_PackScoreboardWord(int32_t home, int32_t away, int32_t period, int32_t blank) {
  // Fields are masked, not clamped, so a score of 16384 wraps to 0. Home 102, away 98, period 3
  // without blanking packs to 0x30188066.
  return (static_cast<uint32_t>(home) & 0x3fffu) | (static_cast<uint32_t>(away) & 0x3fffu) << 14 |
         (static_cast<uint32_t>(period) & 7u) << 28 | (blank ? arena_scoreboard_local::kBlank : 0u);
}

void Arena_ScoreboardStart(int32_t replay_playback) {
  using namespace arena_scoreboard_local;
  // The channel lives inside g, so it is unlinked before the wipe; otherwise the recorder would
  // still hold a channel whose fields had been cleared.
  if (g.linked) Replay_UnlinkChannel(&g.channel);
  g = ARENA_SCOREBOARD_STATE{};
  g.replay_playback = replay_playback;
  g.channel.id = Replay_ChannelId('S', 'b');
  g.channel.apply.state = &ApplyRecorded;
  if (!replay_playback) g.linked = Replay_LinkChannel(&g.channel, 0) != 0;
  g.started = 1;
}

void Arena_ScoreboardEnd() {
  using namespace arena_scoreboard_local;
  if (!g.replay_playback && g.linked) Replay_UnlinkChannel(&g.channel);
  g.linked = 0;
  g.started = 0;
  g.bound = 0;
  // With no parts counted or bound, a later show updates the stored values but touches no model.
  g.part_count = 0;
}

void Arena_ScoreboardBind(GFX_SCENE_INSTANCE* model) {
  using namespace arena_scoreboard_local;
  if (!model || !model->parts) return;
  auto* parts = reinterpret_cast<GFX_SCENE_PART*>(model->Parts());
  // Parts are appended across calls until the table is full, so several models can be bound after
  // one start, and a model bound twice takes two sets of entries.
  for (int32_t i = 0; i < model->part_count && g.part_count < ARENA_SCOREBOARD_PARTS; ++i) {
    GFX_SCENE_PART* part = &parts[i];
    if (!part->model || !Gfx_FindScenePartSwitch(part, ARENA_SCOREBOARD_ITEM)) continue;
    // The channels are the part's numeric values; a part with fewer than
    // 67 gets only those it has.
    const int32_t channels = std::min<int32_t>(static_cast<int32_t>(part->model->morph_count), ARENA_SCOREBOARD_CHANNELS);
    if (!part->parameter_values || channels <= 0) continue;
    g.parts[g.part_count] = part;
    g.segments[g.part_count] = FindSegments(part, channels);
    g.channel_counts[g.part_count++] = channels;
    g.bound = 1;
  }
  // The digit texture is found and kept: a part record has no texture of
  // its own to be given one.
  if (g.bound)
    g.texture = Util_FindResource(0, 0, ARENA_SCOREBOARD_TEXTURE, ARENA_SCOREBOARD_TEXTURE_TYPE, 0, nullptr, 0);
}

uint32_t Arena_GetScoreboardSegments(float value) {
  // Written as a negated range so that NaN also lights nothing and never reaches the integer cast.
  if (!(value >= 0.0f && value < 10.0f)) return 0;
  return ARENA_SCOREBOARD_DIGIT_SEGMENTS[static_cast<int32_t>(value)];
}

void Arena_ScoreboardShowNumber(const int32_t* channels, int32_t n, int32_t v, int32_t blank) {
  float* values = arena_scoreboard_local::g.values;
  // Needs n of at least 1. The limit is 10 to the power n, so 1234 on three channels is held to
  // 999.
  int32_t limit = 1;
  for (int32_t i = 0; i < n; ++i) limit *= 10;
  v = std::clamp(v, 0, limit - 1);
  const int32_t zero = v == 0;
  // Fills from the last digit and blanks leading places: 105 gives 1, 0, 5, while 7 on two
  // channels gives a blank and 7.
  for (int32_t i = n - 1; i >= 0; --i) {
    if (v > 0) {
      values[channels[i]] = static_cast<float>(v % 10);
      v /= 10;
    } else {
      values[channels[i]] = ARENA_SCOREBOARD_BLANK;
    }
  }
  // Zero leaves the loop fully blank, so its single 0 is put back here. The blank flag therefore
  // hides zeros only; a nonzero number shows regardless.
  if (zero && !blank) values[channels[n - 1]] = 0.0f;
}

void Arena_ScoreboardShow(const ARENA_SCOREBOARD_RECORD* r) {
  using namespace arena_scoreboard_local;
  if (!r) return;
  const int32_t blank = (r->word0 & kBlank) != 0;
  Arena_ScoreboardShowNumber(kHomeScore, 3, static_cast<int32_t>(r->word0 & 0x3fffu), blank);
  Arena_ScoreboardShowNumber(kAwayScore, 3, static_cast<int32_t>(r->word0 >> 14 & 0x3fffu), blank);
  Arena_ScoreboardShowNumber(kPeriod, 1, static_cast<int32_t>(r->word0 >> 28 & 7u), blank);
  Arena_ScoreboardShowNumber(kHomeFouls, 2, r->team_fouls[0], blank);
  Arena_ScoreboardShowNumber(kAwayFouls, 2, r->team_fouls[1], blank);
  Arena_ScoreboardShowNumber(kHomeTimeouts, 1, r->timeouts[0], blank);
  Arena_ScoreboardShowNumber(kAwayTimeouts, 1, r->timeouts[1], blank);
  // A game without a clock reads the greatest float (a street game): held
  // to what four digits show before the whole seconds are taken.
  const int32_t seconds = static_cast<int32_t>(std::clamp(r->clock, 0.0f, 5999.0f));
  // Minutes and seconds become one decimal number: 125.7 s is 2 * 100 + 5 = 205, shown as blank,
  // 2, 0, 5. The cap of 5999 s gives 9959.
  Arena_ScoreboardShowNumber(kClock, 4, seconds / 60 * 100 + seconds % 60, 0);
  for (int32_t side = 0; side < 2; ++side)
    for (int32_t k = 0; k < 5; ++k) {
      // Side 1, k 2 is slot 7: number on channels 14 and 15, fouls on 27, points on 44 and 45.
      const int32_t slot = side * 5 + k;
      const ARENA_SCOREBOARD_PLAYER& p = r->players[side][k];
      const int32_t number[] = {2 * slot, 2 * slot + 1}, fouls[] = {20 + slot}, points[] = {30 + 2 * slot, 31 + 2 * slot};
      Arena_ScoreboardShowNumber(number, 2, p.number, 0);
      Arena_ScoreboardShowNumber(fouls, 1, p.fouls, 0);
      Arena_ScoreboardShowNumber(points, 2, p.points, 0);
    }
  if (!g.bound) return;
  for (int32_t i = 0; i < g.part_count; ++i) {
    auto* weights = const_cast<float*>(reinterpret_cast<const float*>(g.parts[i]->parameter_values.get()));
    // Only as many values as the part was found to have are copied, which keeps the write inside
    // its parameter array.
    std::memcpy(weights, g.values, sizeof(float) * static_cast<size_t>(g.channel_counts[i]));
    const GFX_MODEL_GROUP* segments = g.segments[i];
    for (int32_t c = 0; segments && c < g.channel_counts[i]; ++c) {
      const uint32_t lit = Arena_GetScoreboardSegments(g.values[c]);
      for (int32_t k = 0; k < ARENA_SCOREBOARD_SEGMENTS; ++k)
        Gfx_SetScenePartSwitch(g.parts[i], &segments[c * ARENA_SCOREBOARD_SEGMENTS + k], (lit >> k & 1u) != 0);
    }
  }
}

void Arena_ScoreboardBuild(ARENA_SCOREBOARD_RECORD* r) {
  using namespace arena_scoreboard_local;
  *r = ARENA_SCOREBOARD_RECORD{};
  const int32_t boot = arena_court::BootSequence();
  const int32_t commercial = Ask(src.shoe_commercial);
  const int32_t type = arena_court::PlayType();
  const auto teams = [r](int32_t blank, int32_t period) {
    r->word0 = Arena_PackScoreboardWord(Ask(src.home_score), Ask(src.away_score), period, blank);
    for (int32_t side = 0; side < 2; ++side) {
      r->team_fouls[side] = Byte(src.team_fouls ? src.team_fouls(side) : 0);
      r->timeouts[side] = Byte(src.timeouts_left ? src.timeouts_left(side) : 0);
    }
  };
  // The first matching case wins. The empty ones keep the zeroed record, whose team fields show 0,
  // while the drill case sets the blank bit so that they go dark. The clock ignores that bit and
  // shows 0 wherever it is not filled in.
  if (Ask(src.dunk_contest_loaded)) {
  } else if (Ask(src.drill_flag)) {
    r->word0 = kBlank;
  } else if (boot || commercial) {
  } else if (type == 4 || type == 5) {
    teams(1, 0);
  } else {
    // Capped at 4 here because packing keeps just three bits: period 5 shows as 4, and 8 would
    // otherwise wrap to 0.
    teams(0, std::min(Ask(src.period), 4));
    r->clock = src.clock ? src.clock() : 0.0f;
  }
  for (int32_t side = 0; side < 2; ++side)
    for (int32_t k = 0; k < 5; ++k) {
      ARENA_SCOREBOARD_PLAYER& p = r->players[side][k];
      if (boot || commercial) {
        // Fixed figures replace the player source in these modes, with k as the number.
        p = {static_cast<uint8_t>(k), 4, 44};
        continue;
      }
      // A slot without a player keeps zeros, which show as 0 since player fields are never
      // blanked.
      int32_t number = 0, fouls = 0, points = 0;
      if (src.player && src.player(side, k, &number, &fouls, &points))
        p = {static_cast<uint8_t>(number & 0x7f), Byte(fouls), static_cast<uint16_t>(std::clamp(points, 0, 0xffff))};
    }
}

void Arena_ScoreboardUpdate() {
  using namespace arena_scoreboard_local;
  if (!g.started) return;
  ARENA_SCOREBOARD_RECORD local;
  ARENA_SCOREBOARD_RECORD* r = &local;
  void* payload = nullptr;
  if (!g.replay_playback && g.linked && Replay_IsCapturing())
    payload = Replay_ReserveState(&g.channel, sizeof(ARENA_SCOREBOARD_RECORD));
  // Built locally whether or not space was reserved, so the board shows the same record that is
  // captured and still works when nothing is recorded.
  Arena_ScoreboardBuild(r);
  if (payload) std::memcpy(payload, r, sizeof *r);
  Arena_ScoreboardShow(r);
}
