/*
 * Builds and times highlight reels. The selectors scan the recorded clips, weigh them against what
 * is already queued and add the best one to the shared replay queue, so the order in which they
 * are called shapes the reel. The point functions then turn a queued item, its moment and its
 * events into start and end times, and the wipe chooser picks the transition around the clips. The
 * begin and end calls bracket a reel to hide and restore the scorebug. Hooks and services are
 * shared by the whole file, may be unset and are tested before use.
 */
#include "presentation/packages/highlight_packages.h"

#include <climits>

#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/season/historic_matchups.h"
#include "league/game_mode/season/match_situation.h"
#include "league/game_mode/settings/game_settings.h"
#include "presentation/flow/break_services.h"
#include "presentation/events/event_queries.h"
#include "presentation/events/possession_events.h"
#include "presentation/flow/flow_tree.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/presentation_subjects.h"
#include "render/effects/screen_transition.h"
#include "render/view/view.h"
#include "presentation/overlay/pressbook/pressbook_capture.h"
#include "presentation/packages/package_recipes.h"
#include "presentation/packages/package_table.h"
#include "presentation/replay/director_action_replay.h"
#include "presentation/replay/director_events.h"

namespace highlight_packages_local {

constexpr int32_t kBetweenPeriodsState = 11;
constexpr int32_t kBreakshellState = 22, kHalftimeState = 8;
// The largest finite float: returned as the time of an event that will not come, and negated as
// the value of some wipes.
constexpr float kNever = 3.4028235e38f;
// The order is a priority: Presentation_QueueBestInvolvingClip stops at the first tag that names
// the player.
constexpr int32_t kInvolvementTags[] = {6, 25, 8, 13, 1, 24, 22};
// Here a later entry wins, since Presentation_QueueBestSupportClip goes through the whole list
// without stopping.
constexpr int32_t kSupportTags[] = {13, 1, 24, 22};
constexpr int32_t kRoleTags[] = {6, 7, 8, 25};
constexpr int32_t kOpeningKinds[] = {1, 2, 4, 8, 11, 21};
// Kind 1's byte for the historic matchups 5, 7, 10 and 13.
constexpr uint8_t kHistoricWipeBytes[4] = {0x01, 0x02, 0x03, 0x04};
// Runs parallel to kHistoricWipeBytes: matchup 7 is at index 1 and so gives byte 0x02. Change both
// arrays together.
constexpr int32_t kHistoricMatchups[4] = {5, 7, 10, 13};
constexpr uint32_t kDefaultWipe = 0xd9e9482du, kDefaultWipeParameter = 0x6d8ce5d8u;
constexpr uint32_t kTeamWipe = 0x53acafccu, kTeamElement = 0xf2754babu, kReelHiddenElement = 0x51c06f73u;

// The hooks and the three service sets start empty. Their setters store a copy of the struct, and
// a null argument empties the set again.
PACKAGE_REEL_HOOKS hooks = {};
PACKAGE_WIPE_SERVICES wipe_services = {};
PACKAGE_SCOREBUG_SERVICES scorebug_services = {};
PACKAGE_FRAME_SERVICES frame_services = {};
// One descriptor serves every wipe: a new choice overwrites the previous one, and Play passes its
// address to the reel.
HIGHLIGHT_WIPE_DESCRIPTOR descriptor = {};
const TEAMDATA* wipe_team = nullptr;
// Set only when Presentation_BeginPackageReel hides the scorebug, so that the end call does not
// show one that was hidden for another reason.
int32_t scorebug_hidden = 0;

float R() { return Presentation_PackageRandom(); }
// The draw is used as a fraction of the span: at 0.5, a range from 0.5 to 1.5 gives 1.0.
float Range(float a, float b) { return a + R() * (b - a); }
// Reads as 0 when there is no rules state.
int32_t Period() { return Rules_GetState() ? Rules_GetState()->period : 0; }
bool BetweenPeriods() { return GameType_GetCurrentStateId() == kBetweenPeriodsState; }
bool IsScoringKind(int32_t k) { return (k >= 7 && k <= 10) || k == 15; }

template <size_t N>
bool InList(const int32_t (&list)[N], int32_t v) {
  for (int32_t x : list)
    if (x == v) return true;
  return false;
}

// The default already-queued test: an item holds the clip with its kind.
bool QueuedWithKind(const REPLAY_CAPTURE* clip) {
  // Both the clip and its kind must match, so a clip queued under a different kind does not count
  // as queued here.
  for (int32_t i = 0; i < Replay_GetQueueCount(); ++i)
    if (Replay_GetQueueClip(i) == clip && Replay_GetQueueKind(i) == Replay_GetClipKind(clip)) return true;
  return false;
}
// The involvement, support, kind and tag selectors' test: an item holds it
// with any queued kind.
bool QueuedAsClip(const REPLAY_CAPTURE* clip) {
  // An item with kind 0 does not count, so a record queued without a kind does not block its clip.
  for (int32_t i = 0; i < Replay_GetQueueCount(); ++i)
    if (Replay_GetQueueClip(i) == clip && Replay_GetQueueKind(i) != 0) return true;
  return false;
}

const TEAMDATA* TeamOfPlayer(const PLAYERDATA* player) {
  // Players are matched by address against both sides' lists, and one on neither side gives null.
  if (!player) return nullptr;
  for (int32_t side = 0; side < 2; ++side) {
    const TEAMDATA* team = Presentation_GetSideTeam(side);
    for (const PLAYERDATA* p = Presentation_GetTeamFirstPlayer(team); p; p = Presentation_GetTeamNextPlayer(team, p))
      if (p == player) return team;
  }
  return nullptr;
}

bool Usable(const REPLAY_CAPTURE* clip, int32_t scope) {
  return Replay_IsClipValid(clip) && Presentation_IsClipInPeriodScope(clip, scope);
}

// Queues a possession record with the moment copy and its subjects.
void QueueMoment(const REPLAY_CAPTURE* possession, const REPLAY_MOMENT* moment, const PLAYERDATA* first,
                 const PLAYERDATA* second, const TEAMDATA* team) {
  // If the queue refuses the clip, the last index would belong to an older item, and the setters
  // below would overwrite that item's moment and subjects.
  if (!Replay_QueueHighlightClip(possession)) return;
  const int32_t last = Replay_GetQueueCount() - 1;
  Replay_SetQueuePresentation(last, moment);
  Replay_SetQueuePlayer(last, first);
  Replay_SetQueueSecondPlayer(last, second);
  Replay_SetQueueTeam(last, team);
}

// Takes one of the u untried options (kept in their order): a draw modulo
// u + 1, drawn again when it equals u.
int32_t TakeUntried(int32_t* untried, int32_t& u) {
  int32_t d = 0;
  do {
    // u must be above 0: at 0 the modulo is 1, each draw gives 0, which equals u, and the loop
    // would not end. With {2, 3, 4, 5} and u = 4, a draw of 9 gives 4 and is repeated; 12 gives 2,
    // takes the value 4 and leaves {2, 3, 5}.
    d = static_cast<int32_t>(Presentation_PackageDraw() % static_cast<uint32_t>(u + 1));
  } while (d == u);
  const int32_t taken = untried[d];
  for (int32_t i = d; i + 1 < u; ++i) untried[i] = untried[i + 1];
  --u;
  return taken;
}

// An event's time on the reel's clock (its stream's window), as the
// default end is.
float EventTime(const DIRECTOR_EVENT* node) { return node ? Replay_GetStampWindowTime(node->elapsed_time) : 0.0f; }

// The queue index of the item that holds the clip, -1 none.
int32_t ItemOfClip(const REPLAY_CAPTURE* clip) {
  // The first match wins when the same clip is queued more than once.
  for (int32_t i = 0; i < Replay_GetQueueCount(); ++i)
    if (Replay_GetQueueClip(i) == clip) return i;
  return -1;
}

// The item's moment in its possession record: by subject for classes 1
// and 2, by team for 3 to 5.
bool ItemMoment(const REPLAY_QUEUE_ITEM* item, REPLAY_MOMENT* out) {
  // Class 0 would fall into the team lookup, so both callers test for a class first.
  const int32_t cls = Replay_GetMomentClass(&item->moment);
  if (cls == 1 || cls == 2) return Replay_FindMomentOfPlayer(item->clip, cls, item->moment.subject, out) != 0;
  return Replay_FindMomentOfTeam(item->clip, cls, item->team, out) != 0;
}

// Replaces the whole descriptor, so nothing from an earlier choice is left in it; the third field
// is 1 for every wipe set here.
void SetWipe(uint32_t hash, uint32_t parameter, float value) {
  descriptor = {hash, parameter, 1.0f, value};
}
// Hands the descriptor to the reel as its next transition.
int32_t Play(const HIGHLIGHT_REEL* reel) {
  Replay_SetReelWipe(0, &descriptor, reel);
  return 0;
}

}  // namespace highlight_packages_local
namespace HPK = highlight_packages_local;

