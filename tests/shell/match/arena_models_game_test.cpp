// The arena's model kinds in the program's own game, on the default data
// set: the match start builds three referees, one ball boy, two mop boys
// and the mascot on the home club's package, every frame the gameplay
// referees place theirs where they stand and the draw's main pass enters
// each into the frame's actor list, pass 3 leaves no reference behind, and
// the match end releases every kind. The default clubs' mascot byte is 0:
// the ready mascot gets no court actor; his cape is stepped every frame,
// falls from its rest in the first frames and is drawn while he wears
// variant 2.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "presentation/arena/models/arena_model.h"
#include "presentation/arena/models/cheerleader_models.h"
#include "presentation/arena/models/court_boy_models.h"
#include "presentation/arena/models/mascot_model.h"
#include "presentation/arena/models/referee_models.h"
#include "presentation/arena/models/sideline_staff.h"
#include "presentation/arena/models/spectator_models.h"
#include "render/playermodel/cloth/scene_cloth.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_part.h"
#include "tests/shell/match/program_game.h"
#include "tools/app/kzmatch_game.h"

namespace arena_models_game_test {

// 1 shown, 0 hidden, -1 not in the scene.
int32_t PartShown(const GFX_SCENE_INSTANCE* scene, uint32_t part) {
  if (!scene || scene->part_count <= 0 || !scene->parts) return -1;
  const auto* parts = reinterpret_cast<const GFX_SCENE_PART*>(scene->Parts());
  for (int32_t i = 0; i < scene->part_count; ++i)
    if (parts[i].name_hash == part) return (parts[i].flags & GFX_PART_HIDDEN) == 0 ? 1 : 0;
  return -1;
}

struct WATCH {
  int64_t frames = 0, built = 0, ready = 0, drawn = 0, kept = 0, misplaced = 0;
  int64_t mascot_ready = 0, mascot_actors = 0, wrong_parts = 0, variants_walked = 0;
  // The cape: frames whose step came, its draws with this frame's vertices
  // (in variant 2, frames 300 to 399) and draws in other variants, its free
  // rows' mean height after its first and its 60th step.
  int64_t cape_stepped = 0, cape_drawn = 0, cape_drawn_else = 0;
  int32_t cape_steps = 0;
  const CLOTH_RESOURCE* cape = nullptr;
  float cape_height[2] = {};
  int32_t adds = 0;  // referee entries of this frame's actor list
  float where[ARENA_REFEREE_COUNT][3] = {};

