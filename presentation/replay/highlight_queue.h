// The replay store's records as the highlight packages read them, the
// package queue (18 items that become a package reel's clips), the current
// package, and the package engine's availability test and build over the
// package table. The capture system that fills a store is not built: a
// store is attached by whoever owns one (none in a match yet), and without
// one every count is 0, nothing is available and no build queues a clip.
// Main thread only.
#pragma once
#include <cstdint>

#include "presentation/replay/highlight_reel.h"

struct GAME_ACTOR;
struct PLAYERDATA;
struct TEAMDATA;
struct DIRECTOR_EVENT;

constexpr int32_t REPLAY_QUEUE_MAX = 18;
constexpr int32_t REPLAY_CLIP_TAG_MAX = 16;
constexpr int32_t REPLAY_CLIP_MOMENT_MAX = 8;

// The three stores a clip belongs to.
constexpr int32_t REPLAY_STORE_PLAY = 0;
constexpr int32_t REPLAY_STORE_POSSESSION = 1;
constexpr int32_t REPLAY_STORE_PHOTO = 2;

constexpr uint32_t REPLAY_CLIP_HIDDEN = 4u;  // flags bit 2: not shown

// A short rated piece of play: word bits 0-3 its class (1 a player moment,
// 2..5 team-level classes), bits 4-11 its kind.
struct REPLAY_MOMENT {
  uint32_t word;
  uint16_t rating;
  uint16_t unused;
  float start, end;  // elapsed time on the replay timeline
  const GAME_ACTOR* actor;
  const TEAMDATA* team;  // the actor's team
  const PLAYERDATA* subject;
  const PLAYERDATA* second_subject;
  int32_t reference;
};
int32_t Replay_GetMomentClass(const REPLAY_MOMENT* moment);
int32_t Replay_GetMomentKindOf(const REPLAY_MOMENT* moment);

// A tag the rules put on a clip being captured.
struct REPLAY_CLIP_TAG {
  int32_t key;
  const PLAYERDATA* player;
  const TEAMDATA* team;
  float weight;
};

// A photo clip's source.
struct REPLAY_PHOTO_SOURCE {
  float score;
  const void* subject;
  int32_t must_show;
};

// One record of any of the three stores: a play clip, a possession record
// (its moments) or a photo clip (its source). The reel's view of a clip
// (valid bits, kind in the upper 16 bits of the flags) is its base.
struct REPLAY_CLIP : REPLAY_REEL_CLIP {
  int32_t store;
  int32_t period;
  float time;        // game-clock stamp of the play
  float importance;  // base value plus the tags' weights
  const PLAYERDATA* player;
  const TEAMDATA* team;
  const DIRECTOR_EVENT* event;
  int32_t tag_count;
  REPLAY_CLIP_TAG tags[REPLAY_CLIP_TAG_MAX];
  int32_t moment_count;
  REPLAY_MOMENT moments[REPLAY_CLIP_MOMENT_MAX];
  const REPLAY_PHOTO_SOURCE* source;
};

// A store: its play clips in index order, its possession records and its
// photos; the clip still being captured (null none), the time mark and the
// default clip end (seconds on the reel clock).
struct REPLAY_HIGHLIGHT_STORE {
  const REPLAY_CLIP* clips;
  int32_t clip_count;
  const REPLAY_CLIP* possessions;
  int32_t possession_count;
  const REPLAY_CLIP* photos;
  int32_t photo_count;
  const REPLAY_CLIP* capturing;
  float time_mark;
  float default_clip_end;
};
// Attaches the store the packages read (null detaches); the queue and the
// current package are cleared.
void Replay_AttachHighlightStore(const REPLAY_HIGHLIGHT_STORE* store);
const REPLAY_HIGHLIGHT_STORE* Replay_GetHighlightStore();

int32_t Replay_GetPlayClipCount();
const REPLAY_CLIP* Replay_GetPlayClip(int32_t index);
int32_t Replay_GetPossessionCount();
const REPLAY_CLIP* Replay_GetPossession(int32_t index);
int32_t Replay_GetPhotoCount();
const REPLAY_CLIP* Replay_GetPhotoClip(int32_t index);
// The clip being captured, else the play clip at the top index; null none.
const REPLAY_CLIP* Replay_GetNewestPlayClip();
float Replay_GetStoreTimeMark();
float Replay_GetDefaultClipEnd();