// Lower kinds weigh more: kind 1 gives 21 and kind 20 gives 2. A weight of 0, as for 9 and 10,
// bars the kind from Presentation_QueueBestMoment altogether.
int32_t Presentation_LinearMomentWeight(int32_t k) { return k == 9 || k == 10 ? 0 : 22 - k; }
int32_t Presentation_TableMomentWeight(int32_t k) {
  static constexpr int32_t kWeights[22] = {0, 9, 1, 1, 2, 0, 0, 5, 6, 7, 7, 4, 0, 0, 0, 0, 0, 0, 0, 3, 0, 8};
  // Kinds outside the table weigh 0, which excludes them just as a 0 inside it does. Kind 1 weighs
  // most with 9, then kind 21 with 8.
  return k >= 0 && k < 22 ? kWeights[k] : 0;
}

// The capture's score times a random factor, so two calls for one clip can differ; selectors
// therefore rate a candidate once and keep the number. For kind 7 a draw of 0.5 gives 4 * 0.5 + 6
// = 8, so a score of 2 rates 16.
float Presentation_RateHighlightClip(const REPLAY_CAPTURE* clip) {
  if (!clip) return 0.0f;
  float a = 0.0f, b = 0.0f;
  switch (Replay_GetClipKind(clip)) {
    case 7: a = 4.0f, b = 6.0f; break;
    case 8: a = 3.0f, b = 5.0f; break;
    case 9: a = 4.0f, b = 1.0f; break;
    case 10: a = 2.0f, b = 3.0f; break;
    case 15: a = 5.0f, b = 5.0f; break;
    case 18:
    case 19: a = 5.0f, b = 4.0f; break;
    // An unlisted kind rates 0. Selectors that start from a rating of 0 and ask for more can never
    // pick it; those that start from -1 can.
    default: return 0.0f;
  }
  return Replay_GetCaptureScore(clip) * (a * HPK::R() + b);
}

int32_t Presentation_IsClipInPeriodScope(const REPLAY_CAPTURE* clip, int32_t scope) {
  if (!clip) return 0;
  const int32_t P = HPK::Period(), p = Replay_GetCapturePeriod(clip);
  switch (scope) {
    case 0: return 1;
    // Between periods the period just before the counter is accepted as well. With the counter at
    // 3, scope 1 then takes periods 3 and 2, and scope 2 takes 2 and later plus 1. Any other scope
    // matches nothing.
    case 1: return p == P || (HPK::BetweenPeriods() && p == P - 1) ? 1 : 0;
    case 2: return p >= P - 1 || (HPK::BetweenPeriods() && p == P - 2) ? 1 : 0;
    default: return 0;
  }
}

int32_t Presentation_IsMomentApart(const REPLAY_MOMENT* moment) {
  if (!moment) return 0;
  for (int32_t i = 0; i < Replay_GetQueueCount(); ++i) {
    const REPLAY_MOMENT* q = Replay_GetQueuePresentation(i);
    const float d = q->start - moment->start;
    // Only the class is compared, not the kind or the subject. The limit is inclusive: starts at
    // 10 and 13 are still too close.
    if (Replay_GetMomentClass(q) == Replay_GetMomentClass(moment) && d <= 3.0f && d >= -3.0f) return 0;
  }
  return 1;
}

int32_t Presentation_IsMomentDistinct(const REPLAY_MOMENT* moment, int32_t strict) {
  if (!moment) return 0;
  // The checks below apply to class 1 only; the other classes are kept apart by
  // Presentation_IsMomentApart.
  if (Replay_GetMomentClass(moment) != 1) return 1;
  const auto& reads = Presentation_GetPackageRecipeReads();
  // A featured player is exempt from the strict cap. Without the read nobody is featured and the
  // cap holds for everyone.
  const bool featured = reads.Overlay_IsFeaturedPlayer && reads.Overlay_IsFeaturedPlayer(moment->subject);
  int32_t same_actor = 0;
  for (int32_t i = 0; i < Replay_GetQueueCount(); ++i) {
    const REPLAY_MOMENT* q = Replay_GetQueuePresentation(i);
    if (Replay_GetMomentClass(q) != 1) continue;
    const float d = q->start - moment->start;
    const bool near = d <= 4.0f && d >= -4.0f;
    // The same actor with the same reference is a repeat however far apart the two are, once the
    // queued one starts after 60.
    if (q->actor == moment->actor && q->reference == moment->reference && q->start > 60.0f) return 0;
    if (q->actor == moment->actor && near) return 0;
    // Two moments of kind 13 this close are refused even when their actors differ.
    if (Replay_GetMomentKindOf(q) == 13 && Replay_GetMomentKindOf(moment) == 13 && near) return 0;
    // The count goes up only in strict mode: four queued moments of one actor still let another
    // in, and the fifth one found refuses it.
    if (strict && !featured && q->actor == moment->actor && ++same_actor >= 5) return 0;
  }
  return 1;
}

// ---- selectors over moments ----

