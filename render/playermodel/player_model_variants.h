// The seven player model variants. Floor (detail levels 0 and 1): body,
// head, jersey and shorts with up to four rig runners run as frame jobs;
// floor without cloth (level 2): shared low-detail bodies, no runners.
// Bench (levels 0 and 1): body and head, each with its bench rig; bench
// without cloth: one part. Gameplay (mode 3 at level 2): loads body, head
// and garments, draws the body. Reflection and low-detail reflection: one
// part drawn in the floor reflection pass.
//
// Each variant instantiates itself into a player's memory from a template
// (PlayerModel_Instantiate, chosen by class-name hash).
//
// Main thread only.
#pragma once
#include <cstdint>

#include "render/playermodel/floor_inputs.h"
#include "render/playermodel/player_model.h"
#include "render/rig/rig_runtime.h"

struct GFX_PALETTE_BLOCK;

// Body models of the floor model by body kind 0..3.
extern const uint32_t PLAYERMODEL_FLOOR_BODIES[4];
// The body kind of a player (bits 9-11 of word 39, signed); a kind above 3
// (read as negative) has no body and is kind 1, the default body.
int32_t PlayerModel_GetBodyKind(const MATCH_PLAYER* player);
// The uniform style (bits 9-11 of word 1 of the uniform record), 0 without.
int32_t PlayerModel_GetUniformStyle(const MATCH_PLAYER* player);

// The floor model's job-graph links: m after 1; 2 after 1, 3 and 4; o after
// 3; t after 4; h after 2. Missing jobs (null) are skipped.
struct PLAYERMODEL_FLOOR_JOBS {
  KZJOBGRAPH_JOB* job1;
  KZJOBGRAPH_JOB* job2;
  KZJOBGRAPH_JOB* job3;
  KZJOBGRAPH_JOB* job4;
  KZJOBGRAPH_JOB* head;
  KZJOBGRAPH_JOB* body;
  KZJOBGRAPH_JOB* jersey;
  KZJOBGRAPH_JOB* shorts;
};
// add(dependent, prerequisite) for every link whose two jobs exist.
void PlayerModel_LinkFloorJobs(const PLAYERMODEL_FLOOR_JOBS* jobs,
                               int (*add)(KZJOBGRAPH_JOB* dependent, KZJOBGRAPH_JOB* prerequisite));

class PLAYERMODEL_FLOOR final : public PLAYERMODEL {
 public:
  PLAYERMODEL_FLOOR() : PLAYERMODEL(PLAYERMODEL_FLOOR_CLASS) {}
  ~PLAYERMODEL_FLOOR() override;
  void PrepareParts(MATCH_PLAYER* player) override;
  int32_t BeginDraw(PLAYERMODEL_NODE* node) override;
  void AttachRigPrograms(MATCH_PLAYER* player, const PLAYERMODEL_OPTIONS* options) override;
  void FinishRigJobs() override;
  int32_t Init() override;
  void ReleaseParts() override;
  void BindColorTextures(MATCH_PLAYER* player) override;
  void Update(PLAYERMODEL_NODE* node) override;
  void DrawFirst(PLAYERMODEL_NODE* node) override;
  void DrawSecond(PLAYERMODEL_NODE* node) override;
  void CompleteRigJobs(PLAYERMODEL_NODE* node) override;
  void BindMaterials(MATCH_PLAYER* player, int32_t flag) override;
  void RenderToTextures(int32_t index) override;
  void SelectLods(MATCH_PLAYER* player) override;
  GFX_SCENE_INSTANCE* GetPart(int32_t index) override;
  int32_t HasCloth() override { return 1; }
  void RegisterEffect() override;

  void SetPart(int32_t index, GFX_SCENE_INSTANCE* resource, MATCH_PLAYER* player);
  void Instantiate(PLAYERMODEL_FLOOR* source, MATCH_PLAYER* player, uint8_t** cursor);
  // The garments without output (BeginDraw) or with it (CompleteRigJobs).
  void StepCloth(PLAYERMODEL_NODE* node, int32_t with_output);