  static WATCH* current;
  static ARENA_MASCOT_SERVICES program_mascot;
  static void DrawCloth(void* unused, GFX_SCENE_INSTANCE* scene, GFX_PALETTE_BLOCK* bones, CLOTH_INSTANCE* instance) {
    const PLAYERMODEL_SCENE_CLOTH* slot = current ? PlayerModel_GetSceneCloth(current->cape) : nullptr;
    if (current && slot && slot->instance == instance && slot->job) {
      if (Arena_GetMascotVariant() == 2) ++current->cape_drawn;
      else ++current->cape_drawn_else;
    }
    program_mascot.PlayerModel_DrawCloth(unused, scene, bones, instance);
  }
  static float CapeHeight(const MASCOT* m) {
    const CLOTH_INSTANCE* c = m->cloth_instance;
    if (!c) return 0.0f;
    const uint32_t n = Cloth_ParticleCount(c->counts), pinned = Cloth_PinnedCount(c->state);
    float sum = 0.0f;
    for (uint32_t i = pinned; i < n; ++i) sum += c->positions.get()[4 * i + 1];
    return n > pinned ? sum / static_cast<float>(n - pinned) : 0.0f;
  }
  static void AddFrameActor(int32_t kind, const KZMATRIX* transform) {
    if (!current || kind != ARENA_REFEREE_LIST_KIND || !transform || current->adds >= ARENA_REFEREE_COUNT) return;
    for (int k = 0; k < 3; ++k) current->where[current->adds][k] = transform->m[3][k];
    ++current->adds;
  }
  static void OnFrame(int64_t, void* context) {
    WATCH* w = static_cast<WATCH*>(context);
    ++w->frames;
    int32_t n = 0, ready = 0;
    for (int32_t i = 1; i <= ARENA_REFEREE_COUNT; ++i)
      if (REFEREE* r = Arena_GetReferee(i)) {
        ++n;
        ready += r->IsReady();
        if (r->channels || r->transform || r->bones) ++w->kept;
      }
    if (n == ARENA_REFEREE_COUNT && Arena_GetBallBoyCount() == 1 && Arena_GetMopBoyCount() == 2 && Arena_GetMascot())
      ++w->built;
    if (ready == ARENA_REFEREE_COUNT && Arena_IsBallBoyReady(0)) ++w->ready;
    w->mascot_ready += Arena_IsMascotReady();
    if (const MASCOT* m = Arena_GetMascot()) {
      w->cape = m->cloth_definition;
      const PLAYERMODEL_SCENE_CLOTH* slot = PlayerModel_GetSceneCloth(m->cloth_definition);
      if (slot && slot->steps == w->cape_steps + 1) ++w->cape_stepped;
      w->cape_steps = slot ? slot->steps : 0;
      if (w->cape_steps == 1) w->cape_height[0] = CapeHeight(m);
      if (w->cape_steps == 60) w->cape_height[1] = CapeHeight(m);
      if (w->frames == 299) Arena_SetMascotVariant(2);
      if (w->frames == 399) Arena_SetMascotVariant(0);
    }
    if (Actor_GetKindHead(ACTOR_KIND_MASCOT)) ++w->mascot_actors;
    // Mid-game, each costume variant shows its own parts on the club's
    // scene; then the costume goes back to the first.
    if (w->frames == 200 && Arena_GetMascot()) {
      const GFX_SCENE_INSTANCE* scene = Arena_GetMascot()->main_scene;
      for (int32_t v = 0; v < ARENA_MASCOT_VARIANTS; ++v, ++w->variants_walked) {
        Arena_SetMascotVariant(v);
        for (uint32_t part : ARENA_MASCOT_COSTUME_PARTS) {
          bool want = part == ARENA_MASCOT_ALWAYS_SHOWN;
          for (uint32_t p : ARENA_MASCOT_VARIANT_PARTS[v]) want = want || p == part;
          if (PartShown(scene, part) != (want ? 1 : 0)) ++w->wrong_parts;
        }
      }
      Arena_SetMascotVariant(0);
    }
    if (w->adds == ARENA_REFEREE_COUNT) {
      ++w->drawn;
      // The n-th gameplay referee's model stands where he stands.
      int32_t i = 0;
      for (GAME_ACTOR* a = Actor_GetKindHead(ACTOR_KIND_REFEREE); a && i < ARENA_REFEREE_COUNT;
           a = Actor_GetNextOfKind(a), ++i) {
        const float* p = Actor_GetPositionOrOrigin(a);
        for (int k = 0; k < 3; ++k)
          if (std::fabs(w->where[i][k] - p[k]) > 0.01f) ++w->misplaced;
      }
    }
    w->adds = 0;
  }
};
WATCH* WATCH::current = nullptr;
ARENA_MASCOT_SERVICES WATCH::program_mascot;

class ARENA_MODELS_GAME : public program_game::PROGRAM_GAME {};

TEST_F(ARENA_MODELS_GAME, TheMatchBuildsPlacesDrawsAndReleasesItsRefereesAndCourtSideStaff) {
  WATCH watch;
  WATCH::current = &watch;
  const ARENA_MODEL_SERVICES kept = Arena_GetModelServices();
  ARENA_MODEL_SERVICES s = kept;
  s.Gfx_AddFrameActor = &WATCH::AddFrameActor;
  Arena_SetModelServices(&s);
  WATCH::program_mascot = Arena_GetMascotServices();
  ASSERT_NE(WATCH::program_mascot.PlayerModel_DrawCloth, nullptr);
  ARENA_MASCOT_SERVICES mascot = WATCH::program_mascot;
  mascot.PlayerModel_DrawCloth = &WATCH::DrawCloth;
  Arena_SetMascotServices(&mascot);
  KZMATCH_OPTIONS options;
  options.period_minutes = 1;
  options.seed = 5;
  options.frame = &WATCH::OnFrame;
  options.context = &watch;
  KZMATCH_RESULT result;
  const int ok = KzMatch_PlayGame(options, &result);
  Arena_SetModelServices(&kept);
  Arena_SetMascotServices(&WATCH::program_mascot);
  WATCH::current = nullptr;
  ASSERT_EQ(ok, 1) << result.reason;

  EXPECT_GT(watch.frames, 1000);
  EXPECT_EQ(watch.built, watch.frames) << "three referees, a ball boy, two mop boys and the mascot every frame";
  EXPECT_EQ(watch.ready, watch.frames) << "their scenes come from the default data set";
  EXPECT_EQ(watch.mascot_ready, watch.frames) << "the mascot's scene comes from the home club's package";
  EXPECT_EQ(watch.variants_walked, ARENA_MASCOT_VARIANTS);
  EXPECT_EQ(watch.wrong_parts, 0) << "each variant shows its costume parts";
  EXPECT_EQ(watch.mascot_actors, 0) << "mascot byte 0: no court actor";
  ASSERT_NE(watch.cape, nullptr) << "the club package's cape";
  EXPECT_GT(watch.cape_stepped, watch.frames * 9 / 10) << "a step every drawn frame, whatever the variant";
  EXPECT_LT(watch.cape_height[1], watch.cape_height[0] - 0.5f) << "the cape falls from its rest";
  EXPECT_GT(watch.cape_drawn, 90) << "drawn in variant 2 with its frame's vertices";
  EXPECT_EQ(watch.cape_drawn_else, 0) << "and only then";
  EXPECT_EQ(PlayerModel_GetSceneCloth(watch.cape), nullptr) << "the match end frees the cape's instance";
  EXPECT_GT(watch.drawn, watch.frames * 9 / 10) << "every shown frame places and draws the three";
  EXPECT_EQ(watch.misplaced, 0);
  EXPECT_EQ(watch.kept, 0) << "pass 3 leaves no reference";
  // The match end releases every kind.
  EXPECT_EQ(Arena_GetReferee(1), nullptr);
  EXPECT_EQ(Arena_GetBallBoyCount(), 0);
  EXPECT_EQ(Arena_GetMopBoyCount(), 0);
  EXPECT_EQ(Arena_GetMascot(), nullptr);
}

// The dance team in the program's game: the match start builds ten
// cheerleaders dressed in the six looks, every frame the gameplay
// cheerleaders hand the first models their places (at the model scale) and
// the draw's main pass enters each into the frame's actor list; the
// default game is no historic one, so it builds no spectators; the match
// end frees the block.
struct DANCE_WATCH {
  int64_t frames = 0, built = 0, looks = 0, drawn = 0, misplaced = 0, spectators = 0, staffed = 0;
  int32_t adds = 0;
  float where[ACTOR_CHEERLEADER_POOL][3] = {};
  static DANCE_WATCH* current;
  static void AddFrameActor(int32_t kind, const KZMATRIX* transform) {
    if (!current || kind != ARENA_CHEERLEADER_LIST_KIND || !transform || current->adds >= ACTOR_CHEERLEADER_POOL)
      return;
    for (int k = 0; k < 3; ++k) current->where[current->adds][k] = transform->m[3][k];
    ++current->adds;
  }
  static void OnFrame(int64_t, void* context) {
    DANCE_WATCH* w = static_cast<DANCE_WATCH*>(context);
    ++w->frames;
    if (Arena_GetCheerleaderCount() == 10) ++w->built;
    int32_t seen[ARENA_CHEERLEADER_LOOKS] = {};
    for (int32_t i = 0; i < Arena_GetCheerleaderCount(); ++i)
      if (Arena_GetCheerleader(i)->look >= 0) ++seen[Arena_GetCheerleader(i)->look];
    bool all = true;
    for (int32_t n : seen) all = all && n >= 1;
    if (all) ++w->looks;
    if (Arena_GetSpectatorCount() != 0) ++w->spectators;
    if (Arena_HaveSidelineStaff()) ++w->staffed;
    int32_t actors = 0;
    for (GAME_ACTOR* a = Actor_GetKindHead(ACTOR_KIND_CHEERLEADER); a; a = Actor_GetNextOfKind(a)) ++actors;
    if (actors > 0 && w->adds == actors) {
      ++w->drawn;
      int32_t i = 0;
      for (GAME_ACTOR* a = Actor_GetKindHead(ACTOR_KIND_CHEERLEADER); a && i < ACTOR_CHEERLEADER_POOL;
           a = Actor_GetNextOfKind(a), ++i) {
        const float* p = Actor_GetPositionOrOrigin(a);
        for (int k = 0; k < 3; ++k)
          if (std::fabs(w->where[i][k] - p[k]) > 0.01f) ++w->misplaced;
      }
    }
    w->adds = 0;
  }
};
DANCE_WATCH* DANCE_WATCH::current = nullptr;

TEST_F(ARENA_MODELS_GAME, TheDanceTeamIsBuiltDressedPlacedAndDrawnAndTheEndFreesIt) {
  DANCE_WATCH watch;
  DANCE_WATCH::current = &watch;
  const ARENA_MODEL_SERVICES kept = Arena_GetModelServices();
  ARENA_MODEL_SERVICES s = kept;
  s.Gfx_AddFrameActor = &DANCE_WATCH::AddFrameActor;
  Arena_SetModelServices(&s);
  KZMATCH_OPTIONS options;
  options.period_minutes = 1;
  options.seed = 5;
  options.frame = &DANCE_WATCH::OnFrame;
  options.context = &watch;
  KZMATCH_RESULT result;
  const int ok = KzMatch_PlayGame(options, &result);
  Arena_SetModelServices(&kept);
  DANCE_WATCH::current = nullptr;
  ASSERT_EQ(ok, 1) << result.reason;
  EXPECT_GT(watch.frames, 1000);
  EXPECT_EQ(watch.built, watch.frames) << "ten cheerleaders every frame";
  EXPECT_EQ(watch.looks, watch.frames) << "the six looks among the ten";
  EXPECT_GT(watch.drawn, watch.frames * 9 / 10) << "the gameplay cheerleaders' models drawn";
  EXPECT_EQ(watch.misplaced, 0) << "each where its actor stands";
  EXPECT_EQ(watch.spectators, 0) << "no historic game, no spectators";
  EXPECT_EQ(watch.staffed, watch.frames) << "both default teams have a head coach and an assistant";
  EXPECT_EQ(Arena_GetCheerleaderCount(), 0) << "the match end frees the block";
}

// A street game is play type 6: the match start builds the 24 historic-venue
// spectators beside the dance team, every frame the game type's court-side
// actors hand the first spectators their places (the pose shrunk, the
// place kept) and the draw enters each posed one into the frame's actor
// list; the match end frees both blocks.
struct SPECTATOR_WATCH {
  int64_t frames = 0, built = 0, posed = 0, misplaced = 0, actors_seen = 0;
  int32_t adds = 0;
  float where[ARENA_SPECTATORS_AT_START][3] = {};
  static SPECTATOR_WATCH* current;
  static void AddFrameActor(int32_t kind, const KZMATRIX* transform) {
    if (!current || kind != ARENA_SPECTATOR_LIST_KIND || !transform || current->adds >= ARENA_SPECTATORS_AT_START)
      return;
    for (int k = 0; k < 3; ++k) current->where[current->adds][k] = transform->m[3][k];
    ++current->adds;
  }
  static void OnFrame(int64_t, void* context) {
    SPECTATOR_WATCH* w = static_cast<SPECTATOR_WATCH*>(context);
    ++w->frames;
    if (Arena_GetSpectatorCount() == ARENA_SPECTATORS_AT_START && Arena_GetCheerleaderCount() == 10) ++w->built;
    int32_t actors = 0;
    for (GAME_ACTOR* a = Actor_GetKindHead(ACTOR_KIND_GAME_TYPE_A); a; a = Actor_GetNextOfKind(a)) ++actors;
    if (actors > 0) ++w->actors_seen;
    const int32_t want = std::min(actors, Arena_GetSpectatorCount());
    if (want > 0 && w->adds == want) {
      ++w->posed;
      int32_t i = 0;
      for (GAME_ACTOR* a = Actor_GetKindHead(ACTOR_KIND_GAME_TYPE_A); a && i < want; a = Actor_GetNextOfKind(a), ++i) {
        const float* p = Actor_GetPositionOrOrigin(a);
        for (int k = 0; k < 3; ++k)
          if (std::fabs(w->where[i][k] - p[k]) > 0.01f) ++w->misplaced;
      }
    }
    w->adds = 0;
  }
};
SPECTATOR_WATCH* SPECTATOR_WATCH::current = nullptr;

TEST_F(ARENA_MODELS_GAME, AStreetGamesSpectatorsAreBuiltPosedEachFrameAndFreedAtTheEnd) {
  SPECTATOR_WATCH watch;
  SPECTATOR_WATCH::current = &watch;
  const ARENA_MODEL_SERVICES kept = Arena_GetModelServices();
  ARENA_MODEL_SERVICES s = kept;
  s.Gfx_AddFrameActor = &SPECTATOR_WATCH::AddFrameActor;
  Arena_SetModelServices(&s);
  KZMATCH_OPTIONS options;
  options.street_kind = 2;
  options.seed = 7;
  options.frame = &SPECTATOR_WATCH::OnFrame;
  options.context = &watch;
  KZMATCH_RESULT result;
  const int ok = KzMatch_PlayGame(options, &result);
  Arena_SetModelServices(&kept);
  SPECTATOR_WATCH::current = nullptr;
  ASSERT_EQ(ok, 1) << result.reason;
  EXPECT_GT(watch.frames, 100);
  EXPECT_EQ(watch.built, watch.frames) << "24 spectators and the dance team every frame";
  EXPECT_EQ(watch.actors_seen, watch.frames) << "the game type's court-side actors";
  EXPECT_GT(watch.posed, watch.frames * 9 / 10) << "each frame poses and draws them";
  EXPECT_EQ(watch.misplaced, 0) << "each where its actor stands";
  EXPECT_EQ(Arena_GetSpectatorCount(), 0) << "the match end frees the spectators";
  EXPECT_EQ(Arena_GetCheerleaderCount(), 0) << "and the dance team";
}

}  // namespace arena_models_game_test