int32_t Presentation_QueueBestMoment(int32_t scope, const PLAYERDATA* player, const TEAMDATA* team,
                                     PACKAGE_MOMENT_WEIGHTS weights, int32_t strict) {
  int32_t queued_of_kind[256] = {};
  // Counts the queued moments by kind, so that the choice below can favour kinds the reel does not
  // have yet.
  for (int32_t i = 0; i < Replay_GetQueueCount(); ++i)
    if (Replay_GetQueueEndRule(i) == 1) ++queued_of_kind[static_cast<uint8_t>(Replay_GetQueueEndValue(i))];
  const REPLAY_CAPTURE* best_clip = nullptr;
  // The winner is copied because the record read in the loop is gone after each pass; best points
  // at this copy and doubles as the test for having found anything.
  REPLAY_MOMENT best_copy{};
  const REPLAY_MOMENT* best = nullptr;
  // V is the queued count of the best moment's kind and W its weight. The first candidate is taken
  // whatever they are.
  int32_t V = INT_MAX, W = 0;
  for (int32_t i = 0; i < Replay_GetAmbientClipCount(); ++i) {
    const REPLAY_CAPTURE* rec = Replay_GetAmbientClip(i);
    if (!Replay_IsClipShown(rec) || !Presentation_IsClipInPeriodScope(rec, scope)) continue;
    for (int32_t m = 0; m < Replay_GetMomentCount(rec); ++m) {
      REPLAY_MOMENT cm;
      if (!Replay_GetMoment(rec, m, &cm)) continue;
      const REPLAY_MOMENT* c = &cm;
      if (Replay_GetMomentClass(c) != 1 || c->rating == 0) continue;
      if (player && c->subject != player) continue;
      if (!Presentation_IsMomentDistinct(c, strict)) continue;
      if (team && c->team != team) continue;
      const int32_t kind = Replay_GetMomentKindOf(c);
      // The weight bars kinds at 0 and otherwise only settles equal ratings. Without a weight
      // function it stays 0, so nothing is queued.
      const int32_t w = weights ? weights(kind) : 0;
      if (w == 0) continue;
      int32_t v = queued_of_kind[kind];
      if (kind == 1) {
        // Kind 1 is held back: at most two in the queue, and none for scope 2 after period 2.
        // Doubling its count makes one queued moment of it rank like two of another kind.
        if ((scope == 2 && HPK::Period() > 2) || v >= 2) continue;
        v *= 2;
      }
      bool take = false;
      if (!best) {
        take = true;
      } else if (v < V) {
        // A kind queued less often wins even with a lower rating, provided it reaches 35 and the
        // best is not a kind 1 moment of 75 or more. With counts 0 against 1, a rating of 40 beats
        // one of 70 of another kind.
        take = c->rating >= 35 && !(Replay_GetMomentKindOf(best) == 1 && best->rating >= 75);
      } else if (v > V) {
        // A kind queued more often needs at least 75 and a better rating to win, and kind 1 cannot
        // win this way.
        take = c->rating >= 75 && kind != 1 && c->rating > best->rating;
      } else if (c->rating != best->rating) {
        take = c->rating > best->rating;
      } else {
        // Equal count and rating: the higher weight wins, and equal weights are settled by an even
        // draw.
        take = w > W || (w == W && HPK::R() < 0.5f);
      }
      // A moment shorter than half a second cannot become the best, even as the first candidate.
      if (!take || c->end - c->start < 0.5f) continue;
      best_copy = *c, best = &best_copy, best_clip = rec, V = v, W = w;
    }
  }
  if (!best) return 0;
  // The queue takes the whole possession record; the moment copy tells which part of it is meant.
  HPK::QueueMoment(best_clip, best, best->subject, best->second_subject, nullptr);
  return 1;
}

int32_t Presentation_QueueBestMomentOfKind(int32_t scope, const PLAYERDATA* player, const TEAMDATA* team,
                                           int32_t moment_kind, int32_t strict) {
  const REPLAY_CAPTURE* best_clip = nullptr;
  REPLAY_MOMENT best_copy{};
  const REPLAY_MOMENT* best = nullptr;
  for (int32_t i = 0; i < Replay_GetAmbientClipCount(); ++i) {
    const REPLAY_CAPTURE* rec = Replay_GetAmbientClip(i);
    if (!Replay_IsClipShown(rec) || !Presentation_IsClipInPeriodScope(rec, scope)) continue;
    for (int32_t m = 0; m < Replay_GetMomentCount(rec); ++m) {
      REPLAY_MOMENT cm;
      if (!Replay_GetMoment(rec, m, &cm)) continue;
      const REPLAY_MOMENT* c = &cm;
      if (Replay_GetMomentClass(c) != 1 || Replay_GetMomentKindOf(c) != moment_kind) continue;
      if ((player && c->subject != player) || (team && c->team != team)) continue;
      if (!Presentation_IsMomentDistinct(c, strict) || c->end - c->start < 0.5f) continue;
      // Rating alone decides here, without regard to how many of the kind are queued. An equal
      // rating replaces the best on about half the draws.
      if (best && (c->rating < best->rating || (c->rating == best->rating && HPK::R() >= 0.5f))) continue;
      best_copy = *c, best = &best_copy, best_clip = rec;
    }
  }
  if (!best) return 0;
  HPK::QueueMoment(best_clip, best, best->subject, best->second_subject, nullptr);
  return 1;
}

int32_t Presentation_QueueBestMomentOfClass(int32_t scope, int32_t cls, const TEAMDATA* team) {
  // Class 1 has selectors of its own, with the checks for repeats that it needs.
  if (cls < 2) return 0;
  const REPLAY_CAPTURE* best_clip = nullptr;
  REPLAY_MOMENT best_copy{};
  const REPLAY_MOMENT* best = nullptr;
  float best_f = 0.0f;
  int32_t ties = 1;
  for (int32_t i = 0; i < Replay_GetAmbientClipCount(); ++i) {
    const REPLAY_CAPTURE* rec = Replay_GetAmbientClip(i);
    if (!Replay_IsClipShown(rec) || !Presentation_IsClipInPeriodScope(rec, scope)) continue;
    for (int32_t m = 0; m < Replay_GetMomentCount(rec); ++m) {
      REPLAY_MOMENT cm;
      if (!Replay_GetMoment(rec, m, &cm)) continue;
      const REPLAY_MOMENT* c = &cm;
      if (Replay_GetMomentClass(c) != cls || !Presentation_IsMomentApart(c)) continue;
      if (team && c->team != team) continue;
      // f is 1 when the class is new to the reel and 0 when it is already queued. For class 3 only
      // an item of the same team counts, so each team can have its own.
      float f = 1.0f;
      for (int32_t q = 0; q < Replay_GetQueueCount(); ++q) {
        if (Replay_GetQueueEndRule(q) != cls) continue;
        if (cls != 3 || Replay_GetQueueItem(q)->team == c->team) f = 0.0f;
      }
      // Outside class 3 a moment without a team ranks like a repeat.
      if (cls != 3 && !c->team) f = 0.0f;
      bool take = false;
      if (!best || c->rating > best->rating) {
        take = true, ties = 1;
      } else if (c->rating == best->rating) {
        if (f == best_f) {
          ++ties;
          // Gives tied moments an equal chance without storing them: the second replaces the best
          // on one draw in two, the third on one in three.
          take = Presentation_PackageDraw() % static_cast<uint32_t>(ties) == 0;
        } else if (f > best_f) {
          // f matters only between equal ratings, and a better one starts the count of ties anew.
          take = true, ties = 1;
        }
      }
      if (take) best_copy = *c, best = &best_copy, best_clip = rec, best_f = f;
    }
  }
  if (!best) return 0;
  HPK::QueueMoment(best_clip, best, best->subject, nullptr, best->team);
  return 1;
}

