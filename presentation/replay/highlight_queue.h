// The package queue (18 items that become a package reel's clips) over the
// replay captures, the current moment, and the moment engine's
// availability test and build over the package table. Clips are the
// capture store's play captures; the moments the presentation picks are
// the action records an ambient (or play) capture holds. Main thread only.
#pragma once
#include <cstdint>

#include "presentation/replay/highlight_reel.h"
#include "presentation/replay/replay_captures.h"

struct GAME_ACTOR;
struct PLAYERDATA;
struct TEAMDATA;
struct DIRECTOR_EVENT;

constexpr int32_t REPLAY_QUEUE_MAX = 18;

// A queue item's presentation block: a copy of one action record (word
// bits 0-3 its kind, the moment's class; bits 4-11 its channel, the
// moment's kind; the 16-bit value its rating; the details word's bit 0 a
// flag and bits 1-4, 5-10, 11-16 three small signed fields) with the
// player and team it is about.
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
  uint32_t details;
};
int32_t Replay_GetMomentClass(const REPLAY_MOMENT* moment);
int32_t Replay_GetMomentKindOf(const REPLAY_MOMENT* moment);

// The capture lists the packages read: stored play captures by slot, the
// ambient captures (each with its action records) by slot, and the
// pressbook photos; null for an empty or invalid slot.
int32_t Replay_GetPlayClipCount();
const REPLAY_CAPTURE* Replay_GetPlayClip(int32_t index);
int32_t Replay_GetAmbientClipCount();
const REPLAY_CAPTURE* Replay_GetAmbientClip(int32_t index);
int32_t Replay_GetPhotoCount();
const REPLAY_CAPTURE* Replay_GetPhotoClip(int32_t index);
// The newest play capture (the live one first); null none.
const REPLAY_CAPTURE* Replay_GetNewestPlayClip();
// Where a clip without its own end stops: the playing reel's stream length,
// else the replay window's length.
float Replay_GetDefaultClipEnd();

// A capture as the packages read it: its player's record (a photo's page
// player), its game-time stamp (the event clock at its start), its
// triggering director event; a participant's player record.
const PLAYERDATA* Replay_GetClipPlayer(const REPLAY_CAPTURE* clip);
float Replay_GetClipTime(const REPLAY_CAPTURE* clip);
const DIRECTOR_EVENT* Replay_GetClipEvent(const REPLAY_CAPTURE* clip);
int32_t Replay_IsClipShown(const REPLAY_CAPTURE* clip);
int32_t Replay_FindClipTag(const REPLAY_CAPTURE* clip, int32_t key);
int32_t Replay_ClipHasTag(const REPLAY_CAPTURE* clip, int32_t key);
const PLAYERDATA* Replay_GetClipTagPlayer(const REPLAY_CAPTURE* clip, int32_t index);
const TEAMDATA* Replay_GetClipTagTeam(const REPLAY_CAPTURE* clip, int32_t index);
// The capture's action records as moments; the getter answers 0 past the
// count and leaves *out alone.
int32_t Replay_GetMomentCount(const REPLAY_CAPTURE* clip);
int32_t Replay_GetMoment(const REPLAY_CAPTURE* clip, int32_t index, REPLAY_MOMENT* out);
// The first moment of the class with that subject / whose team is the team
// (any team for null); 0 none.
int32_t Replay_FindMomentOfPlayer(const REPLAY_CAPTURE* clip, int32_t moment_class, const PLAYERDATA* subject,
                                  REPLAY_MOMENT* out);
int32_t Replay_FindMomentOfTeam(const REPLAY_CAPTURE* clip, int32_t moment_class, const TEAMDATA* team,
                                REPLAY_MOMENT* out);

