#include "presentation/replay/highlight_queue.h"

#include <cstring>

#include "presentation/packages/highlight_packages.h"
#include "presentation/packages/package_table.h"
#include "presentation/replay/director_events.h"
#include "engine/math/random.h"
#include "gameplay/players/order/match_teams.h"
#include "league/records/teams/team_data.h"

namespace highlight_queue_local {

const REPLAY_HIGHLIGHT_STORE* store = nullptr;
REPLAY_QUEUE_ITEM items[REPLAY_QUEUE_MAX] = {};
int32_t count = 0;

struct CURRENT_PACKAGE {
  int32_t row;
  const TEAMDATA* team;
  const PLAYERDATA* player;
  const PLAYERDATA* second;
};
CURRENT_PACKAGE current = {};

struct SUBJECT_ENTRY {
  int32_t valid, found;
  const TEAMDATA* team;
  const PLAYERDATA* player;
  const PLAYERDATA* second;
};
SUBJECT_ENTRY subjects[PACKAGE_ROW_COUNT] = {};

bool InQueue(int32_t i) { return i >= 0 && i < count; }

// A clip's place in the game: its period first, then its stamp.
bool Earlier(const REPLAY_CLIP* a, const REPLAY_CLIP* b) {
  if (!a || !b) return false;
  return a->period != b->period ? a->period < b->period : a->time < b->time;
}

int32_t Append(const REPLAY_CLIP* clip) {
  if (count >= REPLAY_QUEUE_MAX) return 0;
  REPLAY_QUEUE_ITEM& item = items[count++];
  item = {};
  item.clip = clip;
  item.kind = Replay_GetClipKind(clip);
  return 1;
}

// The clip's subjects for a criterion by the row's mode: its own player or
// team when the criterion names a kind, each named tag's player or team.
bool InvolvesSubjects(const REPLAY_CLIP* clip, const PACKAGE_CRITERION& c, int32_t mode, const TEAMDATA* team,
                      const PLAYERDATA* player, const PLAYERDATA* second) {
  const auto player_fits = [&](const PLAYERDATA* p) {
    return mode == PACKAGE_MODE_PAIR ? (p && (p == player || p == second)) : p == player;
  };
  const auto tag_of = [&](int32_t key) { return Replay_FindClipTag(clip, key); };
  switch (mode) {
    case PACKAGE_MODE_GAME: return true;
    case PACKAGE_MODE_PLAYER:
    case PACKAGE_MODE_PAIR:
      if (c.clip_kind && !player_fits(clip->player)) return false;
      if (c.tag_a && !player_fits(Replay_GetClipTagPlayer(clip, tag_of(c.tag_a)))) return false;
      if (c.tag_b && !player_fits(Replay_GetClipTagPlayer(clip, tag_of(c.tag_b)))) return false;
      return c.clip_kind || c.tag_a || c.tag_b ? true : player_fits(clip->player);
    case PACKAGE_MODE_TEAM:
      if (c.clip_kind && clip->team != team) return false;
      if (c.tag_a && Replay_GetClipTagTeam(clip, tag_of(c.tag_a)) != team) return false;
      if (c.tag_b && Replay_GetClipTagTeam(clip, tag_of(c.tag_b)) != team) return false;
      return c.clip_kind || c.tag_a || c.tag_b ? true : clip->team == team;
    default: return false;
  }
}

bool MatchesCriterion(const REPLAY_CLIP* clip, const PACKAGE_ROW& row, const PACKAGE_CRITERION& c,
                      const TEAMDATA* team, const PLAYERDATA* player, const PLAYERDATA* second) {
  if (!c.enabled) return false;
  if (c.recipe) return true;
  if (c.opening_chance > 0.0f || c.closing_chance > 0.0f) return false;
  if (!Replay_IsClipValid(clip) || !Presentation_IsClipInPeriodScope(clip, row.scope)) return false;
  if (c.clip_kind && Replay_GetClipKind(clip) != c.clip_kind) return false;
  if (c.tag_a && !Replay_ClipHasTag(clip, c.tag_a)) return false;
  if (c.tag_b && !Replay_ClipHasTag(clip, c.tag_b)) return false;
  return InvolvesSubjects(clip, c, row.mode, team, player, second);
}

bool MatchesRow(const REPLAY_CLIP* clip, const PACKAGE_ROW& row, const TEAMDATA* team, const PLAYERDATA* player,
                const PLAYERDATA* second) {
  for (const PACKAGE_CRITERION& c : row.criteria)
    if (MatchesCriterion(clip, row, c, team, player, second)) return true;
  return false;
}

bool SubjectsFit(int32_t mode, const TEAMDATA* team, const PLAYERDATA* player, const PLAYERDATA* second) {
  switch (mode) {
    case PACKAGE_MODE_GAME: return !team && !player && !second;
    case PACKAGE_MODE_PLAYER: return player && !second;
    case PACKAGE_MODE_PAIR: return player && second;
    case PACKAGE_MODE_TEAM: return team != nullptr;
    default: return false;
  }
}

// A clip's worth for the engine's picks: its importance less a tenth of a
// point for every second since its play.
float ClipValue(const REPLAY_CLIP* clip) { return clip->importance - (Replay_GetEventClock() - clip->time) * 0.1f; }

// The best unqueued valid clip that matches criterion c (c < 0: any of the
// row's), visited from the last clip to the first.
const REPLAY_CLIP* BestUnqueued(const PACKAGE_ROW& row, int32_t c, const TEAMDATA* team, const PLAYERDATA* player,
                                const PLAYERDATA* second) {
  const REPLAY_CLIP* best = nullptr;
  for (int32_t i = Replay_GetPlayClipCount() - 1; i >= 0; --i) {
    const REPLAY_CLIP* clip = Replay_GetPlayClip(i);
    if (!Replay_IsClipValid(clip) || Replay_IsClipQueued(clip)) continue;
    if (c >= 0 ? !MatchesCriterion(clip, row, row.criteria[c], team, player, second)
               : !MatchesRow(clip, row, team, player, second))
      continue;
    if (best && (ClipValue(best) > ClipValue(clip) || (ClipValue(best) == ClipValue(clip) && best->time > clip->time)))
      continue;
    best = clip;
  }
  return best;
}

// The declarative rows' collection: reservations, every criterion's
// minimum, then the best matching clips, in time order, with the opening
// and closing moments in their reserved slots.
int32_t CollectDeclarative(const PACKAGE_ROW& row, const TEAMDATA* team, const PLAYERDATA* player,
                           const PLAYERDATA* second, int32_t want) {
  int32_t n = want < REPLAY_QUEUE_MAX - 1 ? want : REPLAY_QUEUE_MAX - 1;
  bool opening = row.mode == PACKAGE_MODE_PLAYER, closing = false;
  for (const PACKAGE_CRITERION& c : row.criteria) {
    if (!c.enabled) continue;
    if (!opening && c.opening_chance > 0.0f && c.opening_chance > Presentation_PackageRandom()) opening = true;
    if (!closing && c.closing_chance > 0.0f && c.closing_chance > Presentation_PackageRandom()) closing = true;
  }
  n -= (opening ? 1 : 0) + (closing ? 1 : 0);
  for (int32_t c = 0; c < PACKAGE_CRITERIA; ++c) {
    const PACKAGE_CRITERION& crit = row.criteria[c];
    if (!crit.enabled || crit.recipe) continue;
    for (;;) {
      int32_t matched = 0;
      for (int32_t i = 0; i < count; ++i)
        if (MatchesCriterion(items[i].clip, row, crit, team, player, second)) ++matched;
      if (matched >= crit.minimum_count) break;
      const REPLAY_CLIP* clip = BestUnqueued(row, c, team, player, second);
      if (!clip || !Replay_QueueHighlightClip(clip)) break;
    }
  }
  const int32_t target = row.minimum_clips > n ? row.minimum_clips : n;
  while (count < target && count < REPLAY_QUEUE_MAX) {
    const REPLAY_CLIP* clip = BestUnqueued(row, -1, team, player, second);
    if (!clip || !Replay_QueueHighlightClip(clip)) break;
  }
  Replay_SortQueueByTime();
  if (opening) Presentation_QueueOpeningMoment(player);
  if (closing) Presentation_QueueClosingMoment(player);
  return count;
}

}  // namespace highlight_queue_local
namespace HQL = highlight_queue_local;