int32_t Presentation_QueueRandomClassMoment(int32_t scope, const TEAMDATA* team) {
  // Tries the four classes in random order, each once, until one queues something; 0 means that
  // none had a moment that fits.
  int32_t untried[4] = {2, 3, 4, 5}, u = 4;
  while (u > 0)
    if (Presentation_QueueBestMomentOfClass(scope, HPK::TakeUntried(untried, u), team)) return 1;
  return 0;
}

int32_t Presentation_QueueRandomRoleClip(int32_t scope, const PLAYERDATA* player) {
  // The same draw without repeats over the role tags; the list is copied because TakeUntried
  // shortens it in place.
  int32_t untried[4] = {HPK::kRoleTags[0], HPK::kRoleTags[1], HPK::kRoleTags[2], HPK::kRoleTags[3]}, u = 4;
  while (u > 0)
    if (Presentation_QueueBestClipWithTag(scope, player, HPK::TakeUntried(untried, u))) return 1;
  return 0;
}

// ---- selectors over play clips ----

int32_t Presentation_QueueFirstClipOfKind(int32_t scope, int32_t kind) {
  const REPLAY_CAPTURE* best = nullptr;
  // Starting below 0 lets kinds that rate 0 be chosen. As only a higher rating replaces the best,
  // the first such clip in the list then stays.
  float rating = -1.0f;
  for (int32_t i = 0; i < Replay_GetPlayClipCount(); ++i) {
    const REPLAY_CAPTURE* clip = Replay_GetPlayClip(i);
    if (!Replay_IsClipShown(clip) || !HPK::Usable(clip, scope) || Replay_GetClipKind(clip) != kind) continue;
    if (HPK::QueuedWithKind(clip)) continue;
    const float r = Presentation_RateHighlightClip(clip);
    if (r > rating) rating = r, best = clip;
  }
  return best ? Replay_QueueHighlightClip(best) : 0;
}

int32_t Presentation_QueueBestBigPlay(int32_t scope, const TEAMDATA* team) {
  const REPLAY_CAPTURE* best = nullptr;
  float rating = -1.0f;
  for (int32_t i = 0; i < Replay_GetPlayClipCount(); ++i) {
    const REPLAY_CAPTURE* clip = Replay_GetPlayClip(i);
    if (!Replay_IsClipShown(clip) || !HPK::Usable(clip, scope) || HPK::QueuedWithKind(clip)) continue;
    if (team && Replay_GetCaptureTeam(clip) != team) continue;
    const int32_t k = Replay_GetClipKind(clip);
    // A tag is enough whatever the kind, so a tagged clip of a kind that rates 0 can still be
    // queued when nothing better turns up. Kinds 9 and 15 need one of the tags.
    const bool big = Replay_ClipHasTag(clip, 1) || Replay_ClipHasTag(clip, 13) || Replay_ClipHasTag(clip, 22) ||
                     k == 18 || k == 7 || k == 8 || k == 10;
    if (!big) continue;
    const float r = Presentation_RateHighlightClip(clip);
    if (r > rating) rating = r, best = clip;
  }
  return best ? Replay_QueueHighlightClip(best) : 0;
}

int32_t Presentation_QueueBestInvolvingClip(int32_t scope, const PLAYERDATA* player) {
  const REPLAY_CAPTURE* best = nullptr;
  int32_t best_tag = 0;
  // Starting at 0 leaves out clips of the kinds that rate 0, even when the player is in them.
  float rating = 0.0f;
  for (int32_t i = 0; i < Replay_GetPlayClipCount(); ++i) {
    const REPLAY_CAPTURE* clip = Replay_GetPlayClip(i);
    if (!Replay_IsClipShown(clip) || !HPK::Usable(clip, scope) || HPK::QueuedAsClip(clip)) continue;
    int32_t tag = -1;
    if (player && Replay_GetClipPlayer(clip) == player) {
      // Tag 0 marks the clip's own player, which the end of the function uses to queue the clip
      // without roles.
      tag = 0;
    } else {
      for (int32_t key : HPK::kInvolvementTags) {
        const int32_t t = Replay_FindClipTag(clip, key);
        if (t < 0 || Replay_GetClipTagPlayer(clip, t) != player || !player) continue;
        // Tag 6 counts only on clips of kinds 7 and 8; on others the search goes on to the next
        // tag.
        if (key == 6 && Replay_GetClipKind(clip) != 7 && Replay_GetClipKind(clip) != 8) continue;
        tag = key;
        break;
      }
    }
    if (tag < 0) continue;
    const float r = Presentation_RateHighlightClip(clip);
    if (r > rating) rating = r, best = clip, best_tag = tag;
  }
  if (!best) return 0;
  // The tag that tied the player to the clip goes along, so that the item is about him and not
  // about the clip's own player.
  if (best_tag) return Replay_QueueHighlightClipWithRoles(best, best_tag, 0, nullptr, player, nullptr);
  return Replay_QueueHighlightClip(best);
}

int32_t Presentation_QueueBestSupportClip(int32_t scope, const PLAYERDATA* player) {
  const REPLAY_CAPTURE* best = nullptr;
  int32_t best_tag = 0;
  float rating = 0.0f;
  for (int32_t i = 0; i < Replay_GetPlayClipCount(); ++i) {
    const REPLAY_CAPTURE* clip = Replay_GetPlayClip(i);
    if (!HPK::Usable(clip, scope) || HPK::QueuedAsClip(clip) || !player) continue;
    int32_t tag = -1;
    const int32_t k = Replay_GetClipKind(clip);
    if (Replay_GetClipPlayer(clip) == player) {
      // The player's own clips of kinds 18 and 19 are left out, and since this branch is taken
      // their tags are not searched either.
      if (k != 18 && k != 19) tag = 0;
    } else {
      for (int32_t key : HPK::kSupportTags) {
        const int32_t t = Replay_FindClipTag(clip, key);
        // No break here, so the last matching entry decides: a clip naming the player under both
        // 13 and 22 is queued with 22.
        if (t >= 0 && Replay_GetClipTagPlayer(clip, t) == player) tag = key;
      }
    }
    if (tag < 0) continue;
    const float r = Presentation_RateHighlightClip(clip);
    if (r > rating) rating = r, best = clip, best_tag = tag;
  }
  if (!best) return 0;
  if (best_tag) return Replay_QueueHighlightClipWithRoles(best, best_tag, 0, nullptr, player, nullptr);
  return Replay_QueueHighlightClip(best);
}

int32_t Presentation_QueueBestPlayerClipOfKind(int32_t scope, const PLAYERDATA* player, int32_t kind) {
  const REPLAY_CAPTURE* best = nullptr;
  float rating = 0.0f;
  for (int32_t i = 0; i < Replay_GetPlayClipCount(); ++i) {
    const REPLAY_CAPTURE* clip = Replay_GetPlayClip(i);
    if (!HPK::Usable(clip, scope) || HPK::QueuedAsClip(clip)) continue;
    if (!player || Replay_GetClipPlayer(clip) != player || Replay_GetClipKind(clip) != kind) continue;
    const float r = Presentation_RateHighlightClip(clip);
    // The first match is taken even at a rating of 0, and on equal ratings the later clip wins.
    if (!best || r >= rating) rating = r, best = clip;
  }
  return best ? Replay_QueueHighlightClip(best) : 0;
}

