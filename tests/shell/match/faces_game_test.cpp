// The faces in the program's own game: the match loads the built data
// set's expression animations, every actor's expression layer plays its
// clips on its face player, and over the game's first 300 frames every
// on-court face blinks (its pose's blink leaves its first value) while the
// pose, packed and unpacked each frame, comes back within the packing's
// steps; each head's face source is its face player's pose.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/teamai/gaze/expression_layer.h"
#include "presentation/events/face_players.h"
#include "presentation/events/facial_controller.h"
#include "presentation/teaser/teaser.h"
#include "render/playermodel/manager/player_manager.h"
#include "render/playermodel/player_model.h"
#include "tests/shell/match/program_game.h"
#include "tools/app/kzmatch_game.h"

namespace faces_game_test {

constexpr int64_t kFrames = 300;

struct WATCH {
  struct FACE {
    float first_blink = -1.0f;
    bool blinked = false;
  };
  std::map<const GAME_ACTOR*, FACE> faces;
  int64_t frames = 0;
  int32_t unpack_faults = 0, without_player = 0, unbound = 0, sourced_nodes = 0, other_sources = 0;

  static bool OnCourt(const GAME_ACTOR* a) { return a->kind == ACTOR_KIND_PLAYER && Actor_GetCourtSlot(a) >= 1; }
  static bool Near(float a, float b, float step) { return std::fabs(a - b) <= step + 1e-5f; }

  static void OnFrame(int64_t frame, void* context) {
    auto* w = static_cast<WATCH*>(context);
    // The match frames from the tip's side of the pregame teaser: under the
    // teaser's screen no match frame runs.
    (void)frame;
    if (w->frames >= kFrames || Presentation_IsTeaserActive()) return;
    ++w->frames;
    if (!TeamAI_GetFaceClipTable()[1].animation) ++w->unbound;
    for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
      if (!OnCourt(a)) continue;
      const EXPRESSION_RECORD* e = TeamAI_GetExpressionRecord(a);
      const FACIAL_POSE* pose = e ? Presentation_GetFacePlayerPose(e->face_player) : nullptr;
      if (!pose) {
        ++w->without_player;
        continue;
      }
      FACE& f = w->faces[a];
      if (f.first_blink < 0.0f) f.first_blink = pose->blink;
      if (pose->blink != f.first_blink) f.blinked = true;
      FACIAL_POSE_KEY key;
      Presentation_PackFacialPose(&key, pose);
      FACIAL_POSE back = *pose;
      Presentation_UnpackFacialPose(&back, &key);
      const FACIAL_PAIR& p = pose->pairs[0];
      const FACIAL_PAIR& q = back.pairs[0];
      const bool same = q.expression_a == p.expression_a && q.expression_b == p.expression_b &&
                        Near(q.time_a, p.time_a, 1.0f / 60) && Near(q.time_b, p.time_b, 1.0f / 60) &&
                        Near(q.blend, p.blend, 0.5f / 65535) && Near(back.blink, pose->blink, 1.0f / 65535) &&
                        Near(back.eye_offset, pose->eye_offset, 1.0f / 32767) &&
                        Near(back.look_x, pose->look_x, 0.5f / 127) && Near(back.look_y, pose->look_y, 0.5f / 127);
      if (!same) ++w->unpack_faults;
    }
    // The model nodes drawn this frame read their face players' poses.
    const PLAYERMODEL_NODE* head = &PlayerModel_GetManager().head;
    for (const PLAYERMODEL_NODE* n = head->next; n && n != head; n = n->next) {
      if (!n->face_source) continue;
      ++w->sourced_nodes;
      bool found = false;
      for (int32_t i = 0; i < PRESENTATION_FACE_PLAYER_COUNT && !found; ++i)
        found = n->face_source == reinterpret_cast<const float*>(Presentation_GetFacePlayerPose(Presentation_GetFacePlayer(i)));
      if (!found) ++w->other_sources;
    }
  }
  static int32_t Stop(void* context) { return static_cast<WATCH*>(context)->frames >= kFrames ? 1 : 0; }
};

class FACES_GAME : public program_game::PROGRAM_GAME {};

TEST_F(FACES_GAME, EveryOnCourtFaceBlinksAndItsPackedPoseComesBackWithinItsSteps) {
  WATCH watch;
  KZMATCH_OPTIONS options;
  options.period_minutes = 1;
  options.seed = 3;
  options.frame = &WATCH::OnFrame;
  options.stop = &WATCH::Stop;
  options.context = &watch;
  KZMATCH_RESULT result;
  KzMatch_PlayGame(options, &result);
  ASSERT_EQ(result.stopped, 1) << result.reason;
  ASSERT_EQ(watch.frames, kFrames);
  EXPECT_EQ(watch.unbound, 0) << "the blink's animation is loaded for the match";
  EXPECT_EQ(watch.without_player, 0);
  ASSERT_EQ(watch.faces.size(), 10u);
  int32_t blinked = 0;
  for (const auto& [actor, face] : watch.faces) blinked += face.blinked ? 1 : 0;
  std::printf("[ faces ] %d of %zu on-court faces blinked in %lld frames\n", blinked, watch.faces.size(),
              static_cast<long long>(kFrames));
  EXPECT_EQ(blinked, 10);
  EXPECT_EQ(watch.unpack_faults, 0);
  std::printf("[ faces ] %d face sources read by model nodes over the frames\n", watch.sourced_nodes);
  EXPECT_GT(watch.sourced_nodes, 0);
  EXPECT_EQ(watch.other_sources, 0);
}

}  // namespace faces_game_test
