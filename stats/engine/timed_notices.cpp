#include "stats/engine/timed_notices.h"

#include <cstdint>

#include "engine/math/random.h"
#include "gameplay/players/order/game_state.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "league/schedule/schedule.h"
#include "stats/value/stat_value.h"

namespace timed_notices_local {

struct QUEUE {
  STAT_NOTE_CATEGORY blocks[STATS_NOTE_CATEGORIES];
  int32_t enabled;
  STAT_NOTE* on_display;
};
QUEUE queue = {};
STATS_NOTE_TEXT_SERVICES text = {};
constexpr uint32_t kOrdinalTh = 0xcc92fa83u, kOrdinalSt = 0x91376419u, kOrdinalNd = 0xfab12795u,
                   kOrdinalRd = 0xb74d9c7du;
constexpr uint32_t kPercentText = 0x92e9997fu;

constexpr int32_t kRankPlaces = 5;

// Rows by their groups: 0..4 category 0; 5..36 category 2 at level 2; 37
// and 38 category 3 at levels 1 and 2; 39..64 and 79..82 category 0 (80
// and 81 at level 2); 65..78 and 83 category 1.
constexpr STAT_NOTE_ROW RowOf(int32_t r) {
  if (r <= 4) return {0, 1};
  if (r <= 36) return {2, 2};
  if (r == 37) return {3, 1};
  if (r == 38) return {3, 2};
  if (r <= 64) return {0, 1};
  if (r <= 78 || r == 83) return {1, 1};
  if (r == 80 || r == 81) return {0, 2};
  return {0, 1};
}
struct ROWS {
  STAT_NOTE_ROW rows[STATS_NOTE_ROWS];
  constexpr ROWS() : rows() {
    for (int32_t r = 0; r < STATS_NOTE_ROWS; ++r) rows[r] = RowOf(r);
  }
};
constexpr ROWS kRows;

constexpr STAT_NOTE_KIND kKinds[STATS_NOTE_KINDS] = {
    {0, 0, 0},      {55, 114, 114}, {3, 3, 3},     {109, 149, 109}, {7, 7, 7},   {112, 150, 112},
    {110, 152, 110}, {108, 121, 121}, {13, 119, 119}, {16, 123, 123}, {15, 122, 122}, {17, 124, 124},
    {18, 117, 117}, {19, 127, 118}, {29, 0, 0},    {22, 0, 0},     {28, 0, 0},   {38, 0, 0},
    {59, 0, 0},     {63, 0, 0},     {174, 125, 0}, {67, 0, 0},     {69, 0, 0},   {91, 0, 0},
};

bool RankingRow(int32_t row) { return row >= 5 && row <= 32; }
bool NeedsPlayed(int32_t row) { return (row >= 10 && row <= 27) || (row >= 29 && row <= 32); }

// The player has played in this match: flag bit 0 of his live record.
bool Played(const PLAYERDATA* p) {
  const PLAYER_GAME_STATE* s = Player_GetGameState(p);
  return s && (s->game_flags & PLAYER_GAME_ON_COURT);
}

const TEAMDATA* SideTeam(const PLAYERDATA* player) {
  const SCHEDULE_SERVICES& s = RosterData_GetScheduleServices();
  const auto get = (player->word116 >> 10) & 3u ? s.get_away_game_team : s.get_home_game_team;
  return get ? get() : nullptr;
}

void Unlink(STAT_NOTE* n) {
  if (n->previous) n->previous->next = n->next;
  if (n->next) n->next->previous = n->previous;
  n->next = n->previous = nullptr;
}

}  // namespace timed_notices_local

namespace TNL = timed_notices_local;

const STAT_NOTE_ROW* Stats_GetNoteRow(int32_t row) {
  return static_cast<uint32_t>(row) < static_cast<uint32_t>(STATS_NOTE_ROWS) ? &TNL::kRows.rows[row] : nullptr;
}