int32_t Presentation_QueueBestClipWithTag(int32_t scope, const PLAYERDATA* player, int32_t tag_key) {
  if (!tag_key || !player) return 0;
  const REPLAY_CAPTURE* best = nullptr;
  float rating = 0.0f;
  for (int32_t i = 0; i < Replay_GetPlayClipCount(); ++i) {
    const REPLAY_CAPTURE* clip = Replay_GetPlayClip(i);
    // Clips whose main player is the one asked for are skipped: this selector wants him in the
    // tagged role of someone else's play.
    if (!HPK::Usable(clip, scope) || HPK::QueuedAsClip(clip) || Replay_GetClipPlayer(clip) == player) continue;
    const int32_t t = Replay_FindClipTag(clip, tag_key);
    if (t < 0 || Replay_GetClipTagPlayer(clip, t) != player) continue;
    const float r = Presentation_RateHighlightClip(clip);
    if (r > rating) rating = r, best = clip;
  }
  return best ? Replay_QueueHighlightClipWithRoles(best, tag_key, 0, nullptr, player, nullptr) : 0;
}

int32_t Presentation_QueueBestTeamClipInWindow(const TEAMDATA* team, float start, float end) {
  const REPLAY_CAPTURE* best = nullptr;
  float rating = 0.0f;
  for (int32_t i = 0; i < Replay_GetPlayClipCount(); ++i) {
    const REPLAY_CAPTURE* clip = Replay_GetPlayClip(i);
    if (!Replay_IsClipValid(clip) || Replay_GetCaptureTeam(clip) != team || !HPK::IsScoringKind(Replay_GetClipKind(clip))) continue;
    // Both ends of the window are inclusive. No period scope applies, as the window already limits
    // the time.
    if (Replay_GetClipTime(clip) < start || Replay_GetClipTime(clip) > end || HPK::QueuedWithKind(clip)) continue;
    const float r = Presentation_RateHighlightClip(clip);
    if (r > rating) rating = r, best = clip;
  }
  return best ? Replay_QueueHighlightClip(best) : 0;
}

int32_t Presentation_QueueBestPlayerScoringClip(const PLAYERDATA* player) {
  const REPLAY_CAPTURE* best = nullptr;
  float rating = 0.0f;
  for (int32_t i = 0; i < Replay_GetPlayClipCount(); ++i) {
    const REPLAY_CAPTURE* clip = Replay_GetPlayClip(i);
    if (!Replay_IsClipShown(clip) || !player || Replay_GetClipPlayer(clip) != player) continue;
    // Searches the whole game, without a period scope, and only kinds 7 to 10 and 15 pass.
    if (!HPK::IsScoringKind(Replay_GetClipKind(clip)) || HPK::QueuedWithKind(clip)) continue;
    const float r = Presentation_RateHighlightClip(clip);
    if (r > rating) rating = r, best = clip;
  }
  return best ? Replay_QueueHighlightClip(best) : 0;
}

int32_t Presentation_QueueBestPhoto(const void* subject) {
  const REPLAY_CAPTURE* best = nullptr;
  const PHOTO_RECORD* best_page = nullptr;
  for (int32_t i = 0; i < Replay_GetPhotoCount(); ++i) {
    // The cast gives null for a clip of another type, which is then skipped like a photo without a
    // page.
    const auto* photo = dynamic_cast<const REPLAY_CAPTURE_PRESSBOOK_PHOTO*>(Replay_GetPhotoClip(i));
    const PHOTO_RECORD* page = photo ? photo->page : nullptr;
    if (!page || (subject && page->player_a.get() != subject)) continue;
    bool queued = false;
    for (int32_t q = 0; q < Replay_GetQueueCount(); ++q) {
      const auto* c = dynamic_cast<const REPLAY_CAPTURE_PRESSBOOK_PHOTO*>(Replay_GetQueueClip(q));
      // Pages are compared, not clips, so a page that is queued through another clip object is
      // still found.
      if (c && c->page == page) queued = true;
    }
    if (queued) continue;
    // A page carries no must-show mark, so the best score decides.
    if (!best || page->score >= best_page->score) best = photo, best_page = page;
  }
  return best ? Replay_QueueHighlightClip(best) : 0;
}

int32_t Presentation_QueueOpeningMoment(const PLAYERDATA* player) {
  const REPLAY_CAPTURE* best_clip = nullptr;
  REPLAY_MOMENT best_copy{};
  const REPLAY_MOMENT* best = nullptr;
  uint32_t ties = 1;
  for (int32_t i = 0; i < Replay_GetAmbientClipCount(); ++i) {
    const REPLAY_CAPTURE* rec = Replay_GetAmbientClip(i);
    if (!Replay_IsClipValid(rec)) continue;
    for (int32_t m = 0; m < Replay_GetMomentCount(rec); ++m) {
      REPLAY_MOMENT cm;
      if (!Replay_GetMoment(rec, m, &cm)) continue;
      const REPLAY_MOMENT* c = &cm;
      if (Replay_GetMomentClass(c) != 1 || c->subject != player) continue;
      if (!HPK::InList(HPK::kOpeningKinds, Replay_GetMomentKindOf(c))) continue;
      if (!best || c->rating > best->rating) {
        best_copy = *c, best = &best_copy, best_clip = rec, ties = 1;
      } else if (c->rating == best->rating && Presentation_PackageDraw() % ++ties == 0) {
        best_copy = *c, best = &best_copy, best_clip = rec;
      }
    }
  }
  if (!best) return 0;
  const int32_t before = Replay_GetQueueCount();
  HPK::QueueMoment(best_clip, best, player, nullptr, HPK::TeamOfPlayer(player));
  // The count grows only if the queue took the record. Without this test a refusal would move an
  // unrelated last item to the front. The swap puts the former first item at the end.
  if (Replay_GetQueueCount() > before) Replay_SwapQueueItems(Replay_GetQueueCount() - 1, 0);
  return 1;
}

