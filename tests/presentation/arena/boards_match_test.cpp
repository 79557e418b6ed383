// The video boards and a court-side figure set over a live match: the
// boards start with the venue's scene, a cue switches board 1 after 0.5 s,
// the featured id changes every 1.5 s and the match end gives back the
// targets' blocks; the figure groups follow the crowd's excitement frame
// by frame; the written clip and figure packages start the boards and the
// figure set, which then follow the crowd.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/hash/name_hash.h"
#include "engine/memory/main_heap.h"
#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "gameplay/actors/team/game_intensity.h"
#include "league/game_mode/settings/game_settings.h"
#include "presentation/arena/boards/board_texts.h"
#include "presentation/arena/boards/video_boards.h"
#include "presentation/arena/figures/figure_set.h"
#include "presentation/arena/figures/media_figures.h"
#include "render/resource/texture_handler.h"
#include "render/scene/scene_handlers.h"
#include "presentation/arena/models/arena_model.h"
#include "render/scene/materials/texture_slot.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_node.h"
#include "render/scene/scene_records.h"
#include "render/scene/scene_part.h"
#include "render/scene/scene_text.h"
#include "tests/render/scene/scene_fixture.h"
#include "tests/support/match_fixture.h"
#include "tests/support/recorded_frame.h"
#include "tests/support/package_test_fixture.h"
#include "tools/arena/board_content_writer.h"
#include "tools/localize/default_texts.h"

namespace boards_match_test {

scene_writer::SCENE BoardScene() {
  scene_writer::SCENE s;
  s.name = u"venue boards";
  for (const ARENA_BOARD_ROW& row : ARENA_BOARD_TABLE) {
    scene_writer::DEFINITION d;
    d.name_hash = row.material;
    d.data_size = 16;
    scene_writer::PARAMETER p;
    p.name_hash = "ColorScale"_kzhash;
    p.type_hash = 0x0f14fd0cu;
    p.flags = scene_writer::Flags(0, 1);
    p.stride = 16;
    p.format = 0x00c30204u;
    d.parameters = {p};
    s.definitions.push_back(d);
    scene_writer::NODE n;
    n.name_hash = row.material;
    n.definition = static_cast<int32_t>(s.definitions.size()) - 1;
    n.data.assign(16, 0);
    s.nodes.push_back(n);
  }
  return s;
}

// The texture bound to a material's slot, or null.
GFX_TEXTURE* BoundTexture(GFX_SCENE_NODE* material, uint32_t slot) {
  GFX_PARAMETER_HANDLE h{};
  if (!material || !Gfx_FindSceneTextureSlot(material, slot, &h)) return nullptr;
  const auto* s = static_cast<const GFX_TEXTURE_SLOT*>(h.entry);
  return reinterpret_cast<const GFX_TEXTURE_BINDING*>(material->data.get() + s->binding_offset)->texture.get();
}

class BOARDS_MATCH : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    Arena_ReleaseVideoBoards();
    Arena_SetBoardServices(nullptr);
    GameMode_SetPlayType(0);
  }
  void TearDown() override {
    Arena_ReleaseVideoBoards();
    *Actor_GetIntensityBlock() = ACTOR_INTENSITY_BLOCK{};
    GAME_START_TEST::TearDown();
  }
};

TEST_F(BOARDS_MATCH, ACueSwitchesBoardOneAfterHalfASecondTheFeaturedIdMovesEveryPeriodAndTheEndFreesTheTargets) {
  scene_fixture::BOUND_SCENE venue(BoardScene());
  ASSERT_TRUE(venue.bound);
  ARENA_BOARD_SCENES scenes{};
  scenes.a = venue.block.Scene();
  Arena_SetUpVideoBoards(scenes);
  const VideoBoardState& s = Arena_GetBoardState();
  ASSERT_EQ(s.ready, 1);
  for (int b = 0; b < ARENA_BOARDS; ++b) EXPECT_NE(s.target_memory[b], nullptr) << b;

  StartLiveGame(11);
  constexpr float dt = 1.0f / 60.0f;
  std::vector<int32_t> featured;
  int32_t switched_at = -1;
  for (int frame = 1; frame <= 400; ++frame) {
    Player_StepGameFrame(dt);
    Arena_UpdateVideoBoards(0, dt);
    if (frame == 60) {
      Arena_PlayBoardClip1(6);  // at full brightness: the fade starts at 0.5
      EXPECT_EQ(s.current_clip[1], 0);
    }
    if (frame > 60 && switched_at < 0 && s.current_clip[1] == 6) switched_at = frame;
    if (featured.empty() || featured.back() != s.featured_id) featured.push_back(s.featured_id);
  }
  EXPECT_EQ(switched_at, 60 + 30);
  EXPECT_FLOAT_EQ(Arena_GetBoardBrightness(1), 1.0f);
  // -1 at the start, then 1017 and 2480 in turn, one change every 1.5 s.
  ASSERT_GE(featured.size(), 5u);
  EXPECT_EQ(featured[0], -1);
  for (size_t i = 1; i < featured.size(); ++i) EXPECT_EQ(featured[i], i % 2 ? 1017 : 2480);
  EXPECT_EQ(featured.size(), 1u + 400u / 91u);

  // The match end: the four pixel blocks go back to the main heap.
  const uint32_t heap_before = Main_GetMainHeap()->GetAllocatedBytes();
  Arena_ReleaseVideoBoards();
  EXPECT_GE(heap_before - Main_GetMainHeap()->GetAllocatedBytes(), 2u * (1024 * 32 * 4 + 256 * 256 * 4));
  EXPECT_EQ(s.ready, 0);
  for (int b = 0; b < ARENA_BOARDS; ++b) EXPECT_EQ(s.target_memory[b], nullptr);
  EXPECT_EQ(Arena_GetBoardScreenTexture(), nullptr);
}

