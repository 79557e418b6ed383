#include "stats/engine/note_texts.h"

#include "engine/hash/name_hash.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "league/records/player_data.h"
#include "league/records/record_setters.h"
#include "league/records/teams/team_data.h"
#include "league/schedule/schedule.h"
#include "stats/engine/timed_notices.h"
#include "stats/ids/stat_ids.h"
#include "stats/value/stat_value.h"

namespace note_texts_local {

constexpr uint32_t kValueText = 0x6032e319u;
constexpr uint32_t kPercentText = 0x92e9997fu;
constexpr uint32_t kRealText = 0x363bdc23u;
constexpr uint32_t kListItemText = 0xdab8db05u, kLastItemText = 0x12fa32abu, kListText = 0x667f6ca3u;
constexpr uint32_t kTeamCountTexts[2] = {0x6b727827u, 0x5320165du};

// Builders of the rows, by the note table's groups.
using B = STAT_NOTE_BUILDER;
constexpr B kRanked = {0x9302ea1fu, {5, 12, 8}, 3};
constexpr B None() { return {0, {}, 0}; }
struct ROW_BUILDERS {
  B b[STATS_NOTE_BUILDERS];
};

constexpr uint32_t kOneTextHashes[45] = {
    0x26a13f97u, 0x1b0e9a8bu, 0xc64b00a9u, 0x5864650fu, 0x19e9ca91u, 0xacf07b7du, 0xd9fc61f3u, 0xe68d1b1fu, 0xc340a7f7u,
    0x10d32bcbu, 0xe0508209u, 0xc30d4009u, 0x48c8d1d5u, 0x539fd5f5u, 0xc87b0161u, 0xc3e5ae35u, 0x88e0d0ddu, 0x937d6453u,
    0x492a9323u, 0x88e0d0ddu, 0x82728355u, 0x87d3dcc5u, 0x6333c825u, 0xf0a8e2d5u, 0xc581eb6bu, 0xe96892efu, 0x8440b727u,
    0x1459528bu, 0x624ad5f9u, 0xf40fc27fu, 0x2b181599u, 0xdac6aca9u, 0x86c7dd8bu, 0xebb0440fu, 0x4156463bu, 0xbe9e3f9fu,
    0xde3e150bu, 0xd3e5b6f7u, 0xe2eae1c7u, 0x3b91a807u, 0xb1c663cdu, 0x0e22e345u, 0xd2d588a1u, 0xc59d7293u, 0x9bdf7a51u,
};  // rows 39..83

constexpr ROW_BUILDERS RowBuilders(int32_t r) {
  if (r <= 1) return {{{0x0198ca6du, {6, 13}, 2}, None(), None()}};
  if (r == 2) return {{{0x7214975fu, {8, 6, 12, 20}, 4}, None(), None()}};
  if (r == 3) return {{{0x0e93a0f7u, {8, 1, 9}, 3}, None(), None()}};
  if (r == 4) return {{{0xec12deedu, {8, 6, 12}, 3}, None(), None()}};
  if (r == 5) return {{{0xd51bd51du, {7, 1, 20}, 3}, kRanked, None()}};
  if (r <= 9) return {{{0x9e8ae255u, {7, 1, 20}, 3}, kRanked, None()}};
  if (r <= 14) return {{{0x81170f97u, {1, 20, 7}, 3}, kRanked, None()}};
  if (r <= 18) return {{{0xa4259cc5u, {1, 20, 7}, 3}, kRanked, None()}};
  if (r <= 26) return {{{0x09da2075u, {1, 20, 7}, 3}, kRanked, None()}};
  if (r == 27) return {{{0x56e5ad9fu, {1}, 1}, {0x40a56121u, {5, 15}, 2}, None()}};
  if (r == 28) return {{{0xff72f67fu, {1, 20}, 2}, kRanked, None()}};
  if (r <= 32) {
    constexpr uint32_t h[4] = {0x914fd867u, 0xa72489d9u, 0x2307d665u, 0xc7900f4bu};
    return {{{h[r - 29], {1}, 1}, kRanked, None()}};
  }
  if (r == 33) return {{{0x5255c32du, {5, 20}, 2}, {0xd74748d9u, {12, 7}, 2}, None()}};
  if (r <= 36) {
    constexpr uint32_t h[3] = {0xd94092edu, 0x23e41487u, 0x791b37bdu};
    return {{{h[r - 34], {5}, 1}, {0x2babefc1u, {18}, 1}, None()}};
  }
  if (r <= 38) return {{{0x2b08407fu, {8}, 1}, {0xb5312d8bu, {2, 10}, 2}, {0xb5312d8bu, {3, 11}, 2}}};
  const uint32_t hash = kOneTextHashes[r - 39];
  if (r == 40 || r == 41 || r == 52 || r == 59 || r == 82) return {{{hash, {4}, 1}, None(), None()}};
  if (r == 50 || r == 51) return {{{hash, {6, 15}, 2}, None(), None()}};
  if (r == 55 || r == 58) return {{{hash, {17, 16}, 2}, None(), None()}};
  if (r == 62 || (r >= 79 && r <= 81)) return {{{hash, {}, 0}, None(), None()}};
  if ((r >= 65 && r <= 77) || r == 83) return {{{hash, {5}, 1}, None(), None()}};
  if (r == 78) return {{{hash, {1, 21, 22}, 3}, None(), None()}};
  return {{{hash, {6}, 1}, None(), None()}};
}
struct TABLE {
  ROW_BUILDERS rows[STATS_NOTE_ROWS];
  constexpr TABLE() : rows() {
    for (int32_t r = 0; r < STATS_NOTE_ROWS; ++r) rows[r] = RowBuilders(r);
  }
};
constexpr TABLE kTable;

constexpr int32_t kScopeList[11] = {0, 1, 2, 3, 4, 5, 7, 8, 24, 19, 21};

uint32_t HashOf(const char* head, int32_t number, int32_t form) {
  char text[32] = {};
  int32_t n = 0;
  while (*head) text[n++] = *head++;
  char digits[12];
  int32_t count = 0;
  do {
    digits[count++] = static_cast<char>('0' + number % 10);
    number /= 10;
  } while (number > 0);
  while (count) text[n++] = digits[--count];
  text[n++] = '_';
  text[n++] = static_cast<char>('0' + form);
  return Util_HashNameConst(text);
}

const STATS_NOTE_TEXT_SERVICES& S() { return Stats_GetNoteTextServices(); }
void* V(STAT_NOTE_TEXT* t) { return t; }

void Empty(STAT_NOTE_TEXT* out) {
  if (S().set_empty) S().set_empty(V(out));
}
void Format(STAT_NOTE_TEXT* out, uint32_t hash) {
  if (S().set_format) S().set_format(V(out), hash);
}
void AddFloat(STAT_NOTE_TEXT* out, float v) {
  if (S().add_float) S().add_float(V(out), v);
}
void AddInteger(STAT_NOTE_TEXT* out, int32_t v) {
  if (S().add_integer) S().add_integer(V(out), v);
}
void AddText(STAT_NOTE_TEXT* out, STAT_NOTE_TEXT* argument) {
  if (S().add_text) S().add_text(V(out), V(argument));
  if (S().release) S().release(V(argument));
}

TEAMDATA* Side(int32_t away) {
  const SCHEDULE_SERVICES& s = RosterData_GetScheduleServices();
  const auto get = away ? s.get_away_game_team : s.get_home_game_team;
  return get ? get() : nullptr;
}
void TeamName(STAT_NOTE_TEXT* out, const TEAMDATA* team) {
  if (team && S().team_name) S().team_name(V(out), team);
  else Empty(out);
}
int32_t KindStat(int32_t kind, int32_t scope, bool team) {
  static_assert(STATS_NOTE_KINDS == 24, "the kind table's rows");
  if (scope < 24) return Stats_GetNoteKindStat(kind, scope);
  const STAT_NOTE_KIND* k = Stats_GetNoteKind(kind);
  return k ? (team ? k->team_stat : k->player_stat) : 0;
}
// Class 0 a count; the percentages of classes 1..3 with their tenths; the
// other real values as they are.
void FormattedValue(STAT_NOTE_TEXT* out, int32_t kind, int32_t stat, float v) {
  const int32_t cls = Stats_GetValueType(stat);
  if (cls == 0) {
    Format(out, kValueText);
    AddFloat(out, v);
  } else if (kind == 3 || kind == 5 || kind == 6) {
    Stats_WriteNotePercent(out, v);
  } else {
    Format(out, kRealText);
    AddFloat(out, v);
  }
}
void TeamValue(STAT_NOTE_TEXT* out, const STAT_NOTE& n, const TEAMDATA* team) {
  if (!team) return Empty(out);
  const int32_t s = KindStat(n.stat_kind, n.scope, true);
  FormattedValue(out, n.stat_kind, s, Stats_GetTeamValue(team, s, n.scope, 0));
}
// The note team's timeouts taken in the match (the rules' count, which the
// timeouts left are short of); -1 for a team that is neither side.
int32_t TimeoutsTaken(const TEAMDATA* team) {
  const int32_t side = team && team == Side(0) ? 0 : team && team == Side(1) ? 1 : -1;
  return side < 0 ? -1 : Rules_GetGameFlow()->timeouts_taken[side];
}
void FloatValue(STAT_NOTE_TEXT* out, float v) {
  Format(out, kValueText);
  AddFloat(out, v);
}

// Producer 6: the short name, or the long one when a team-mate with
// another number shares it; the default name when the short one is empty.
void PlayerName(STAT_NOTE_TEXT* out, const STAT_NOTE& n) {
  const PLAYERDATA* p = n.player;
  if (!p || !S().player_name) return Empty(out);
  const uint32_t key = S().short_name_key ? S().short_name_key(p) : 0;
  if (key == 0) return S().player_name(V(out), p, 0);
  int32_t form = 1;
  for (int32_t i = 0; n.team && i < n.team->player_count && i < 20; ++i) {
    const PLAYERDATA* other = n.team->players[i].get();
    if (other && other != p && S().short_name_key(other) == key &&
        RosterRecord_GetPlayerNumber(other) != RosterRecord_GetPlayerNumber(p))
      form = 2;
  }
  S().player_name(V(out), p, form);
}

// Producer 18: points, assists, steals, rebounds and blocks of 10 or more
// in the whole match, as a list.
void DoubleFigures(STAT_NOTE_TEXT* out, const STAT_NOTE& n) {
  if (!n.player) return Empty(out);
  constexpr int32_t kKinds[5] = {1, 12, 9, 7, 10};
  int32_t values[5];
  int32_t listed = 0;
  for (int32_t i = 0; i < 5; ++i) {
    values[i] = Stats_SaturateToInt(Stats_GetPlayerValue(n.player, Stats_GetNoteKindStat(kKinds[i], 0), 0, 0));
    if (values[i] >= 10) ++listed;
  }
  Format(out, kListText);
  int32_t written = 0;
  for (int32_t i = 0; i < 5; ++i) {
    STAT_NOTE_TEXT item = 0;
    Empty(&item);
    if (values[i] >= 10) {
      ++written;
      Format(&item, written < listed ? kListItemText : kLastItemText);
      AddInteger(&item, values[i]);
      STAT_NOTE_TEXT name = 0;
      Format(&name, Stats_GetNoteKindText(kKinds[i], 0, 1));
      AddText(&item, &name);
    }
    AddText(out, &item);
  }
}

}  // namespace note_texts_local