int32_t Presentation_QueueClosingMoment(const PLAYERDATA* player) {
  const int32_t n = Replay_GetQueueCount();
  // Works only on what is queued: it picks the best item for the last place and adds none, so it
  // must run after the other selectors.
  if (n <= 0) return 0;
  REPLAY_MOMENT best_copy{};
  const REPLAY_MOMENT* best = nullptr;
  int32_t best_item = -1;
  uint32_t ties = 1;
  for (int32_t i = 0; i < n; ++i) {
    const int32_t kind = Replay_GetQueueKind(i), tag = Replay_GetQueueRoleA(i);
    // Items without a kind, of kind 23 or queued under roles 6, 7 or 25 cannot close the reel.
    if (kind == 0 || kind == 23 || tag == 6 || tag == 7 || tag == 25) continue;
    const REPLAY_CAPTURE* clip = Replay_GetQueueClip(i);
    for (int32_t m = 0; m < Replay_GetMomentCount(clip); ++m) {
      REPLAY_MOMENT cm;
      if (!Replay_GetMoment(clip, m, &cm)) continue;
      const REPLAY_MOMENT* c = &cm;
      // With no player given, moments of other classes count as well.
      if (player && (Replay_GetMomentClass(c) != 1 || c->subject != player)) continue;
      if (!(c->start > 0.0f && c->end > 0.0f && c->end - c->start >= 1.0f)) continue;
      if (!best || c->rating > best->rating) {
        best_copy = *c, best = &best_copy, best_item = i, ties = 1;
      } else if (c->rating == best->rating && Presentation_PackageDraw() % ++ties == 0) {
        best_copy = *c, best = &best_copy, best_item = i;
      }
    }
  }
  // Must be read before the swap: the last place keeps its kind whichever item moves into it.
  const int32_t last_kind = Replay_GetQueueKind(n - 1);
  if (best_item >= 0) Replay_SwapQueueItems(n - 1, best_item);
  if (!best) return 0;
  const REPLAY_MOMENT copy = *best;  // the swap moved the clip, not the record
  Replay_SetQueuePresentation(n - 1, &copy);
  Replay_SetQueuePlayer(n - 1, copy.subject);
  Replay_SetQueueKind(n - 1, last_kind);
  return 1;
}

// ---- in and out points ----

void Presentation_SetPackageReelHooks(const PACKAGE_REEL_HOOKS* h) { HPK::hooks = h ? *h : PACKAGE_REEL_HOOKS{}; }
const PACKAGE_REEL_HOOKS& Presentation_GetPackageReelHooks() { return HPK::hooks; }

float Presentation_GetClipInPoint(const REPLAY_CAPTURE* clip) {
  float out = 0.0f;
  // The hook comes first and, when it accepts the clip, its time replaces the whole calculation,
  // random draws included.
  if (HPK::hooks.Presentation_GetReteaseInPoint &&
      HPK::hooks.Presentation_GetReteaseInPoint(clip, HPK::ItemOfClip(clip), &out))
    return out;
  const DIRECTOR_EVENT* e = Replay_GetClipEvent(clip);
  if (!e) return Replay_GetDefaultClipEnd();
  const float t = HPK::EventTime(e);
  const int32_t k = Replay_GetClipKind(clip);
  if (k >= 4 && k <= 6) return t - HPK::Range(0.5f, 1.5f);
  if (HPK::IsScoringKind(k)) {
    // With tag 6 the clip opens before the pass that led to the score, however long ago that pass
    // was.
    if (Replay_ClipHasTag(clip, 6))
      if (const DIRECTOR_EVENT* pass = Replay_FindOlderEvent(e, DIRECTOR_EVENT_PASS))
        return HPK::EventTime(pass) - HPK::Range(0.5f, 1.5f);
    if (const DIRECTOR_EVENT* steal = Replay_FindOlderEvent(e, DIRECTOR_EVENT_STEAL))
      if (t - HPK::EventTime(steal) < 5.0f) return HPK::EventTime(steal) - HPK::Range(0.5f, 1.5f);
    if (const DIRECTOR_EVENT* reb = Replay_FindOlderEvent(e, DIRECTOR_EVENT_REBOUND))
      if (Presentation_GetReboundPlayer(reb) == Replay_GetClipPlayer(clip) && t - HPK::EventTime(reb) < 4.0f)
        return HPK::EventTime(reb) - HPK::Range(1.0f, 2.0f);
    const DIRECTOR_EVENT* earliest = nullptr;
    const int32_t possession = Replay_GetPossessionOfEvent(e);
    for (const DIRECTOR_EVENT* n = Replay_GetOlderEvent(e); n; n = Replay_GetOlderEvent(n)) {
      // Walks back through the unbroken run of events by the same player in this possession, so
      // the clip opens where his play began. The first event of anyone else, of another possession
      // or 5 seconds back ends the walk.
      if (Replay_GetPossessionOfEvent(n) != possession || t - HPK::EventTime(n) >= 5.0f) break;
      if (!Replay_GetClipPlayer(clip) || Presentation_GetEventSubject(n) != Replay_GetClipPlayer(clip)) break;
      earliest = n;
    }
    if (earliest) return HPK::EventTime(earliest) - HPK::Range(0.0f, 1.0f);
    return t - HPK::Range(0.5f, 2.0f);
  }
  if (k == 12 || k == 13 || (k >= 16 && k <= 21)) return t - HPK::Range(2.5f, 3.5f);
  if (k == 22) return t - HPK::Range(1.0f, 1.5f);
  return t - (1.5f + HPK::R());
}

float Presentation_GetClipOutPoint(const REPLAY_CAPTURE* clip) {
  const DIRECTOR_EVENT* e = Replay_GetClipEvent(clip);
  if (!e) return Replay_GetDefaultClipEnd();
  const float t = HPK::EventTime(e);
  const int32_t k = Replay_GetClipKind(clip);
  if (k >= 4 && k <= 6) {
    // The kind picks the free throw event: 4 looks for the first id, 5 for the one after it and 6
    // for the next.
    const DIRECTOR_EVENT* ft = Replay_FindEventAfter(e, DIRECTOR_EVENT_FT1 + (k - 4));
    return ft ? HPK::EventTime(ft) + HPK::Range(0.5f, 1.5f) : Replay_GetDefaultClipEnd();
  }
  if (HPK::IsScoringKind(k)) {
    const DIRECTOR_EVENT* made =
        e->id == DIRECTOR_EVENT_MADE_SHOT ? e : Replay_FindEventAfter(e, DIRECTOR_EVENT_MADE_SHOT);
    return made ? HPK::EventTime(made) + HPK::Range(0.5f, 1.0f) : Replay_GetDefaultClipEnd();
  }
  if (k == 12 || k == 13) return t + HPK::Range(1.5f, 2.5f);
  if (k == 16 || k == 18 || k == 19) {
    const DIRECTOR_EVENT* made = Replay_FindEventAfter(e, DIRECTOR_EVENT_MADE_SHOT);
    // When the clip's team scores within 5 seconds, the clip runs on to show it: an event at 50
    // with a basket at 53 ends between 53.5 and 54. Otherwise it ends between 52.5 and 53.5.
    if (made && HPK::EventTime(made) - t <= 5.0f && Presentation_GetOffenceTeamOf(made) == Replay_GetCaptureTeam(clip))
      return HPK::EventTime(made) + HPK::Range(0.5f, 1.0f);
    return t + HPK::Range(2.5f, 3.5f);
  }
  if (k == 17) return t + HPK::Range(2.0f, 3.0f);
  if (k == 20 || k == 21) return t + HPK::Range(2.5f, 3.5f);
  if (k == 22) return t + HPK::Range(1.5f, 2.0f);
  return Replay_GetDefaultClipEnd();
}