TEST_F(BOARDS_MATCH, TheFigureGroupsFollowTheCrowdsExcitementEveryFrame) {
  GFX_SCENE_INSTANCE scene{};
  GFX_SCENE_PART part{};
  ARENA_FIGURE_DEFINITION rows[3]{};
  const int32_t groups[2] = {2, 3};
  for (int i = 0; i < 2; ++i) {
    rows[i].id = 0x500u + static_cast<uint32_t>(i);
    rows[i].group = groups[i];
    rows[i].lods[0] = {1u, 1e6f, &part};
    rows[i].resolved_scene = &scene;
    rows[i].skeleton = &part;
  }
  std::vector<ARENA_FIGURE_PLACEMENT> placements;
  for (int i = 0; i < 23; ++i) {
    ARENA_FIGURE_PLACEMENT p{};
    p.name_hash = rows[i % 2].id;
    placements.push_back(p);
  }
  RANDOM_GENERATOR random;
  random.Seed(3);
  ARENA_FIGURE_SET* set = Arena_BuildFigureSet(rows, placements.data(), 23, random);
  ASSERT_NE(set, nullptr);

  StartLiveGame(5);
  constexpr float dt = 1.0f / 60.0f;
  for (int frame = 0; frame < 240; ++frame) {
    Player_StepGameFrame(dt);
    // The crowd swells to a roar and calms down again.
    const float roar = frame < 120 ? frame / 100.0f : (240 - frame) / 100.0f;
    const RANDOM_GENERATOR game_now = Util_GetGameRandomGenerator();
    Actor_GetIntensityBlock()->levels[ARENA_FIGURE_INTENSITY] = roar;
    const float e = Arena_ShapeFigureLevel(Actor_GetIntensityLevel(ARENA_FIGURE_INTENSITY), GameMode_GetPlayType());
    Arena_UpdateFigureSet(set, dt, e);
    // The set draws from its own generator, never the game's.
    EXPECT_EQ(std::memcmp(&game_now, &Util_GetGameRandomGenerator(), sizeof game_now), 0);
    for (const ARENA_FIGURE_GROUP& g : set->groups) {
      if (!g.count) continue;
      int32_t t[3];
      Arena_FigureLevelTargets(g.count, e, t);
      for (int k = 0; k < 3; ++k) ASSERT_EQ(g.levels[k], t[k]) << "frame " << frame << " group " << g.id;
    }
  }
  EXPECT_EQ(set->groups[0].count, 12);
  EXPECT_EQ(set->groups[1].count, 11);
  Arena_DestroyFigureSet(set);
}

// The written packages under their contexts: "gamedataextra.iff", the
// stadium's "s729.iff" and the clip package as the loader's clip item.
struct SHIPPED_PACKAGES {
  static constexpr uint32_t kClipContext = 0x5C1B0A4Du;
  package_test::PACKAGE_FILES files;
  package_test::TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(1024 * 1024);
  KZSTATICCONTEXT contexts[3];
  int32_t loaded = 0;
  SHIPPED_PACKAGES() {
    Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
    Gfx_RegisterTextureResourceHandler();
    struct ROW {
      const char* name;
      uint32_t context;
      int (*build)(std::vector<uint8_t>*);
    } rows[3] = {{"gamedataextra.iff", ARENA_FIGURE_TEXTURE_CONTEXT, &BoardContentWriter_BuildExtraPackage},
                 {"s729.iff", ARENA_FIGURE_SET_CONTEXT, &BoardContentWriter_BuildFigureSetPackage},
                 {"boardclips.iff", kClipContext, &BoardContentWriter_BuildClipPackage}};
    for (int i = 0; i < 3; ++i) {
      std::vector<uint8_t> bytes;
      if (!rows[i].build(&bytes)) return;
      files.Add(rows[i].name, bytes);
      if (package_test::LoadPackage(&contexts[i], rows[i].context, rows[i].name, &heap, &work) != 1) return;
      ++loaded;
    }
  }
  ~SHIPPED_PACKAGES() {
    for (int i = loaded - 1; i >= 0; --i) contexts[i].Unload();
  }
};