int32_t Replay_GetMomentClass(const REPLAY_MOMENT* moment) {
  return moment ? static_cast<int32_t>(moment->word & 0xfu) : 0;
}
int32_t Replay_GetMomentKindOf(const REPLAY_MOMENT* moment) {
  return moment ? static_cast<int32_t>((moment->word >> 4) & 0xffu) : 0;
}

void Replay_AttachHighlightStore(const REPLAY_HIGHLIGHT_STORE* store) {
  HQL::store = store;
  Replay_ClearHighlightQueue();
  HQL::current = {};
  Presentation_ResetWipeDescriptor();
}
const REPLAY_HIGHLIGHT_STORE* Replay_GetHighlightStore() { return HQL::store; }

int32_t Replay_GetPlayClipCount() { return HQL::store && HQL::store->clips ? HQL::store->clip_count : 0; }
const REPLAY_CLIP* Replay_GetPlayClip(int32_t i) {
  return i >= 0 && i < Replay_GetPlayClipCount() ? &HQL::store->clips[i] : nullptr;
}
int32_t Replay_GetPossessionCount() {
  return HQL::store && HQL::store->possessions ? HQL::store->possession_count : 0;
}
const REPLAY_CLIP* Replay_GetPossession(int32_t i) {
  return i >= 0 && i < Replay_GetPossessionCount() ? &HQL::store->possessions[i] : nullptr;
}
int32_t Replay_GetPhotoCount() { return HQL::store && HQL::store->photos ? HQL::store->photo_count : 0; }
const REPLAY_CLIP* Replay_GetPhotoClip(int32_t i) {
  return i >= 0 && i < Replay_GetPhotoCount() && i < 256 ? &HQL::store->photos[i] : nullptr;
}
const REPLAY_CLIP* Replay_GetNewestPlayClip() {
  if (HQL::store && HQL::store->capturing) return HQL::store->capturing;
  return Replay_GetPlayClip(Replay_GetPlayClipCount() - 1);
}
float Replay_GetStoreTimeMark() { return HQL::store ? HQL::store->time_mark : 0.0f; }
float Replay_GetDefaultClipEnd() { return HQL::store ? HQL::store->default_clip_end : 0.0f; }