namespace NTL = note_texts_local;

const STAT_NOTE_BUILDER* Stats_GetNoteBuilder(int32_t row, int32_t builder) {
  if (static_cast<uint32_t>(row) >= static_cast<uint32_t>(STATS_NOTE_ROWS) ||
      static_cast<uint32_t>(builder) >= static_cast<uint32_t>(STATS_NOTE_BUILDERS))
    return nullptr;
  const STAT_NOTE_BUILDER& b = NTL::kTable.rows[row].b[builder];
  return b.text_hash ? &b : nullptr;
}

uint32_t Stats_GetNoteKindText(int32_t stat_kind, int32_t scope, int32_t form) {
  if (static_cast<uint32_t>(stat_kind) >= static_cast<uint32_t>(STATS_NOTE_KINDS) || form < 0 || form > 1) return 0;
  return NTL::HashOf("NOTEKIND", stat_kind, 1 + form + (scope >= 24 ? 2 : 0));
}

uint32_t Stats_GetNoteScopeText(int32_t scope, int32_t form) {
  if (form < 0 || form > 1) return 0;
  for (int32_t i = 0; i < 11; ++i)
    if (NTL::kScopeList[i] == scope) return NTL::HashOf("NOTESCOPE", i, 1 + form);
  return 0;
}