TEST_F(BOARDS_MATCH, TheShippedClipsStartOnTheBoardsAndTheShippedFiguresStandAndFollowTheExcitement) {
  SHIPPED_PACKAGES packages;
  ASSERT_EQ(packages.loaded, 3);
  ARENA_BOARD_SERVICES services;
  services.GameLoader_GetItemContext = [](int32_t item) {
    return item == ARENA_BOARD_CLIP_ITEM ? SHIPPED_PACKAGES::kClipContext : 0u;
  };
  Arena_SetBoardServices(&services);
  scene_fixture::BOUND_SCENE venue(BoardScene());
  ARENA_BOARD_SCENES scenes{};
  Arena_FindBoardScenes(&scenes);
  scenes.a = venue.block.Scene();
  // Every named slot of every board finds its clip.
  for (int b = 0; b < ARENA_BOARDS; ++b)
    for (int c = 0; c < ARENA_BOARD_TABLE[b].clips; ++c)
      EXPECT_EQ(scenes.clips[b][c] != nullptr, ARENA_BOARD_CLIPS[b][c].scene != 0) << b << " " << c;
  Arena_SetUpVideoBoards(scenes);
  const VideoBoardState& s = Arena_GetBoardState();
  ASSERT_EQ(s.ready, 1);
  // Each clip's text element names a static row whose text the default
  // localisation holds, and so does every fact.
  std::set<uint32_t> localized;
  for (const LOCALIZE_WRITER_TEXT& t : LocalizeWriter_DefaultTexts()) localized.insert(t.id);
  for (int b = 0; b < ARENA_BOARDS; ++b)
    for (int c = 0; c < ARENA_BOARD_TABLE[b].clips; ++c) {
      const GFX_SCENE_INSTANCE* clip = scenes.clips[b][c];
      if (!clip) continue;
      ASSERT_GE(clip->text_count, 1) << b << " " << c;
      const auto* texts = Gfx_ScenePtr<GFX_SCENE_TEXT>(clip->texts);
      for (int32_t t = 0; t < clip->text_count; ++t) {
        const ARENA_BOARD_TEXT_ROW* row = Arena_FindBoardTextRow(Gfx_GetSceneTextNameHash(&texts[t]));
        ASSERT_NE(row, nullptr) << b << " " << c;
        ASSERT_EQ(row->provider, &Arena_SetBoardStaticText);
        EXPECT_EQ(localized.count(ARENA_BOARD_STATIC_TEXT_IDS[row->argument]), 1u) << row->argument;
      }
    }
  for (const ARENA_BOARD_FACT_ROW& fact : ARENA_BOARD_FACTS) EXPECT_EQ(localized.count(fact.text), 1u) << fact.text;

  ASSERT_EQ(Arena_StartMediaFigures(), 1);
  const ARENA_FIGURE_SET* set = Arena_GetMediaFiguresState().model;
  ASSERT_NE(set, nullptr);
  // 16 media, 13 street and 10 + 13 court-side figures, each with the
  // joints of the written figure.
  EXPECT_EQ(set->figure_count, 52);
  EXPECT_EQ(set->groups[0].count, 10);
  EXPECT_EQ(set->groups[1].count, 13);
  for (int32_t i = 0; i < set->figure_count; ++i) ASSERT_EQ(set->figures[i].joint_count, BOARD_FIGURE_JOINTS);
  // Each stands upright, turned as its placement says and never mirrored
  // (the court-side rows face the court from beyond it: a half turn).
  int32_t turned = 0;
  for (int32_t i = 0; i < set->figure_count; ++i) {
    const KZMATRIX& m = set->figures[i].transform;
    const float det = m.m[0][0] * (m.m[1][1] * m.m[2][2] - m.m[1][2] * m.m[2][1]) -
                      m.m[0][1] * (m.m[1][0] * m.m[2][2] - m.m[1][2] * m.m[2][0]) +
                      m.m[0][2] * (m.m[1][0] * m.m[2][1] - m.m[1][1] * m.m[2][0]);
    EXPECT_GT(det, 0.0f) << i;
    EXPECT_GT(m.m[1][1], 0.9f) << i;
    turned += m.m[0][0] < 0.0f && m.m[2][2] < 0.0f;
  }
  EXPECT_EQ(turned, 8 + 10 + 13);  // one baseline of the media row and both court-side groups
  // Every row of the part table finds its texture and its material. Each
  // media row draws its own variant from the set's generator: replayed row
  // by row, the draws name the texture each model's slot shows (its last
  // row's), and the literal rows name theirs.
  ARENA_FIGURE_SET* textured = Arena_GetMediaFiguresState().model;
  RANDOM_GENERATOR replay = textured->random;
  EXPECT_EQ(Arena_TextureFigureSet(textured), ARENA_FIGURE_PART_ROWS);
  std::map<std::pair<uint32_t, uint32_t>, std::string> last;
  for (const ARENA_FIGURE_PART_ROW* row = ARENA_FIGURE_PART_TABLE; row->part; ++row) {
    char name[40];
    Arena_FormFigureTextureName(*row, row->lowest >= 0 ? replay.Next() : 0, name, 40);
    last[{row->model, row->slot}] = name;
  }
  for (const auto& [key, name] : last) {
    GFX_SCENE_INSTANCE* scene = nullptr;
    for (const ARENA_FIGURE_DEFINITION* row = textured->table; row->id; ++row)
      if (row->scene == key.first) scene = row->resolved_scene;
    ASSERT_NE(scene, nullptr) << std::hex << key.first;
    GFX_TEXTURE* expected = static_cast<GFX_TEXTURE*>(Util_FindResource(
        KZRESOURCE_DATA_KIND, ARENA_FIGURE_TEXTURE_CONTEXT, Util_HashWideString(std::u16string(name.begin(), name.end()).c_str(), 40),
        ARENA_FIGURE_TEXTURE_TYPE, 0, nullptr, 0));
    ASSERT_NE(expected, nullptr) << name;
    GFX_SCENE_NODE* material = Arena_FindSceneMaterial(scene, key.second);
    EXPECT_EQ(BoundTexture(material, ARENA_FIGURE_BASE_PARAMETER), expected) << name;
    // The extra textures come only with an extra row of the model and
    // slot (the street shadows have none).
    const ARENA_FIGURE_EXTRA_ROW* extra = nullptr;
    for (const ARENA_FIGURE_EXTRA_ROW& e : ARENA_FIGURE_EXTRA_TABLE)
      if (!extra && e.model == key.first && e.slot == key.second) extra = &e;
    for (int32_t k = 0; k < 3; ++k) {
      const uint32_t want = extra ? extra->textures[k] : 0;
      EXPECT_EQ(BoundTexture(material, ARENA_FIGURE_EXTRA_PARAMETERS[k]),
                want ? Arena_FindTextureAnyPackage(want) : nullptr)
          << name << " " << k;
    }
  }
  // No texture binds nothing.
  EXPECT_EQ(Arena_SetFigureTexture(textured, ARENA_FIGURE_PART_TABLE[0].part, ARENA_FIGURE_PART_TABLE[0].slot,
                                   ARENA_FIGURE_BASE_PARAMETER, nullptr),
            0);

  StartLiveGame(7);
  constexpr float dt = 1.0f / 60.0f;
  const float start_time = set->figures[set->figure_count - 1].time;
  Arena_PlayBoardClip0(1);
  for (int frame = 0; frame < 240; ++frame) {
    Player_StepGameFrame(dt);
    Actor_GetIntensityBlock()->levels[ARENA_FIGURE_INTENSITY] = frame < 120 ? frame / 100.0f : (240 - frame) / 100.0f;
    Arena_UpdateVideoBoards(0, dt);
    Arena_UpdateMediaFigures(dt);
    const float e = Arena_GetMediaFiguresState().level;
    for (const ARENA_FIGURE_GROUP& g : set->groups) {
      int32_t t[3];
      Arena_FigureLevelTargets(g.count, e, t);
      for (int k = 0; k < 3; ++k) ASSERT_EQ(g.levels[k], t[k]) << "frame " << frame << " group " << g.id;
    }
  }
  // Board 0 plays its first clip, its time running inside the clip.
  EXPECT_EQ(s.current_clip[0], 1);
  EXPECT_GT(s.board_time[0], 0.0f);
  // The court-side figures' clocks run.
  EXPECT_NE(set->figures[set->figure_count - 1].time, start_time);
  // The "Sl" state: each figure's time in sixtieths; played back, a state
  // short of two bytes a figure is not kept, a whole one is drawn until
  // pass 1 has drawn it.
  {
    recorded_frame::RECORDED_FRAMES recorder;
    ASSERT_EQ(recorder.Begin(), 1);
    Arena_UpdateMediaFigures(dt);
    ASSERT_EQ(recorder.End(), 1);
    const recorded_frame::RECORD r = recorded_frame::RECORDED_FRAMES::Find(ARENA_FIGURE_CHANNEL_ID);
    ASSERT_EQ(r.length, 2u * static_cast<uint32_t>(set->figure_count));
    for (int32_t i = 0; i < set->figure_count; ++i) {
      uint16_t v;
      std::memcpy(&v, r.payload + 2 * i, 2);
      EXPECT_EQ(v, static_cast<uint16_t>(set->figures[i].time * 60.0f)) << i;
    }
    const ARENA_MEDIA_FIGURES_STATE& m = Arena_GetMediaFiguresState();
    Arena_SetMediaFiguresSample(r.payload, r.length - 1);
    EXPECT_EQ(m.pending, 0);
    Arena_SetMediaFiguresSample(r.payload, r.length);
    EXPECT_EQ(m.pending, 1);
    EXPECT_EQ(std::memcmp(m.sample, r.payload, r.length), 0);
    Arena_DrawMediaFigures(2);
    EXPECT_EQ(m.pending, 1);
    Arena_DrawMediaFigures(1);
    EXPECT_EQ(m.pending, 0);
  }
  Arena_EndMediaFigures();
  EXPECT_EQ(Arena_GetMediaFiguresState().model, nullptr);
  Arena_ReleaseVideoBoards();
  Arena_SetBoardServices(nullptr);
}