int32_t Replay_IsClipShown(const REPLAY_CLIP* clip) {
  return Replay_IsClipValid(clip) && !(clip->flags & REPLAY_CLIP_HIDDEN) ? 1 : 0;
}
int32_t Replay_GetMomentCount(const REPLAY_CLIP* clip) {
  if (!clip) return 0;
  if (clip->moment_count < 0) return 0;
  return clip->moment_count > REPLAY_CLIP_MOMENT_MAX ? REPLAY_CLIP_MOMENT_MAX : clip->moment_count;
}
const REPLAY_MOMENT* Replay_GetMoment(const REPLAY_CLIP* clip, int32_t i) {
  return i >= 0 && i < Replay_GetMomentCount(clip) ? &clip->moments[i] : nullptr;
}
int32_t Replay_FindClipTag(const REPLAY_CLIP* clip, int32_t key) {
  if (!clip) return -1;
  const int32_t n = clip->tag_count < REPLAY_CLIP_TAG_MAX ? clip->tag_count : REPLAY_CLIP_TAG_MAX;
  for (int32_t i = 0; i < n; ++i)
    if (clip->tags[i].key == key) return i;
  return -1;
}
int32_t Replay_ClipHasTag(const REPLAY_CLIP* clip, int32_t key) { return Replay_FindClipTag(clip, key) >= 0 ? 1 : 0; }
const PLAYERDATA* Replay_GetClipTagPlayer(const REPLAY_CLIP* clip, int32_t i) {
  return clip && i >= 0 && i < REPLAY_CLIP_TAG_MAX ? clip->tags[i].player : nullptr;
}
const TEAMDATA* Replay_GetClipTagTeam(const REPLAY_CLIP* clip, int32_t i) {
  return clip && i >= 0 && i < REPLAY_CLIP_TAG_MAX ? clip->tags[i].team : nullptr;
}
const REPLAY_MOMENT* Replay_FindMomentOfPlayer(const REPLAY_CLIP* clip, int32_t cls, const PLAYERDATA* subject) {
  for (int32_t i = 0; i < Replay_GetMomentCount(clip); ++i)
    if (Replay_GetMomentClass(&clip->moments[i]) == cls && clip->moments[i].subject == subject)
      return &clip->moments[i];
  return nullptr;
}
const REPLAY_MOMENT* Replay_FindMomentOfTeam(const REPLAY_CLIP* clip, int32_t cls, const TEAMDATA* team) {
  for (int32_t i = 0; i < Replay_GetMomentCount(clip); ++i)
    if (Replay_GetMomentClass(&clip->moments[i]) == cls && (!team || clip->moments[i].team == team))
      return &clip->moments[i];
  return nullptr;
}