// Valid and not hidden (the reel view's Replay_IsClipValid and
// Replay_GetClipKind read the rest).
int32_t Replay_IsClipShown(const REPLAY_CLIP* clip);
// Flags for a valid clip of the kind.
constexpr uint32_t Replay_MakeClipFlags(int32_t kind) { return (static_cast<uint32_t>(kind) << 16) | 1u; }
int32_t Replay_GetMomentCount(const REPLAY_CLIP* clip);
const REPLAY_MOMENT* Replay_GetMoment(const REPLAY_CLIP* clip, int32_t index);
// Index 0..15 of the tag, -1 when the clip lacks it.
int32_t Replay_FindClipTag(const REPLAY_CLIP* clip, int32_t key);
int32_t Replay_ClipHasTag(const REPLAY_CLIP* clip, int32_t key);
const PLAYERDATA* Replay_GetClipTagPlayer(const REPLAY_CLIP* clip, int32_t index);
const TEAMDATA* Replay_GetClipTagTeam(const REPLAY_CLIP* clip, int32_t index);
// The first moment of the class with that subject / whose team is the team
// (any team for null); null none.
const REPLAY_MOMENT* Replay_FindMomentOfPlayer(const REPLAY_CLIP* clip, int32_t moment_class,
                                               const PLAYERDATA* subject);
const REPLAY_MOMENT* Replay_FindMomentOfTeam(const REPLAY_CLIP* clip, int32_t moment_class, const TEAMDATA* team);

// ---- the package queue ----
struct REPLAY_QUEUE_ITEM {
  const REPLAY_CLIP* clip;
  const PLAYERDATA* player;
  const PLAYERDATA* second_subject;
  const TEAMDATA* team;
  int32_t kind;  // the clip's kind when queued, 0 for a plain copy
  // The clip's tag keys that matched the moment's first and second roles.
  int32_t role_a;
  int32_t role_b;
  // The presentation's block: its first word's bits 0-3 the end rule (a
  // moment's class; 0 a plain clip), bits 4-11 its value (the kind), the
  // second word's low 16 bits a value (the rating).
  REPLAY_MOMENT moment;
};
// Every queueing operation refuses (0) once 18 items are queued.
void Replay_ClearHighlightQueue();
int32_t Replay_GetQueueCount();
const REPLAY_QUEUE_ITEM* Replay_GetQueueItem(int32_t index);
int32_t Replay_QueueHighlightClip(const REPLAY_CLIP* clip);
// A copy of a whole item; refused for none.
int32_t Replay_QueueHighlightItem(const REPLAY_QUEUE_ITEM* item);
// With subjects; the roles are the key pair of the row's first present
// condition whose first key the clip carries (none outside 1..85).
int32_t Replay_QueueHighlightClipFor(const REPLAY_CLIP* clip, const PLAYERDATA* player, const PLAYERDATA* second,
                                     const TEAMDATA* team, int32_t row);
int32_t Replay_QueueHighlightClipWithRoles(const REPLAY_CLIP* clip, int32_t role_a, int32_t role_b,
                                           const PLAYERDATA* player, const PLAYERDATA* second, const TEAMDATA* team);