void Stats_ProduceNoteArgument(const STAT_NOTE* note, int32_t position, STAT_NOTE_TEXT* out) {
  using namespace note_texts_local;
  if (!note || !out) return;
  const STAT_NOTE& n = *note;
  switch (position) {
    case 1: return TeamName(out, n.team);
    case 2:
    case 3: return TeamName(out, Side(position - 2));
    case 4: return n.team ? TeamName(out, n.team == Side(0) ? Side(1) : Side(0)) : Empty(out);
    case 5:
      if (n.player && S().player_name) return S().player_name(V(out), n.player, 0);
      return Empty(out);
    case 6: return PlayerName(out, n);
    case 7:
    case 8: return Format(out, Stats_GetNoteKindText(n.stat_kind, n.scope, position - 7));
    case 9: return TeamValue(out, n, n.team);
    case 10:
    case 11: return TeamValue(out, n, Side(position - 10));
    case 12: {
      if (!n.player) return Empty(out);
      const int32_t s = KindStat(n.stat_kind, n.scope, false);
      return FormattedValue(out, n.stat_kind, s, Stats_GetPlayerValue(n.player, s, n.scope, 0));
    }
    case 13:
      if (!n.player) return Empty(out);
      return FloatValue(out, Stats_GetPlayerValue(n.player, n.scope < 24 ? 55 : 114, n.scope, 0));
    case 14:
    case 16: {
      const int32_t taken = TimeoutsTaken(n.team);
      if (taken < 0) return Empty(out);
      if (position == 16) return Stats_WriteOrdinalText(out, taken);
      Format(out, kValueText);
      return AddInteger(out, taken);
    }
    case 15:
      if (!n.player) return Empty(out);
      return FloatValue(out, Stats_GetPlayerValue(n.player, 17, n.scope, 0));
    case 17:
      if (!n.player) return Empty(out);
      return Stats_WriteOrdinalText(out, Stats_SaturateToInt(Stats_GetPlayerValue(n.player, 17, n.scope, 0)));
    case 18: return DoubleFigures(out, n);
    case 19:
    case 20: {
      const uint32_t hash = Stats_GetNoteScopeText(n.scope, position - 19);
      return hash ? Format(out, hash) : Empty(out);
    }
    case 21:
    case 22:
      if (!n.team) return Empty(out);
      Format(out, kTeamCountTexts[position - 21]);
      AddInteger(out, 0);
      return AddInteger(out, 0);
    default:
      // 0 writes nothing.
      return Empty(out);
  }
}

int32_t Stats_BuildNoteText(const STAT_NOTE* note, int32_t builder, STAT_NOTE_TEXT* out) {
  if (!out) return 0;
  const STAT_NOTE_BUILDER* b = note ? Stats_GetNoteBuilder(note->row, builder) : nullptr;
  if (!b) {
    NTL::Empty(out);
    return 0;
  }
  NTL::Format(out, b->text_hash);
  for (int32_t i = 0; i < b->count; ++i) {
    STAT_NOTE_TEXT argument = 0;
    Stats_ProduceNoteArgument(note, b->producers[i], &argument);
    NTL::AddText(out, &argument);
  }
  return 1;
}