float Presentation_GetPackageItemInPoint(int32_t i) {
  const REPLAY_QUEUE_ITEM* item = Replay_GetQueueItem(i);
  if (!item) return 0.0f;
  float out = 0.0f;
  if (HPK::hooks.Presentation_GetReteaseInPoint && HPK::hooks.Presentation_GetReteaseInPoint(item->clip, i, &out))
    return out;
  REPLAY_MOMENT found{};
  const REPLAY_MOMENT* m =
      Replay_GetMomentClass(&item->moment) && !item->kind && HPK::ItemMoment(item, &found) ? &found : nullptr;
  if (!m) return Presentation_GetClipInPoint(item->clip);
  const float start = m->start > 0.0f ? m->start : 0.0f;
  // A moment longer than 3 seconds is entered a little late: one from 10 to 14 starts at 10.75 on
  // a draw of 0.5. A shorter one is shown from its start.
  return m->end - m->start > 3.0f ? start + 0.5f + 0.5f * HPK::R() : start;
}

float Presentation_GetPackageItemOutPoint(int32_t i, float P) {
  const REPLAY_QUEUE_ITEM* item = Replay_GetQueueItem(i);
  if (!item) return Replay_GetDefaultClipEnd();
  const int32_t cls = Replay_GetMomentClass(&item->moment);
  if (!cls) return Presentation_GetClipOutPoint(item->clip);
  // Drawn before the branches, so each item with a class uses up this draw even when its result is
  // not needed.
  const float r = HPK::R();
  REPLAY_MOMENT found{};
  const REPLAY_MOMENT* m = cls <= 5 && HPK::ItemMoment(item, &found) ? &found : nullptr;
  // P is the base time the item is played from; without a record the item runs 1 to 2 seconds from
  // there.
  if (!m) return P + 1.0f + r;
  float out = 0.0f;
  if (HPK::hooks.Presentation_IsReteasePlaying && HPK::hooks.Presentation_IsReteasePlaying() &&
      HPK::hooks.Presentation_GetReteaseOutPoint && HPK::hooks.Presentation_GetReteaseOutPoint(item->clip, i, &out))
    return out;
  const float s = m->start > 0.0f ? m->start : 0.0f, e = m->end, length = e - s;
  if (!item->kind) {
    // Long moments are cut by time from P, not at their own end: one from 10 to 14 entered at
    // 10.75 ends at 13 on a draw of 0.5.
    if (length > 3.0f) return P + HPK::Range(2.0f, 2.5f);
    // A moment of 0.75 to 3 seconds plays to its own end; a shorter one gets the fixed run below.
    if (e > 0.0f && length >= 0.75f) return e;
    return P + 1.0f + r;
  }
  if (e > 0.0f && e > s) {
    // Items with a kind are timed from the moment's start, not from P, and never past its end:
    // from 10 to 11.2, the draw gives at least 11.5 and so the end is 11.2.
    const float a = s + HPK::Range(1.5f, 2.0f);
    return a < e ? a : e;
  }
  return Replay_GetDefaultClipEnd();
}

float Presentation_GetEventTimeNear(const REPLAY_CAPTURE* clip, int32_t id, float offset) {
  const DIRECTOR_EVENT* e = Replay_IsClipValid(clip) && Replay_GetClipEvent(clip) ? Replay_GetClipEvent(clip) : Replay_GetNewestEvent();
  // The starting event itself is tested first; only when its id differs does the search go back.
  // With no match the result is 0, without the offset.
  if (e && e->id != id) e = Replay_FindOlderEvent(e, id);
  return e ? HPK::EventTime(e) + offset : 0.0f;
}

float Presentation_GetClipEventTime(const REPLAY_CAPTURE* clip) {
  // Event times are read on the reel's clock, so without a current reel the answer is -1, the same
  // as for no event.
  if (!clip || !Replay_GetClipEvent(clip) || !Replay_GetCurrentReel()) return -1.0f;
  const DIRECTOR_EVENT* e = Replay_FindOlderEvent(Replay_GetClipEvent(clip), DIRECTOR_EVENT_PLAYER_WARP);
  return e ? HPK::EventTime(e) : -1.0f;
}

float Presentation_GetClipEventTimeOrMax(const REPLAY_CAPTURE* clip) {
  if (!clip || !Replay_GetClipEvent(clip) || !Replay_GetCurrentReel()) return HPK::kNever;
  const DIRECTOR_EVENT* e = Replay_FindEventAfter(Replay_GetClipEvent(clip), DIRECTOR_EVENT_PLAYER_WARP);
  const float t = e ? HPK::EventTime(e) : 0.0f;
  // A missing event reads as 0 and, like any time not above 0, becomes the largest float, so a
  // caller taking the earlier of two times ignores it.
  return t > 0.0f ? t : HPK::kNever;
}

// ---- the wipe ----

const HIGHLIGHT_WIPE_DESCRIPTOR& Presentation_GetWipeDescriptor() { return HPK::descriptor; }
void Presentation_ResetWipeDescriptor() { HPK::descriptor = {}; }
const TEAMDATA* Presentation_GetWipeTeam() { return HPK::wipe_team; }
void Presentation_SetPackageWipeServices(const PACKAGE_WIPE_SERVICES* s) {
  HPK::wipe_services = s ? *s : PACKAGE_WIPE_SERVICES{};
}
const PACKAGE_WIPE_SERVICES& Presentation_GetPackageWipeServices() { return HPK::wipe_services; }

void Presentation_SetReelPlayerScreen(int32_t kind, const PLAYERDATA* value) {
  Replay_SetReelPlayerScreen(Replay_GetCurrentReel(), kind, value);
}