// ---- the package queue ----
struct REPLAY_QUEUE_ITEM {
  const REPLAY_CAPTURE* clip;
  const PLAYERDATA* player;
  const PLAYERDATA* second_subject;
  const TEAMDATA* team;
  int32_t kind;  // the clip's category when queued, 0 once a block is set
  // The participant keys that matched the moment's first and second roles.
  int32_t role_a;
  int32_t role_b;
  // The presentation's block: its first word's bits 0-3 the end rule (a
  // moment's class; 0 a plain clip), bits 4-11 its value (the kind), the
  // second word's low 16 bits a value (the rating), the details word's
  // flag and three fields.
  REPLAY_MOMENT moment;
};
// Every queueing operation refuses (0) once 18 items are queued.
void Replay_ClearHighlightQueue();
int32_t Replay_GetQueueCount();
const REPLAY_QUEUE_ITEM* Replay_GetQueueItem(int32_t index);
int32_t Replay_QueueHighlightClip(const REPLAY_CAPTURE* clip);
// A copy of a whole item; refused for none.
int32_t Replay_QueueHighlightItem(const REPLAY_QUEUE_ITEM* item);
// With subjects; the roles are the key pair of the row's first present
// condition whose first key the clip carries (none outside 1..85).
int32_t Replay_QueueHighlightClipFor(const REPLAY_CAPTURE* clip, const PLAYERDATA* player, const PLAYERDATA* second,
                                     const TEAMDATA* team, int32_t row);
int32_t Replay_QueueHighlightClipWithRoles(const REPLAY_CAPTURE* clip, int32_t role_a, int32_t role_b,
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
int32_t Replay_IsClipQueued(const REPLAY_CAPTURE* clip);
const REPLAY_CAPTURE* Replay_GetQueueClip(int32_t index);
int32_t Replay_GetQueueKind(int32_t index);
int32_t Replay_GetQueueRoleA(int32_t index);
int32_t Replay_GetQueueRoleB(int32_t index);
const REPLAY_MOMENT* Replay_GetQueuePresentation(int32_t index);
// Signed: the end rule from bits 0-3, its value from bits 4-11; the 16-bit
// value, -1 for an item that does not exist.
int32_t Replay_GetQueueEndRule(int32_t index);
int32_t Replay_GetQueueEndValue(int32_t index);
int32_t Replay_GetQueueValue16(int32_t index);
int32_t Replay_GetQueueFlag(int32_t index);
int32_t Replay_GetQueueField1(int32_t index);
int32_t Replay_GetQueueField2(int32_t index);
int32_t Replay_GetQueueField3(int32_t index);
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
// The current moment, its subjects and focus team, and the subject cache.
void Replay_ClearMomentState();
// The mean score of the clips a reel for the row's best subjects would
// show (at most min(count, 18)); -1 without a subject or a clip. The queue
// is left as it was.
float Replay_GetMomentScore(int32_t row, int32_t count);
// Row 1's test: the best valid play clip (the highest value, visited from
// the last slot, a later clip winning a tie); 0 when there is none, else 1,
// and with the add flag that clip appended count times while the queue has
// room.
int32_t Replay_PickRecentClip(int32_t row, int32_t add, int32_t count);
// The row's best subjects' reel.
int32_t Replay_StartReelForMoment(int32_t row, int32_t count, int32_t repeat);
// Refused (0) during an online game; aborts and stops a running reel,
// clears the queue, builds the row (count at most 18) and records it as
// the current moment with its focus team, which the package reel takes
// when it plays the queue; nonzero when something was queued.
int32_t Replay_StartReel(const TEAMDATA* team, const PLAYERDATA* player, const PLAYERDATA* second, int32_t row,
                         int32_t count, int32_t repeat);
// The fourth period's and the re-tease's package: the row becomes the
// current package and, when the queue is empty (a re-tease fills its own),
// is built into it with that mode and count.
void Replay_PreparePackageReel(int32_t row, int32_t mode, int32_t count, int32_t flag);
// The focus team the last moment's start chose (none without).
const TEAMDATA* Replay_GetMomentFocusTeam();