  PLAYERMODEL_PART parts[5]{};
  // 0: the second program on the body, 1: the main program on the head,
  // 2 and 3: the jersey's and the shorts' programs.
  NEW_MATHNODE_COMPUTER_JOBGRAPH runners[4];
  int32_t effect = 1;
  int32_t cloth_active = 1;
  int32_t cloth_started = 0;
  int32_t on_court[4]{};
  int32_t no_extra_jobs = 1;
  int32_t culled = 0;
  // 1 once this frame's Update set the programs up: a frame without it runs
  // none, where the runners' tables still name an earlier frame's memory.
  int32_t rigs_set_up = 0;
  GFX_PALETTE_BLOCK* palettes[4]{};  // body, head, jersey, shorts
  uintptr_t draw_results[5]{};
  float* head_parameters = nullptr;
  float channels[PLAYERMODEL_CHANNEL_COUNT]{};
};

class PLAYERMODEL_FLOOR_NOCLOTH final : public PLAYERMODEL {
 public:
  PLAYERMODEL_FLOOR_NOCLOTH() : PLAYERMODEL(PLAYERMODEL_FLOOR_NOCLOTH_CLASS) {}
  void PrepareParts(MATCH_PLAYER* player) override;
  int32_t BeginDraw(PLAYERMODEL_NODE* node) override;
  void AttachRigPrograms(MATCH_PLAYER* player, const PLAYERMODEL_OPTIONS* options) override;
  void FinishRigJobs() override;
  int32_t Init() override;
  void ReleaseParts() override;
  void BindColorTextures(MATCH_PLAYER* player) override;
  void Update(PLAYERMODEL_NODE* node) override;
  void DrawFirst(PLAYERMODEL_NODE* node) override;
  void DrawSecond(PLAYERMODEL_NODE* node) override;
  void SelectLods(MATCH_PLAYER* player) override;
  GFX_SCENE_INSTANCE* GetPart(int32_t index) override;
  int32_t HasCloth() override { return 0; }
  void RegisterEffect() override;

  void Instantiate(PLAYERMODEL_FLOOR_NOCLOTH* source, MATCH_PLAYER* player, uint8_t** cursor);

  PLAYERMODEL_PART parts[5]{};
  int32_t culled = 0;
  float* head_parameters = nullptr;
};

class PLAYERMODEL_GAMEPLAY final : public PLAYERMODEL {
 public:
  PLAYERMODEL_GAMEPLAY() : PLAYERMODEL(PLAYERMODEL_GAMEPLAY_CLASS) {}
  void PrepareParts(MATCH_PLAYER* player) override;
  int32_t BeginDraw(PLAYERMODEL_NODE* node) override;
  void AttachRigPrograms(MATCH_PLAYER* player, const PLAYERMODEL_OPTIONS* options) override;
  void FinishRigJobs() override { NotifyPartsChanged(); }
  int32_t Init() override;
  void ReleaseParts() override;
  void BindColorTextures(MATCH_PLAYER* player) override;
  void Update(PLAYERMODEL_NODE* node) override;
  void DrawFirst(PLAYERMODEL_NODE* node) override;
  void DrawSecond(PLAYERMODEL_NODE* node) override { BeginDraw(node); }
  void SelectLods(MATCH_PLAYER* player) override;
  GFX_SCENE_INSTANCE* GetPart(int32_t index) override;
  int32_t HasCloth() override { return 0; }
  void RegisterEffect() override;

  void Instantiate(PLAYERMODEL_GAMEPLAY* source, MATCH_PLAYER* player, uint8_t** cursor);

  PLAYERMODEL_PART parts[5]{};
  int32_t culled = 0;
  int32_t shorts_style = 0;
};

// A low-detail part of the gameplay model (index 0..4): the gameplay
// visibility rules for the index, then the part stored with its creation
// flags and the extra flags (an instanced part rebuilt in place).
void PlayerModel_GameplaySetPart(PLAYERMODEL_GAMEPLAY* model, int32_t index, GFX_SCENE_INSTANCE* resource,
                                 uint32_t extra_flags, MATCH_PLAYER* player);

class PLAYERMODEL_BENCH final : public PLAYERMODEL {
 public:
  PLAYERMODEL_BENCH() : PLAYERMODEL(PLAYERMODEL_BENCH_CLASS) {}
  ~PLAYERMODEL_BENCH() override;
  void PrepareParts(MATCH_PLAYER* player) override;
  int32_t BeginDraw(PLAYERMODEL_NODE* node) override;
  void AttachRigPrograms(MATCH_PLAYER* player, const PLAYERMODEL_OPTIONS* options) override;
  void FinishRigJobs() override;
  int32_t Init() override;
  void ReleaseParts() override;
  void BindColorTextures(MATCH_PLAYER* player) override;
  void Update(PLAYERMODEL_NODE* node) override;
  void DrawFirst(PLAYERMODEL_NODE* node) override;
  void DrawSecond(PLAYERMODEL_NODE* node) override;
  void RenderToTextures(int32_t index) override;
  void SelectLods(MATCH_PLAYER* player) override;
  GFX_SCENE_INSTANCE* GetPart(int32_t index) override;
  int32_t HasCloth() override { return 1; }
  void RegisterEffect() override;