int32_t Presentation_ChooseReelWipe(const HIGHLIGHT_REEL* reel, int32_t kind) {
  using namespace highlight_packages_local;
  const PACKAGE_WIPE_SERVICES& s = wipe_services;
  // Cleared before the first return, so a team from an earlier reel cannot stay behind with a wipe
  // that has none.
  wipe_team = nullptr;
  // 1. no reel; an open clipboard selection fades.
  if (!reel) return 0;
  if (s.Overlay_HasClipboardSelection && s.Overlay_HasClipboardSelection()) {
    Replay_SetReelFade(reel, 0x96ffffffu, 0.5f, 0.0f);
    return 0;
  }
  // 2. the historic matchups' own table.
  const int32_t play_type = GameMode_GetPlayType();
  if (play_type == 8) {
    const int32_t matchup = GameMode_GetHistoricGameIndex();
    for (int32_t j = 0; j < 4; ++j) {
      if (matchup != kHistoricMatchups[j]) continue;
      // The only result other than 0: the closing wipe of these matchups is given by its byte,
      // with no fade or descriptor set.
      if (kind == 1) return kHistoricWipeBytes[j];
      Replay_SetReelFade(reel, 0xff000000u, 1.0f, 0.5f);
      return 0;
    }
  }
  // 3. the local variant.
  Presentation_ResetWipeDescriptor();
  if (GameMode_IsLocalVariant2()) {
    SetWipe(kDefaultWipe, kDefaultWipeParameter, -kNever);
    return Play(reel);
  }
  const bool before = kind == 0 || kind == 2;
  const int32_t package = Replay_GetHighlightMoment();
  // 4. packages 14 and 84.
  if (before && package == 14) {
    SetWipe(kDefaultWipe, kDefaultWipeParameter, -kNever);
    return Play(reel);
  }
  // Plays the descriptor as it was just reset, with no scene chosen.
  if (before && package == 84) return Play(reel);
  // 5. play type 6.
  if (play_type == 6) {
    SetWipe(0x8931bd9fu, 0, -kNever);
    return Play(reel);
  }
  // 6. the highlight panel's package.
  if (package == 77 && before) {
    const REPLAY_QUEUE_ITEM* first = s.FrontEnd_GetPanelFirstItem ? s.FrontEnd_GetPanelFirstItem() : nullptr;
    // A player's moment is introduced by the player screen in place of a wipe, so no descriptor is
    // handed over.
    if (first && Replay_GetMomentClass(&first->moment) == 1) {
      Replay_SetReelPlayerScreen(reel, 2, first->player);
      return 0;
    }
    SetWipe(kTeamWipe, 0, 1.0f);
    wipe_team = first ? first->team : nullptr;
    return Play(reel);
  }
  // 7. the halftime state leaves the closing wipe to the re-tease.
  const bool overrides = hooks.Presentation_IsReteasePlaying && hooks.Presentation_IsReteasePlaying();
  // Returns with the descriptor reset and nothing passed to the reel, unless the re-tease is
  // playing.
  if (Presentation_IsFlowStateActive(kHalftimeState) && !overrides && kind == 1) return 0;
  // 8. before a clip.
  bool chosen = false;
  if (before) {
    const int32_t category = s.Camera_GetReplayCategory ? s.Camera_GetReplayCategory() : 0;
    const REPLAY_QUEUE_ITEM* first = Replay_GetQueueItem(0);
    // The tests run from the most specific to the general and the first match wins, so an active
    // break shell goes before any replay category or package.
    if (Presentation_IsFlowStateActive(kBreakshellState)) {
      SetWipe(0xbc84049fu, 0, 0.5f);
      Replay_SetReelFlag(1);
      chosen = true;
    } else if (category == 11) {
      SetWipe(0x40b3e497u, 0, 0.0f), chosen = true;
    } else if (category == 9 || Presentation_IsFlowStateActive(15)) {
      SetWipe(0xb1dc04e7u, 0, 0.0f), chosen = true;
    } else if (package == 83) {
      SetWipe(0x38f57715u, 0, 0.0f), chosen = true;
    } else if (Replay_GetMomentKind() == 2 && Replay_GetMomentPlayer() && first &&
               Replay_GetMomentClass(&first->moment) == 1) {
      Replay_SetReelPlayerScreen(reel, 2, Replay_GetMomentPlayer());
      return 0;
    } else {
      // The team comes from the moment, else from the first queued clip, else from overlay subject
      // 66.
      const TEAMDATA* team = Replay_GetMomentTeam();
      if (!team && first && first->clip) team = Replay_GetCaptureTeam(first->clip);
      if (!team) team = static_cast<const TEAMDATA*>(Overlay_GetSubjectValue(66));
      // The league checks come before the team, so in those states the team wipe is not used even
      // when a team is known.
      if (GameMode_CheckLeagueState()) {
        SetWipe(0xf47ef103u, 0xef2fab21u, 0.0f), chosen = true;
      } else if (s.GameMode_CheckLeagueState2 && s.GameMode_CheckLeagueState2()) {
        SetWipe(0x1b972c87u, 0xf149f6a3u, 0.0f), chosen = true;
      } else if (team) {
        SetWipe(kTeamWipe, 0, 0.0f);
        wipe_team = team, chosen = true;
      }
    }
  }
  // Used when nothing above matched and for kinds other than 0 and 2, which skip that whole block.
  if (!chosen) SetWipe(kDefaultWipe, kDefaultWipeParameter, 0.0f);
  // 9. the historic and logo variants.
  if (play_type == 8) {
    // Only the scene is exchanged; the parameter and value set above stay. This must come last, as
    // it tests which scene was chosen.
    if (descriptor.scene_hash == kDefaultWipe) descriptor.scene_hash = 0x0ffa8725u;
    if (descriptor.scene_hash == kTeamWipe && Flow_GetHistoricEra() > 9)
      descriptor.scene_hash = 0x21f2b689u;
  } else if (descriptor.scene_hash == kTeamWipe && s.RosterData_ScheduledGameHasLogos &&
             s.RosterData_ScheduledGameHasLogos()) {
    descriptor.scene_hash = 0x66420b54u;
  }
  return Play(reel);
}

// ---- the scorebug around a reel and the replay frame ----

void Presentation_SetPackageScorebugServices(const PACKAGE_SCOREBUG_SERVICES* s) {
  HPK::scorebug_services = s ? *s : PACKAGE_SCOREBUG_SERVICES{};
}
const PACKAGE_SCOREBUG_SERVICES& Presentation_GetPackageScorebugServices() { return HPK::scorebug_services; }

void Presentation_BeginPackageReel() {
  const PACKAGE_SCOREBUG_SERVICES& s = HPK::scorebug_services;
  const bool held = s.Overlay_IsScorebugHeld && s.Overlay_IsScorebugHeld();
  const bool instant = s.Replay_IsInstantReplayActive && s.Replay_IsInstantReplayActive();
  // The scorebug is left alone when it is held, in state 12 or during an instant replay, and then
  // the mark is not set either.
  if (!held && GameType_GetCurrentStateId() != 12 && !instant) {
    if (s.Overlay_SetScorebugVisible) s.Overlay_SetScorebugVisible(0);
    HPK::scorebug_hidden = 1;
  }
  // Hidden in every case, also when the scorebug stays; the lookup may find no such element.
  if (OVERLAY_ELEMENT* element = Overlay_FindElement(Overlay_GetManager(), HPK::kReelHiddenElement, nullptr))
    Overlay_HideElement(element);
}

void Presentation_EndPackageReel() {
  if (HPK::scorebug_hidden && HPK::scorebug_services.Overlay_SetScorebugVisible)
    HPK::scorebug_services.Overlay_SetScorebugVisible(1);
  // Cleared after each reel, so a second end call without a new begin does nothing.
  HPK::scorebug_hidden = 0;
}

void Presentation_SetPackageFrameServices(const PACKAGE_FRAME_SERVICES* s) {
  HPK::frame_services = s ? *s : PACKAGE_FRAME_SERVICES{};
}
const PACKAGE_FRAME_SERVICES& Presentation_GetPackageFrameServices() { return HPK::frame_services; }

// Draws one replay frame in a fixed order: the match setup and venue colour come before the world,
// the transition is drawn over it, and the render mode that was begun is ended last. A service
// that is not set is skipped.
void Presentation_DrawReplayFrame(const void* frame) {
  const PACKAGE_FRAME_SERVICES& s = HPK::frame_services;
  GFX_VIEW* view = Gfx_GetCurrentView();
  if (s.Main_SetupMatchDraw) s.Main_SetupMatchDraw(view);
  if (s.Arena_BeginRenderMode) s.Arena_BeginRenderMode();
  if (s.Arena_ApplyVenueColour) s.Arena_ApplyVenueColour(view, 0);
  if (s.Replay_DrawFrameWorld) s.Replay_DrawFrameWorld(frame, view);
  Gfx_DrawScreenTransition();
  if (s.Arena_EndRenderMode) s.Arena_EndRenderMode();
}