// Copies the block into item index and clears its kind (ignored past the
// count or for null).
void Replay_SetQueuePresentation(int32_t index, const REPLAY_MOMENT* moment);
void Replay_SetQueuePlayer(int32_t index, const PLAYERDATA* player);
void Replay_SetQueueSecondPlayer(int32_t index, const PLAYERDATA* player);
void Replay_SetQueueTeam(int32_t index, const TEAMDATA* team);
void Replay_SetQueueKind(int32_t index, int32_t kind);
void Replay_SwapQueueItems(int32_t a, int32_t b);
// Moves item `from` to `to` by neighbour swaps.
void Replay_MoveQueueItem(int32_t from, int32_t to);
int32_t Replay_IsClipQueued(const REPLAY_CLIP* clip);
const REPLAY_CLIP* Replay_GetQueueClip(int32_t index);
int32_t Replay_GetQueueKind(int32_t index);
int32_t Replay_GetQueueRoleA(int32_t index);
int32_t Replay_GetQueueRoleB(int32_t index);
const REPLAY_MOMENT* Replay_GetQueuePresentation(int32_t index);
// Signed: the end rule from bits 0-3, its value from bits 4-11; the 16-bit
// value, -1 for an item that does not exist.
int32_t Replay_GetQueueEndRule(int32_t index);
int32_t Replay_GetQueueEndValue(int32_t index);
int32_t Replay_GetQueueValue16(int32_t index);
// The item's subject, else its clip's.
const PLAYERDATA* Replay_GetQueuePlayer(int32_t index);
const PLAYERDATA* Replay_GetQueueSecondPlayer(int32_t index);
const TEAMDATA* Replay_GetQueueTeam(int32_t index);
// The item's words copied out; 0 for an invalid index.
int32_t Replay_CopyQueueItem(int32_t index, REPLAY_QUEUE_ITEM* out);
// Orders the queue by the clips' place in the game (period, then time),
// earliest first.
void Replay_SortQueueByTime();
// A copy of the whole queue, its items byte for byte and its count: a
// search that may clear and fill the queue runs between the two and leaves
// it as it was.
struct REPLAY_QUEUE_COPY {
  REPLAY_QUEUE_ITEM items[REPLAY_QUEUE_MAX];
  int32_t count;
};
void Replay_CopyPackageQueue(REPLAY_QUEUE_COPY* copy);
void Replay_RestorePackageQueue(const REPLAY_QUEUE_COPY* copy);

// ---- the current package and the package engine ----
int32_t Replay_GetHighlightMoment();
int32_t Replay_GetMomentKind();  // 0 for a row above 85
const TEAMDATA* Replay_GetMomentTeam();
const PLAYERDATA* Replay_GetMomentPlayer();
const PLAYERDATA* Replay_GetMomentSecondPlayer();

// The number of clips of the store that match the row for the subjects, 0
// when the subjects do not fit its mode, a criterion fails or fewer than
// the row's minimum match.
int32_t Replay_EvaluateMoment(const TEAMDATA* team, const PLAYERDATA* player, const PLAYERDATA* second, int32_t row);
// 1 when the row can be built for the subjects; never changes the queue.
int32_t Replay_IsMomentAvailable(const TEAMDATA* team, const PLAYERDATA* player, const PLAYERDATA* second,
                                 int32_t row);
// Builds the row into the queue (a recipe row through its recipe); the
// queue count.
int32_t Replay_CollectMomentClips(const TEAMDATA* team, const PLAYERDATA* player, const PLAYERDATA* second,
                                  int32_t row, int32_t count, int32_t repeat);

// The subject cache, one entry per row: the row's best subjects by count
// (kind 1 none; 2 each player of the home and then the away team; 3 each
// ordered pair of team-mates, home first; 4 the home and then the away
// team); equal counts above 0 go to the newer candidate on a random bit of
// the game's generator. The search fills the entry and answers whether a
// subject with a count above 0 was found; the readers fill an invalid
// entry and answer the subject when found, else none. Clearing it makes
// every entry invalid.
int32_t Replay_FindMomentSubjects(int32_t row);
const TEAMDATA* Replay_GetMomentBestTeam(int32_t row);
const PLAYERDATA* Replay_GetMomentBestPlayer(int32_t row);
const PLAYERDATA* Replay_GetMomentBestSecondPlayer(int32_t row);
// The cached entry's availability (filled when invalid).
int32_t Replay_IsHighlightPackageAvailable(int32_t row);
void Replay_InvalidateMomentSubjects();
// The mean score of the clips a reel for the row's best subjects would
// show (at most min(count, 18)); -1 without a subject or a clip. The queue
// is left as it was.
float Replay_GetMomentScore(int32_t row, int32_t count);
// The row's best subjects' reel.
int32_t Replay_StartReelForMoment(int32_t row, int32_t count, int32_t repeat);
// Clears the queue, builds the row (count at most 18) and records it as
// the current package; nonzero when something was queued. The package reel
// that would play the queue is not built, so no reel starts.
int32_t Replay_StartReel(const TEAMDATA* team, const PLAYERDATA* player, const PLAYERDATA* second, int32_t row,
                         int32_t mode, int32_t count, int32_t flag);
// The fourth period's and the re-tease's package: the row becomes the
// current package and, when the queue is empty (a re-tease fills its own),
// is built into it with that mode and count.
void Replay_PreparePackageReel(int32_t row, int32_t mode, int32_t count, int32_t flag);