int32_t Stats_GetNoteKindStat(int32_t stat_kind, int32_t scope) {
  if (static_cast<uint32_t>(stat_kind) >= static_cast<uint32_t>(STATS_NOTE_KINDS)) return 0;
  return scope < 24 ? TNL::kKinds[stat_kind].stat : TNL::kKinds[stat_kind].player_stat;
}

void Stats_PrepareNoteQueue(int32_t enable) {
  for (STAT_NOTE_CATEGORY& b : TNL::queue.blocks) {
    b = STAT_NOTE_CATEGORY{};
    for (STAT_NOTE& n : b.slots) n.free = 1;
    b.sentinel.next = b.sentinel.previous = &b.sentinel;
    b.sentinel.locked = 1;
    b.current = b.head = &b.sentinel;
  }
  TNL::queue.on_display = nullptr;
  TNL::queue.enabled = enable ? 1 : 0;
}
void Stats_SetNoteQueueEnabled(int32_t enable) { TNL::queue.enabled = enable ? 1 : 0; }
int32_t Stats_IsNoteQueueEnabled() { return TNL::queue.enabled; }
void Stats_ResetNoteQueue() { TNL::queue = TNL::QUEUE{}; }
STAT_NOTE_CATEGORY* Stats_GetNoteCategory(int32_t category) {
  return static_cast<uint32_t>(category) < static_cast<uint32_t>(STATS_NOTE_CATEGORIES) ? &TNL::queue.blocks[category]
                                                                                        : nullptr;
}
void Stats_SetNoteOnDisplay(STAT_NOTE* note) { TNL::queue.on_display = note; }

STAT_NOTE* Stats_AddNote(int32_t row, int32_t stat_kind, int32_t scope, const PLAYERDATA* player,
                         const TEAMDATA* team, int32_t count, float duration, int32_t extra, int32_t extra2) {
  const STAT_NOTE_ROW* r = Stats_GetNoteRow(row);
  if (count <= 0 || !r || static_cast<uint32_t>(stat_kind) >= static_cast<uint32_t>(STATS_NOTE_KINDS)) return nullptr;
  STAT_NOTE_CATEGORY& block = TNL::queue.blocks[r->category];
  for (STAT_NOTE& n : block.slots) {
    if (!n.free) continue;
    n = STAT_NOTE{};
    n.category = r->category;
    n.row = row;
    n.stat_kind = stat_kind;
    n.extra = extra;
    n.extra2 = extra2;
    n.scope = scope;
    n.player = player;
    n.count = count;
    n.level = r->level;
    n.time_left = n.duration = duration;
    n.coin = Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())) < 0.5f ? 1 : 0;
    n.team = team ? team : player ? TNL::SideTeam(player) : nullptr;
    return &n;
  }
  return nullptr;
}

void Stats_LinkNote(STAT_NOTE* current, STAT_NOTE* note, STAT_NOTE_CATEGORY* block) {
  if (!current || !note || !block) return;
  STAT_NOTE* sentinel = &block->sentinel;
  STAT_NOTE* c = current;
  while (c->next && !c->next->locked && c->next != sentinel && c->next->level < note->level) {
    c = c->next;
    c->time_left = c->duration;
  }
  const bool sentinel_below = c->next == sentinel && sentinel->level < note->level;
  // The second walk stops at the sentinel too: with every note of the ring
  // above the new one it would otherwise circle for ever.
  while (!c->locked && c->level > note->level && c->next && c->next != sentinel) {
    c->time_left = c->duration;
    c = c->next;
  }
  if (sentinel_below) sentinel->time_left = 0.0f;
  note->previous = c;
  note->next = c->next;
  if (c->next) c->next->previous = note;
  c->next = note;
}

