// Captures placed straight into the replay capture store, for tests of what
// reads them (the queue, the moments, the packages): play captures by slot
// through a vector-like view of the store's play slots, ambient captures
// with action records, pressbook photos, and player actors over given
// player rows. Main thread only.
#pragma once
#include <cstdint>
#include <initializer_list>

#include "gameplay/actors/core/game_actor.h"
#include "presentation/replay/highlight_queue.h"
#include "presentation/replay/replay_captures.h"

namespace capture_fixture {

// A stored play capture of the category (the clip's kind) at a game-clock
// stamp with a score; participants add nothing to the score.
inline REPLAY_CAPTURE_PLAY Play(int32_t category, float time, float score, GAME_ACTOR* player, const TEAMDATA* team,
                                int32_t period = 1) {
  REPLAY_CAPTURE_PLAY c;
  c.state = REPLAY_CAPTURE_COMPLETE;
  c.SetCategory(category);
  c.period = period;
  c.event_clock = time;
  c.value = score;
  c.player = player;
  c.team = team;
  return c;
}
inline void Tag(REPLAY_CAPTURE_PLAY& c, int32_t key, GAME_ACTOR* actor, const TEAMDATA* team) {
  if (c.participant_count < REPLAY_CAPTURE_PARTICIPANTS)
    c.participants[c.participant_count++] = REPLAY_CAPTURE_PARTICIPANT{key, actor, team, 0.0f};
}
// An action record: the moment's class (kind) and kind (channel), its
// rating (value), its span.
inline REPLAY_CAPTURE_RECORD Record(int32_t cls, int32_t kind, int32_t rating, float start, float end,
                                    const GAME_ACTOR* actor, const TEAMDATA* team) {
  REPLAY_CAPTURE_RECORD r{};
  r.flags = (static_cast<uint32_t>(cls) & 0xFu) | (static_cast<uint32_t>(kind) & 0xFFu) << 4 | REPLAY_CAPTURE_ACTIVE;
  r.value = static_cast<uint16_t>(rating);
  r.start_time = start, r.end_time = end;
  r.object = actor, r.team = team;
  return r;
}

// The store's play slots as a list: slot i is element i.
class PLAY_SLOTS {
 public:
  REPLAY_CAPTURE_PLAY& operator[](size_t i) { return Replay_GetCaptureBlock().plays[i]; }
  REPLAY_CAPTURE_PLAY* begin() { return &(*this)[0]; }
  REPLAY_CAPTURE_PLAY* end() { return begin() + n_; }
  size_t size() const { return static_cast<size_t>(n_); }
  REPLAY_CAPTURE_PLAY& back() { return (*this)[static_cast<size_t>(n_ - 1)]; }
  // The slot becomes the last stored one, as a completed store makes it;
  // as the store does when it reuses a slot, the moments' reads of the
  // slots are invalidated.
  void push_back(const REPLAY_CAPTURE_PLAY& c) {
    if (n_ >= REPLAY_PLAY_SLOTS) return;
    (*this)[static_cast<size_t>(n_)] = c;
    Replay_GetCaptureBlock().last_play_slot = n_++;
    Replay_InvalidateMomentSubjects();
  }
  void clear() {
    for (int32_t i = 0; i < n_; ++i) (*this)[static_cast<size_t>(i)].Reset();
    n_ = 0;
  }
  void assign(size_t n, const REPLAY_CAPTURE_PLAY& c) {
    clear();
    for (size_t i = 0; i < n; ++i) push_back(c);
  }
  PLAY_SLOTS& operator=(std::initializer_list<REPLAY_CAPTURE_PLAY> list) {
    clear();
    for (const REPLAY_CAPTURE_PLAY& c : list) push_back(c);
    return *this;
  }

 private:
  int32_t n_ = 0;
};

// Appends an ambient capture holding the records.
inline REPLAY_CAPTURE_AMBIENT& AddAmbient(std::initializer_list<REPLAY_CAPTURE_RECORD> records, int32_t period = 1) {
  REPLAY_CAPTURE_STORE_BLOCK& b = Replay_GetCaptureBlock();
  int32_t slot = 0;
  while (slot < REPLAY_AMBIENT_SLOTS - 1 && Replay_IsCaptureValid(&b.ambients[slot])) ++slot;
  REPLAY_CAPTURE_AMBIENT& a = b.ambients[slot];
  a.Reset();
  a.state = REPLAY_CAPTURE_COMPLETE;
  a.SetKind(REPLAY_CAPTURE_KIND_AMBIENT);
  a.SetCategory(REPLAY_CATEGORY_AMBIENT);
  a.period = period;
  for (const REPLAY_CAPTURE_RECORD& r : records)
    if (a.record_count < REPLAY_CAPTURE_ACTION_RECORDS) a.records[a.record_count++] = r;
  return a;
}

// Player actors over player rows (row i is actor i's).
template <int32_t N>
struct ACTORS {
  PLAYER_ACTOR actors[N] = {};
  void Bind(PLAYERDATA* rows) {
    for (int32_t i = 0; i < N; ++i) {
      actors[i].kind = ACTOR_KIND_PLAYER;
      actors[i].player = &rows[i];
    }
  }
  GAME_ACTOR* operator[](int32_t i) { return i >= 0 && i < N ? &actors[i] : nullptr; }
};

// Every stored capture and photo cleared.
inline void ClearStore() {
  Replay_ResetCaptures();
  for (REPLAY_CAPTURE_PRESSBOOK_PHOTO& p : Replay_GetCaptureBlock().photos) {
    p.Reset();
  }
}

}  // namespace capture_fixture