// ---- the queue ----

void Replay_ClearHighlightQueue() {
  std::memset(static_cast<void*>(HQL::items), 0, sizeof(HQL::items));
  HQL::count = 0;
}
int32_t Replay_GetQueueCount() { return HQL::count; }
void Replay_CopyPackageQueue(REPLAY_QUEUE_COPY* copy) {
  if (!copy) return;
  std::memcpy(static_cast<void*>(copy->items), HQL::items, sizeof(HQL::items));
  copy->count = HQL::count;
}
void Replay_RestorePackageQueue(const REPLAY_QUEUE_COPY* copy) {
  if (!copy) return;
  std::memcpy(static_cast<void*>(HQL::items), copy->items, sizeof(HQL::items));
  HQL::count = copy->count < 0 ? 0 : copy->count > REPLAY_QUEUE_MAX ? REPLAY_QUEUE_MAX : copy->count;
}
const REPLAY_QUEUE_ITEM* Replay_GetQueueItem(int32_t i) { return HQL::InQueue(i) ? &HQL::items[i] : nullptr; }

int32_t Replay_QueueHighlightClip(const REPLAY_CLIP* clip) { return HQL::Append(clip); }

int32_t Replay_QueueHighlightItem(const REPLAY_QUEUE_ITEM* item) {
  if (!item || HQL::count >= REPLAY_QUEUE_MAX) return 0;
  HQL::items[HQL::count++] = *item;
  return 1;
}

int32_t Replay_QueueHighlightClipWithRoles(const REPLAY_CLIP* clip, int32_t role_a, int32_t role_b,
                                           const PLAYERDATA* player, const PLAYERDATA* second, const TEAMDATA* team) {
  if (!HQL::Append(clip)) return 0;
  REPLAY_QUEUE_ITEM& item = HQL::items[HQL::count - 1];
  item.player = player, item.second_subject = second, item.team = team;
  item.role_a = role_a, item.role_b = role_b;
  return 1;
}

int32_t Replay_QueueHighlightClipFor(const REPLAY_CLIP* clip, const PLAYERDATA* player, const PLAYERDATA* second,
                                     const TEAMDATA* team, int32_t r) {
  int32_t role_a = 0, role_b = 0;
  if (const PACKAGE_ROW* row = Presentation_GetPackageRow(r)) {
    for (const PACKAGE_CRITERION& c : row->criteria) {
      if (c.enabled && c.tag_a && Replay_ClipHasTag(clip, c.tag_a)) {
        role_a = c.tag_a, role_b = c.tag_b;
        break;
      }
    }
  }
  return Replay_QueueHighlightClipWithRoles(clip, role_a, role_b, player, second, team);
}

