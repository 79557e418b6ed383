// Replay frames read back from a damaged saved replay or reel. Input: a
// selector byte, then the frame. 0: an actor frame, checked, played
// against itself and walked record by record; 1: an actor frame with codes
// turned back into references (an accepted frame must still check and go
// back to codes); 2: a ball list; 3: an effect-slot frame; 4: a court-prop
// frame; 5: two actor frames (a 32-bit size of the first, then both)
// played, decoded and searched for each player's pose against each other
// with every model present; 6: two ball lists (the same split) sampled for
// the ball attachment. Nothing may read past a frame or crash, and a
// refused frame writes nothing.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/memory/window.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/players/order/match_teams.h"
#include "gameplay/players/replay/replay_codecs.h"
#include "gameplay/players/replay/replay_frames.h"
#include "gameplay/players/order/team_game_record.h"
#include "league/records/player_data.h"

namespace {

constexpr int32_t kSide = 12;
PLAYERDATA* rows[2] = {};

int32_t SideOf(const PLAYERDATA* p) {
  for (int32_t s = 0; s < 2; ++s)
    if (rows[s] && p >= rows[s] && p < rows[s] + kSide) return s;
  return -1;
}
PLAYERDATA* Next(const PLAYERDATA* p, int32_t side) {
  if (SideOf(p) != side) return nullptr;
  const int32_t i = static_cast<int32_t>(p - rows[side]) + 1;
  return i < kSide ? rows[side] + i : nullptr;
}

void SetUpMatch() {
  // Player identifiers are window offsets: the rows live in the window.
  auto* block = static_cast<PLAYERDATA*>(Window_AllocPages(2 * kSide * sizeof(PLAYERDATA), 1));
  std::memset(static_cast<void*>(block), 0, 2 * kSide * sizeof(PLAYERDATA));
  rows[0] = block;
  rows[1] = block + kSide;
  GAMEPLAY_MATCH_TEAMS t{};
  t.home_first = [] { return rows[0]; };
  t.home_next = [](const PLAYERDATA* p) { return Next(p, 0); };
  t.away_first = [] { return rows[1]; };
  t.away_next = [](const PLAYERDATA* p) { return Next(p, 1); };
  t.player_slot = [](const PLAYERDATA* p) {
    const int32_t s = SideOf(p);
    return s < 0 ? -1 : static_cast<int32_t>(p - rows[s]);
  };
  Player_SetMatchTeams(&t);
  Actor_ClearActorList();
  Player_AllocateBenchActors(14, Player_AllocatePlayerActors(10, 0));
  Player_BindTeams(5, 7, 5, 7);
}

void Abort() { __builtin_trap(); }

int32_t posed = 0;
void Pose(const ACTOR_POSE_RECORD* r, const REPLAY_ACTOR_POSE* pose) {
  if (!pose->matrices || pose->joint_count < 1 || pose->joint_count > 24 || r->joint_count > REPLAY_MAX_JOINTS) Abort();
  ++posed;
}

void InstallModels() {
  PLAYER_REPLAY_SERVICES s{};
  s.pose_actor = &Pose;
  s.pose_camera_operator = &Pose;
  s.pose_player = [](const PLAYERDATA* p, const ACTOR_POSE_RECORD* r, const REPLAY_ACTOR_POSE* pose) {
    if (SideOf(p) < 0) Abort();  // only a roster player is ever posed
    Pose(r, pose);
  };
  s.player_model_assets = [](const PLAYERDATA*, uint32_t assets[2]) {
    assets[0] = 1;
    assets[1] = 2;
    return 1;
  };
  s.apply_ball_holding = [](int32_t, const KZMATRIX*, const float*, float) {};
  Player_SetReplayServices(&s);
}

// Splits the input into two frames: a 32-bit size of the first, then both.
int32_t Split(const std::vector<uint8_t>& in, std::vector<uint8_t>* a, std::vector<uint8_t>* b) {
  if (in.size() < 4) return 0;
  uint32_t n;
  std::memcpy(&n, in.data(), 4);
  if (n > in.size() - 4) return 0;
  a->assign(in.begin() + 4, in.begin() + 4 + n);
  b->assign(in.begin() + 4 + n, in.end());
  return 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const int ready = (SetUpMatch(), InstallModels(), 1);
  (void)ready;
  if (size < 1 || size > (1u << 20)) return 0;
  const uint8_t mode = data[0] % 7;
  // An exact-size heap copy, so that any over-read is seen.
  std::vector<uint8_t> frame(data + 1, data + size);
  const int32_t n = static_cast<int32_t>(frame.size());
  uint8_t* f = frame.empty() ? nullptr : frame.data();
  switch (mode) {
    case 0: {
      if (!Player_CheckActorFrame(f, n)) {
        if (Player_PlayActorFrame(f, n, f, n, 0.5f)) Abort();
        return 0;
      }
      if (!Player_PlayActorFrame(f, n, f, n, 0.25f)) Abort();
      for (int32_t g = 0; g < REPLAY_GROUPS; ++g) {
        ACTOR_POSE_RECORD r;
        for (int32_t i = 0; Player_DecodeGroupRecord(f, n, g, i, &r); ++i) {
          if (r.joint_count > REPLAY_MAX_JOINTS) Abort();
          KZMATRIX m;
          float p[3];
          Player_GetReplayBone(g, i, f, n, f, n, 0.5f, i % 21, &m, p);
          if (Player_FindActorRecord(f, n, g, r.identifier, nullptr) < 0) Abort();
        }
      }
      return 0;
    }
    case 1: {
      const std::vector<uint8_t> before = frame;
      if (!Player_CodesToActorRefs(f, n)) {
        if (frame != before) Abort();  // refused whole: nothing changed
        return 0;
      }
      if (!Player_CheckActorFrame(f, n) || !Player_ActorRefsToCodes(f, n)) Abort();
      return 0;
    }
    case 2: {
      float out[REPLAY_MAX_BALLS][4];
      const int32_t count = Player_SampleBallList(f, n, f, n, out, REPLAY_MAX_BALLS, 0.5f);
      if (count < 0 || count > REPLAY_MAX_BALLS) Abort();
      Player_PlayBallList(f, n, f, n, 0.5f);
      return 0;
    }
    case 3: {
      REPLAY_EFFECT_FRAME out;
      const int32_t count = Player_SampleEffectSlots(f, f, n, &out, 0.5f);
      if (count < 0 || count > REPLAY_EFFECT_SLOTS) Abort();
      Player_PlayEffectSlots(f, n, f, n, 0.5f);
      return 0;
    }
    case 4: {
      REPLAY_COURT_PROP_FRAME out;
      Player_SampleCourtProp(f, f, n, &out, 0.5f);
      Player_PlayCourtProp(f, n, f, n, 0.5f);
      return 0;
    }
    case 5: {
      std::vector<uint8_t> a, b;
      if (!Split(frame, &a, &b)) return 0;
      const int32_t na = static_cast<int32_t>(a.size()), nb = static_cast<int32_t>(b.size());
      const int whole = Player_CheckActorFrame(a.data(), na) && Player_CheckActorFrame(b.data(), nb);
      constexpr int32_t kMax = 64;
      static float out[kMax][4];
      out[0][0] = -1.0f;
      posed = 0;
      const int32_t played = Player_PlayActorFrame(a.data(), na, b.data(), nb, 0.375f);
      const int32_t count = Player_DecodeActorFrame(a.data(), na, b.data(), nb, 0.625f, out, kMax);
      REPLAY_CLIP_FRAMES clip{};
      clip.actors = {a.data(), na, b.data(), nb, 0.5f, 0};
      const int32_t sampled = Player_SampleReplayPoses(&clip, out, kMax, REPLAY_SAMPLE_ACTORS);
      if (!whole) {
        if (played || count || sampled || posed || out[0][0] != -1.0f) Abort();
        return 0;
      }
      if (!played || count < 0 || count > kMax || sampled != count) Abort();
      // Every identifier of groups 0 and 1 of a is found again.
      for (int32_t g = 0; g < 2; ++g) {
        ACTOR_POSE_RECORD r;
        for (int32_t i = 0; Player_DecodeGroupRecord(a.data(), na, g, i, &r); ++i) {
          ACTOR_POSE_RECORD out_record;
          REPLAY_ACTOR_POSE pose;
          if (r.identifier && !Player_DecodeReplayPlayerPose(&clip.actors, r.identifier, &out_record, &pose)) Abort();
          if (r.identifier && (pose.group > 1 || pose.index < 0)) Abort();
        }
      }
      return 0;
    }
    default: {
      std::vector<uint8_t> a, b;
      if (!Split(frame, &a, &b)) return 0;
      const REPLAY_FRAME_PAIR pair{a.data(), static_cast<int32_t>(a.size()), b.data(), static_cast<int32_t>(b.size()),
                                   0.5f, 0};
      int32_t ball = -1;
      const int32_t found = Player_SampleReplayAttachments(&pair, nullptr, nullptr, &ball, nullptr);
      if (!found && ball != -1) Abort();
      if (Player_ApplyReplayBallAttachment(&pair) != found) Abort();
      return 0;
    }
  }
}