int32_t Stats_AddNotes(int32_t row, int32_t stat_kind, int32_t scope, const PLAYERDATA* player, const TEAMDATA* team,
                       int32_t count, float duration, int32_t extra, int32_t extra2) {
  if (!TNL::queue.enabled) return 0;
  const STAT_NOTE_ROW* r = Stats_GetNoteRow(row);
  if (!r || static_cast<uint32_t>(stat_kind) >= static_cast<uint32_t>(STATS_NOTE_KINDS) || count <= 0) return 0;
  STAT_NOTE_CATEGORY& block = TNL::queue.blocks[r->category];
  const auto add = [&](const PLAYERDATA* p, int32_t e) {
    STAT_NOTE* n = Stats_AddNote(row, stat_kind, scope, p, team, count, duration, e, extra2);
    if (n) Stats_LinkNote(block.current, n, &block);
    return n ? 1 : 0;
  };
  if (!TNL::RankingRow(row)) return add(player, extra);
  if (!team) return 0;
  const PLAYERDATA* placed[TNL::kRankPlaces] = {};
  int32_t values[TNL::kRankPlaces] = {};
  const int32_t stat = Stats_GetNoteKindStat(stat_kind, scope);
  for (int32_t i = 0; i < team->player_count && i < 20; ++i) {
    const PLAYERDATA* p = team->players[i].get();
    if (!p || (TNL::NeedsPlayed(row) && !TNL::Played(p))) continue;
    const int32_t v = static_cast<int32_t>(Stats_GetPlayerValue(p, stat, scope, 0));
    if (v < 1 && row != 27) continue;
    for (int32_t k = 0; k < TNL::kRankPlaces; ++k) {
      if (values[k] > v) continue;
      for (int32_t j = TNL::kRankPlaces - 1; j > k; --j) values[j] = values[j - 1], placed[j] = placed[j - 1];
      values[k] = v;
      placed[k] = p;
      break;
    }
  }
  int32_t added = 0;
  for (int32_t k = 0; k < TNL::kRankPlaces && placed[k]; ++k) added += add(placed[k], k == 0 ? 0 : 1);
  return added;
}

void Stats_ExpireNotes(int32_t level) {
  if (!TNL::queue.enabled) return;
  STAT_NOTE_CATEGORY& block = TNL::queue.blocks[0];
  for (STAT_NOTE& n : block.slots) {
    if (n.free || n.locked || n.level > level) continue;
    if (&n == TNL::queue.on_display) {
      n.count = 1;
      n.time_left = 0.0f;
      continue;
    }
    if (block.current == &n) block.current = n.previous ? n.previous : &block.sentinel;
    TNL::Unlink(&n);
    n.free = 1;
  }
}

void Stats_SetNoteTextServices(const STATS_NOTE_TEXT_SERVICES* services) {
  TNL::text = services ? *services : STATS_NOTE_TEXT_SERVICES{};
}

const STATS_NOTE_TEXT_SERVICES& Stats_GetNoteTextServices() { return TNL::text; }

const STAT_NOTE_KIND* Stats_GetNoteKind(int32_t stat_kind) {
  return static_cast<uint32_t>(stat_kind) < static_cast<uint32_t>(STATS_NOTE_KINDS) ? &TNL::kKinds[stat_kind] : nullptr;
}

void Stats_WriteOrdinalText(void* out, int32_t n) {
  if (!TNL::text.set_format) return;
  uint32_t suffix = TNL::kOrdinalTh;
  if ((n % 100) / 10 != 1) {
    switch (n % 10) {
      case 1: suffix = TNL::kOrdinalSt; break;
      case 2: suffix = TNL::kOrdinalNd; break;
      case 3: suffix = TNL::kOrdinalRd; break;
      default: break;
    }
  }
  TNL::text.set_format(out, suffix);
  if (TNL::text.add_integer) TNL::text.add_integer(out, n);
}

void Stats_WriteNotePercent(void* out, float v) {
  if (!TNL::text.set_format) return;
  const float x = v * 100.0f;
  TNL::text.set_format(out, TNL::kPercentText);
  if (!TNL::text.add_float) return;
  TNL::text.add_float(out, x);
  TNL::text.add_float(out, (x - static_cast<float>(static_cast<int32_t>(x))) * 10.0f);
}