void Replay_SetQueuePresentation(int32_t index, const REPLAY_MOMENT* moment) {
  if (!moment || !HQL::InQueue(index)) return;
  HQL::items[index].kind = 0;
  HQL::items[index].moment = *moment;
}
void Replay_SetQueuePlayer(int32_t i, const PLAYERDATA* p) {
  if (HQL::InQueue(i)) HQL::items[i].player = p;
}
void Replay_SetQueueSecondPlayer(int32_t i, const PLAYERDATA* p) {
  if (HQL::InQueue(i)) HQL::items[i].second_subject = p;
}
void Replay_SetQueueTeam(int32_t i, const TEAMDATA* t) {
  if (HQL::InQueue(i)) HQL::items[i].team = t;
}
void Replay_SetQueueKind(int32_t i, int32_t kind) {
  if (HQL::InQueue(i)) HQL::items[i].kind = kind;
}
void Replay_SwapQueueItems(int32_t a, int32_t b) {
  if (!HQL::InQueue(a) || !HQL::InQueue(b) || a == b) return;
  const REPLAY_QUEUE_ITEM t = HQL::items[a];
  HQL::items[a] = HQL::items[b];
  HQL::items[b] = t;
}
void Replay_MoveQueueItem(int32_t from, int32_t to) {
  if (!HQL::InQueue(to) || !HQL::InQueue(from)) return;
  for (; from > to; --from) Replay_SwapQueueItems(from, from - 1);
  for (; from < to; ++from) Replay_SwapQueueItems(from, from + 1);
}
int32_t Replay_IsClipQueued(const REPLAY_CLIP* clip) {
  for (int32_t i = 0; i < HQL::count; ++i)
    if (HQL::items[i].clip == clip) return 1;
  return 0;
}
const REPLAY_CLIP* Replay_GetQueueClip(int32_t i) { return HQL::InQueue(i) ? HQL::items[i].clip : nullptr; }
int32_t Replay_GetQueueKind(int32_t i) { return HQL::InQueue(i) ? HQL::items[i].kind : 0; }
int32_t Replay_GetQueueRoleA(int32_t i) { return HQL::InQueue(i) ? HQL::items[i].role_a : 0; }
int32_t Replay_GetQueueRoleB(int32_t i) { return HQL::InQueue(i) ? HQL::items[i].role_b : 0; }
int32_t Replay_GetQueueValue16(int32_t i) { return HQL::InQueue(i) ? HQL::items[i].moment.rating : -1; }
const PLAYERDATA* Replay_GetQueuePlayer(int32_t i) {
  if (!HQL::InQueue(i)) return nullptr;
  const REPLAY_QUEUE_ITEM& item = HQL::items[i];
  return item.player ? item.player : item.clip ? item.clip->player : nullptr;
}
const PLAYERDATA* Replay_GetQueueSecondPlayer(int32_t i) { return HQL::InQueue(i) ? HQL::items[i].second_subject : nullptr; }
const TEAMDATA* Replay_GetQueueTeam(int32_t i) {
  if (!HQL::InQueue(i)) return nullptr;
  const REPLAY_QUEUE_ITEM& item = HQL::items[i];
  return item.team ? item.team : item.clip ? item.clip->team : nullptr;
}
int32_t Replay_CopyQueueItem(int32_t i, REPLAY_QUEUE_ITEM* out) {
  if (!out || !HQL::InQueue(i)) return 0;
  *out = HQL::items[i];
  return 1;
}
const REPLAY_MOMENT* Replay_GetQueuePresentation(int32_t i) { return HQL::InQueue(i) ? &HQL::items[i].moment : nullptr; }
int32_t Replay_GetQueueEndRule(int32_t i) {
  const REPLAY_MOMENT* m = Replay_GetQueuePresentation(i);
  return m ? static_cast<int32_t>(m->word << 28) >> 28 : 0;
}
int32_t Replay_GetQueueEndValue(int32_t i) {
  const REPLAY_MOMENT* m = Replay_GetQueuePresentation(i);
  return m ? static_cast<int32_t>(m->word << 20) >> 24 : 0;
}

void Replay_SortQueueByTime() {
  for (int32_t i = 0; i < HQL::count; ++i)
    for (int32_t j = i + 1; j < HQL::count; ++j)
      if (HQL::Earlier(HQL::items[j].clip, HQL::items[i].clip)) Replay_SwapQueueItems(i, j);
}

// ---- the current package and the engine ----