  void Instantiate(PLAYERMODEL_BENCH* source, MATCH_PLAYER* player, uint8_t** cursor);

  PLAYERMODEL_PART body{};  // part 2
  PLAYERMODEL_PART head{};  // part 3
  NEW_MATHNODE_COMPUTER_JOBGRAPH runners[2];  // body, head
  int32_t effect = 1;
  int32_t hidden = 0;
  GFX_PALETTE_BLOCK* body_palette = nullptr;
  GFX_PALETTE_BLOCK* head_palette = nullptr;
};

// The head's face node parameters copied onto the body's skin nodes, then
// the model's materials.
void PlayerModel_BindBenchMaterials(PLAYERMODEL_BENCH* model, MATCH_PLAYER* player);

class PLAYERMODEL_BENCH_NOCLOTH final : public PLAYERMODEL {
 public:
  PLAYERMODEL_BENCH_NOCLOTH() : PLAYERMODEL(PLAYERMODEL_BENCH_NOCLOTH_CLASS) {}
  void PrepareParts(MATCH_PLAYER* player) override;
  int32_t BeginDraw(PLAYERMODEL_NODE* node) override;
  void AttachRigPrograms(MATCH_PLAYER* player, const PLAYERMODEL_OPTIONS* options) override;
  void FinishRigJobs() override { NotifyPartsChanged(); }
  int32_t Init() override;
  void ReleaseParts() override;
  void BindColorTextures(MATCH_PLAYER* player) override;
  void Update(PLAYERMODEL_NODE* node) override;
  void DrawFirst(PLAYERMODEL_NODE* node) override;
  void SelectLods(MATCH_PLAYER*) override {}
  GFX_SCENE_INSTANCE* GetPart(int32_t index) override { return index == 2 ? part.instance : nullptr; }
  int32_t HasCloth() override { return 0; }
  void RegisterEffect() override {}

  void Instantiate(PLAYERMODEL_BENCH_NOCLOTH* source, MATCH_PLAYER* player, uint8_t** cursor);

  PLAYERMODEL_PART part{};
  int32_t hidden = 0;
  int32_t shorts_style = 0;
};

// The reflection models; the low-detail one adds its visibility rules and
// draws its shoes through the shoe rule.
class PLAYERMODEL_REFLECTION : public PLAYERMODEL {
 public:
  PLAYERMODEL_REFLECTION() : PLAYERMODEL(PLAYERMODEL_REFLECTION_CLASS) {}
  void PrepareParts(MATCH_PLAYER* player) override;
  void AttachRigPrograms(MATCH_PLAYER* player, const PLAYERMODEL_OPTIONS* options) override;
  void FinishRigJobs() override {}
  int32_t Init() override;
  void ReleaseParts() override;
  void BindColorTextures(MATCH_PLAYER* player) override;
  void DrawFirst(PLAYERMODEL_NODE* node) override;
  void SelectLods(MATCH_PLAYER*) override {}
  GFX_SCENE_INSTANCE* GetPart(int32_t index) override { return index == 2 ? part.instance : nullptr; }
  int32_t HasCloth() override { return 0; }
  void RegisterEffect() override {}

  void Instantiate(PLAYERMODEL_REFLECTION* source, MATCH_PLAYER* player, uint8_t** cursor);

  PLAYERMODEL_PART part{};

 protected:
  PLAYERMODEL_REFLECTION(uint32_t class_hash) : PLAYERMODEL(class_hash) {}
  // 1 for the low-detail model.
  virtual int32_t IsLow() const { return 0; }
};

class PLAYERMODEL_REFLECTION_LO final : public PLAYERMODEL_REFLECTION {
 public:
  PLAYERMODEL_REFLECTION_LO() : PLAYERMODEL_REFLECTION(PLAYERMODEL_REFLECTION_LO_CLASS) {}
  int32_t Init() override;
  void AttachRigPrograms(MATCH_PLAYER* player, const PLAYERMODEL_OPTIONS* options) override;
  void BindColorTextures(MATCH_PLAYER* player) override;
  void DrawFirst(PLAYERMODEL_NODE* node) override;

 protected:
  int32_t IsLow() const override { return 1; }
};