TEST(MEDIA_FIGURES, LevelsInContestsClampAndBendAndTexturesNameTheirVariants) {
  EXPECT_FLOAT_EQ(Arena_ShapeFigureLevel(1.7f, 4), 1.0f);
  EXPECT_FLOAT_EQ(Arena_ShapeFigureLevel(-0.3f, 5), 0.0f);
  EXPECT_NEAR(Arena_ShapeFigureLevel(0.5f, 4), 0.574349f, 1e-5f);
  EXPECT_FLOAT_EQ(Arena_ShapeFigureLevel(1.7f, 0), 1.7f);
  // The part table: 154 rows in the given order, variants on the media rows.
  int32_t rows = 0;
  while (ARENA_FIGURE_PART_TABLE[rows].part) ++rows;
  EXPECT_EQ(rows, ARENA_FIGURE_PART_ROWS);
  EXPECT_EQ(ARENA_FIGURE_PART_TABLE[0].part, 0xC2259268u);
  EXPECT_EQ(ARENA_FIGURE_PART_TABLE[1].slot, 0xB148D7A1u);
  EXPECT_EQ(ARENA_FIGURE_PART_TABLE[8].model, 0x5B2CC3D2u);
  EXPECT_STREQ(ARENA_FIGURE_PART_TABLE[24].name, "streetshadow");
  EXPECT_STREQ(ARENA_FIGURE_PART_TABLE[153].name, "st13");
  char name[40];
  Arena_FormFigureTextureName(ARENA_FIGURE_PART_TABLE[0], 0, name, 40);
  EXPECT_STREQ(name, "mediaface01");
  Arena_FormFigureTextureName(ARENA_FIGURE_PART_TABLE[0], 15, name, 40);
  EXPECT_STREQ(name, "mediaface08");
  Arena_FormFigureTextureName(ARENA_FIGURE_PART_TABLE[9], 4, name, 40);
  EXPECT_STREQ(name, "mediaplain05");
  Arena_FormFigureTextureName(ARENA_FIGURE_PART_TABLE[100], 12345, name, 40);
  EXPECT_STREQ(name, ARENA_FIGURE_PART_TABLE[100].name);
  // Play type 3 builds nothing, and nothing then updates, draws or ends.
  GameMode_SetPlayType(3);
  EXPECT_EQ(Arena_StartMediaFigures(), 0);
  Arena_UpdateMediaFigures(0.1f);
  Arena_DrawMediaFigures(1);
  Arena_EndMediaFigures();
  EXPECT_EQ(Arena_GetMediaFiguresState().model, nullptr);
  const uint16_t sample[4] = {1, 2, 3, 4};
  Arena_SetMediaFiguresSample(sample, sizeof sample);
  EXPECT_EQ(Arena_GetMediaFiguresState().pending, 0);
  GameMode_SetPlayType(0);
}

}  // namespace boards_match_test