int32_t Replay_GetHighlightMoment() { return HQL::current.row; }
int32_t Replay_GetMomentKind() {
  const PACKAGE_ROW* row = Presentation_GetPackageRow(HQL::current.row);
  return row ? row->mode : 0;
}
const TEAMDATA* Replay_GetMomentTeam() { return HQL::current.team; }
const PLAYERDATA* Replay_GetMomentPlayer() { return HQL::current.player; }
const PLAYERDATA* Replay_GetMomentSecondPlayer() { return HQL::current.second; }

int32_t Replay_EvaluateMoment(const TEAMDATA* team, const PLAYERDATA* player, const PLAYERDATA* second, int32_t r) {
  const PACKAGE_ROW* row = Presentation_GetPackageRow(r);
  if (!row || !HQL::SubjectsFit(row->mode, team, player, second)) return 0;
  for (const PACKAGE_CRITERION& c : row->criteria) {
    if (!c.enabled) continue;
    if (c.recipe) {
      if (!c.recipe(team, player, second, r, 0, 0)) return 0;
      continue;
    }
    int32_t matched = 0;
    for (int32_t i = 0; i < Replay_GetPlayClipCount(); ++i)
      if (HQL::MatchesCriterion(Replay_GetPlayClip(i), *row, c, team, player, second)) ++matched;
    if (matched < c.minimum_count) return 0;
  }
  int32_t matched = 0;
  for (int32_t i = 0; i < Replay_GetPlayClipCount(); ++i) {
    const REPLAY_CLIP* clip = Replay_GetPlayClip(i);
    if (Replay_IsClipValid(clip) && HQL::MatchesRow(clip, *row, team, player, second)) ++matched;
  }
  return matched >= row->minimum_clips ? matched : 0;
}

int32_t Replay_IsMomentAvailable(const TEAMDATA* team, const PLAYERDATA* player, const PLAYERDATA* second,
                                 int32_t row) {
  if (!Replay_GetPlayClipCount()) return 0;
  return Replay_EvaluateMoment(team, player, second, row) > 0 ? 1 : 0;
}

int32_t Replay_CollectMomentClips(const TEAMDATA* team, const PLAYERDATA* player, const PLAYERDATA* second,
                                  int32_t r, int32_t count, int32_t) {
  const PACKAGE_ROW* row = Presentation_GetPackageRow(r);
  if (!row) return HQL::count;
  if (row->criteria[0].recipe) {
    row->criteria[0].recipe(team, player, second, r, 1, count);
    return HQL::count;
  }
  if (!HQL::SubjectsFit(row->mode, team, player, second)) return HQL::count;
  return HQL::CollectDeclarative(*row, team, player, second, count);
}

int32_t Replay_StartReel(const TEAMDATA* team, const PLAYERDATA* player, const PLAYERDATA* second, int32_t row,
                         int32_t, int32_t count, int32_t flag) {
  if (!Replay_GetHighlightStore()) return 0;
  Replay_ClearHighlightQueue();
  HQL::current = {row, team, player, second};
  Replay_CollectMomentClips(team, player, second, row, count > REPLAY_QUEUE_MAX ? REPLAY_QUEUE_MAX : count, flag);
  Replay_SetPackageHooks(nullptr, nullptr, nullptr);
  if (team) Replay_SetReelFocusTeam(team);
  return HQL::count > 0 ? 1 : 0;
}

void Replay_PreparePackageReel(int32_t row, int32_t, int32_t count, int32_t flag) {
  HQL::current = {row, nullptr, nullptr, nullptr};
  if (HQL::count > 0 || !Replay_IsMomentAvailable(nullptr, nullptr, nullptr, row)) return;
  Replay_CollectMomentClips(nullptr, nullptr, nullptr, row, count, flag);
}

// ---- the subject cache ----

namespace highlight_queue_local {
struct SEARCH {
  int32_t row = 0;
  int32_t best = 0;
  SUBJECT_ENTRY winner{};
  void Try(const TEAMDATA* team, const PLAYERDATA* player, const PLAYERDATA* second) {
    const int32_t n = Replay_EvaluateMoment(team, player, second, row);
    if (n > best || (n > 0 && n == best && Util_RandomBool())) {
      best = n;
      winner.team = team, winner.player = player, winner.second = second;
    }
  }
};
int32_t PlayerCount(const TEAMDATA* t) { return t ? (t->player_count < 20 ? t->player_count : 20) : 0; }
SUBJECT_ENTRY* Entry(int32_t row) { return row >= 1 && row < PACKAGE_ROW_COUNT ? &subjects[row] : nullptr; }
SUBJECT_ENTRY* Filled(int32_t row) {
  SUBJECT_ENTRY* e = Entry(row);
  if (e && !e->valid) Replay_FindMomentSubjects(row);
  return e && e->found ? e : nullptr;
}
}  // namespace highlight_queue_local

int32_t Replay_FindMomentSubjects(int32_t r) {
  HQL::SUBJECT_ENTRY* e = HQL::Entry(r);
  const PACKAGE_ROW* row = Presentation_GetPackageRow(r);
  if (!e || !row) return 0;
  HQL::SEARCH search;
  search.row = r;
  const TEAMDATA* sides[2] = {Player_GetHomeGameTeam(), Player_GetAwayGameTeam()};
  switch (row->mode) {
    case PACKAGE_MODE_GAME: search.Try(nullptr, nullptr, nullptr); break;
    case PACKAGE_MODE_PLAYER:
      for (const TEAMDATA* t : sides)
        for (int32_t i = 0; i < HQL::PlayerCount(t); ++i)
          if (const PLAYERDATA* p = t->players[i].get()) search.Try(nullptr, p, nullptr);
      break;
    case PACKAGE_MODE_PAIR:
      for (const TEAMDATA* t : sides)
        for (int32_t i = 0; i < HQL::PlayerCount(t); ++i)
          for (int32_t j = 0; j < HQL::PlayerCount(t); ++j) {
            const PLAYERDATA* a = t->players[i].get();
            const PLAYERDATA* b = t->players[j].get();
            if (a && b && a != b) search.Try(nullptr, a, b);
          }
      break;
    case PACKAGE_MODE_TEAM:
      for (const TEAMDATA* t : sides)
        if (t) search.Try(t, nullptr, nullptr);
      break;
    default: break;
  }
  *e = search.winner;
  e->valid = 1;
  e->found = search.best > 0 ? 1 : 0;
  return e->found;
}

const TEAMDATA* Replay_GetMomentBestTeam(int32_t row) {
  const HQL::SUBJECT_ENTRY* e = HQL::Filled(row);
  return e ? e->team : nullptr;
}
const PLAYERDATA* Replay_GetMomentBestPlayer(int32_t row) {
  const HQL::SUBJECT_ENTRY* e = HQL::Filled(row);
  return e ? e->player : nullptr;
}
const PLAYERDATA* Replay_GetMomentBestSecondPlayer(int32_t row) {
  const HQL::SUBJECT_ENTRY* e = HQL::Filled(row);
  return e ? e->second : nullptr;
}
int32_t Replay_IsHighlightPackageAvailable(int32_t row) { return HQL::Filled(row) ? 1 : 0; }
void Replay_InvalidateMomentSubjects() { std::memset(static_cast<void*>(HQL::subjects), 0, sizeof HQL::subjects); }

float Replay_GetMomentScore(int32_t row, int32_t count) {
  const HQL::SUBJECT_ENTRY* e = HQL::Filled(row);
  if (!e) return -1.0f;
  REPLAY_QUEUE_COPY before;
  Replay_CopyPackageQueue(&before);
  Replay_ClearHighlightQueue();
  Replay_CollectMomentClips(e->team, e->player, e->second, row, count < REPLAY_QUEUE_MAX ? count : REPLAY_QUEUE_MAX,
                            0);
  float sum = 0.0f;
  int32_t n = 0;
  for (int32_t i = 0; i < HQL::count; ++i)
    if (const REPLAY_CLIP* c = HQL::items[i].clip) sum += c->importance, ++n;
  Replay_RestorePackageQueue(&before);
  return n > 0 ? sum / static_cast<float>(n) : -1.0f;
}

int32_t Replay_StartReelForMoment(int32_t row, int32_t count, int32_t repeat) {
  return Replay_StartReel(Replay_GetMomentBestTeam(row), Replay_GetMomentBestPlayer(row),
                          Replay_GetMomentBestSecondPlayer(row), row, 0, count, repeat);
}
