/*
 * Dresses the court for the dunk contest from one set of module-wide state: a copied service
 * table, borrowed scene rows, four slots and the presentation block. Set-up clears the block and
 * slots, places the props and builds the camera anchors. Afterwards the per-update call resolves
 * each filled slot to a row and its two instances, then sends both the same transform and time.
 * Services are tested before use, so without them slots empty themselves and props go
 * unregistered. The overlay's queries index the same rows and block, and answer 0 when an index is
 * out of range.
 */
#include "gameplay/contests/dunk_contest_scenes.h"

#include <cmath>

#include "engine/font/text.h"
#include "engine/math/random.h"
#include "engine/text/format.h"
#include "gameplay/courteval/contests/dunk_contest_update.h"
#include "gameplay/courteval/contests/contest_queries.h"
#include "league/game_mode/settings/game_settings.h"

namespace dunk_contest_scenes_local {

DUNK_SCENE_SERVICES services{};
const DUNK_SCENE_ROW* rows = nullptr;
int32_t row_count = 0;
DUNK_SCENE_SLOT slots[DUNK_SCENE_SLOTS] = {};
DUNK_PRESENTATION_BLOCK block{};
KZMATRIX anchors[4] = {};

constexpr float kFoot = 30.48f;
constexpr int32_t kHalfTurn = 0x8000;
constexpr float kPropZ = -762.0f;
constexpr float kPropX[DUNK_PROPS] = {1371.6f, 762.0f, 457.2f, 152.4f, -1371.6f, -762.0f, -457.2f, -152.4f};
constexpr float kPropHeadingDegrees = 0.0f;
constexpr float kPropJitter = 1820.0f;  // random x 1820 - 910: up to 5 degrees either way
constexpr float kAnchors[2][3] = {{-86.868f, 270.256f, -1315.466f}, {86.868f, 371.602f, -1310.64f}};

// A full turn is 65536 units, so 135 degrees gives 24576. The mask folds negative angles into the
// same range: -90 gives -16384, which becomes 49152.
int32_t Angle16(float degrees) { return static_cast<int32_t>(degrees * 65536.0f / 360.0f) & 0xFFFF; }
float Random() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }

void Identity(KZMATRIX* m) {
  *m = KZMATRIX{};
  for (int32_t i = 0; i < 4; ++i) m->m[i][i] = 1.0f;
}
// Overwrites the translation row rather than adding to it, so call it after the matrix has been
// filled.
void Translate(KZMATRIX* m, float x, float y, float z) {
  m->m[3][0] = x;
  m->m[3][1] = y;
  m->m[3][2] = z;
}

// Row 0 is a valid index, so an empty slot needs -1; zeroed memory would name the first row.
void ClearSlots() {
  for (DUNK_SCENE_SLOT& s : slots) s = DUNK_SCENE_SLOT{-1, 0, 1, 0.0f};
}

void BuildAnchors() {
  for (int32_t i = 0; i < 2; ++i) {
    Identity(&anchors[i]);
    Translate(&anchors[i], kAnchors[i][0], kAnchors[i][1], kAnchors[i][2]);
    // The other basket's pair: z negated, the order swapped.
    Identity(&anchors[3 - i]);
    Translate(&anchors[3 - i], kAnchors[i][0], kAnchors[i][1], -kAnchors[i][2]);
  }
}

// The time within the scene: the target moved on a length when it lies
// before the start, the blend, then back into the range by one length.
float SceneTime(float start, float target, float length, float progress) {
  if (length > 0.0f && target < start) target += length;
  float t = start + (target - start) * progress;
  if (length > 0.0f && t >= length) t -= length;
  return t;
}

}  // namespace dunk_contest_scenes_local

namespace DCS = dunk_contest_scenes_local;

const DUNK_SCENE_PLACEMENT DUNK_SCENE_PLACEMENT_ROWS[DUNK_SCENE_PLACEMENTS] = {
    {0.0f, 35.5f, 90.0f}, {-4.5f, 37.5f, 135.0f}, {4.5f, 37.5f, 45.0f}};

void GameType_SetDunkSceneServices(const DUNK_SCENE_SERVICES* services) {
  DCS::services = services ? *services : DUNK_SCENE_SERVICES{};
}
const DUNK_SCENE_SERVICES& GameType_GetDunkSceneServices() { return DCS::services; }

void GameType_SetDunkSceneRows(const DUNK_SCENE_ROW* rows, int32_t count) {
  // The pointer is kept, not the rows, so the caller's array must outlive its use here. Null rows
  // always go with a count of 0, which lets the later index checks stand in for a null check.
  DCS::rows = rows && count > 0 ? rows : nullptr;
  DCS::row_count = DCS::rows ? count : 0;
}

const DUNK_SCENE_ROW* GameType_GetDunkSceneRows(int32_t* count) {
  if (count) *count = DCS::row_count;
  return DCS::rows;
}

DUNK_SCENE_SLOT* GameType_GetContestSceneSlots() { return DCS::slots; }
DUNK_PRESENTATION_BLOCK* GameType_GetContestPresentationBlock() { return &DCS::block; }

const KZMATRIX* GameType_GetDunkCameraAnchor(int32_t i) { return i >= 0 && i < 4 ? &DCS::anchors[i] : nullptr; }

void GameType_SetUpDunkDressing() {
  // Zeroing leaves scene and caption at index 0, which is in range, so the caption query answers
  // with the first caption from here on.
  DCS::block = DUNK_PRESENTATION_BLOCK{};
  DCS::ClearSlots();
  if (GameMode_IsLocalVariant2()) GameType_PlaceDunkProps();
  DCS::BuildAnchors();
}

void GameType_PlaceDunkProps() {
  const DUNK_SCENE_SERVICES& s = DCS::services;
  void* model = s.Resource_FindPropResource ? s.Resource_FindPropResource(DUNK_PROP_MODEL_TYPE) : nullptr;
  void* collision = s.Resource_FindPropResource ? s.Resource_FindPropResource(DUNK_PROP_COLLISION_TYPE) : nullptr;
  for (int32_t i = 0; i < DUNK_PROPS; ++i) {
    // Drawn before the resources are checked, so the shared game generator advances equally
    // whether or not the props can be registered.
    const int32_t jitter = static_cast<int32_t>(DCS::Random() * DCS::kPropJitter - DCS::kPropJitter / 2.0f);
    KZMATRIX m;
    // The jitter can be negative: -910 is masked to 64626, the same heading.
    Util_MatrixFromAngleY(&m, (DCS::Angle16(DCS::kPropHeadingDegrees) + jitter) & 0xFFFF);
    DCS::Translate(&m, DCS::kPropX[i], 0.0f, DCS::kPropZ);
    if (model && collision && s.Collision_RegisterTransform) s.Collision_RegisterTransform(collision, model, &m);
  }
  CourtEval_ResetContestBalls();
}

void GameType_PlaceContestScene(KZMATRIX* out, const DUNK_SCENE_PLACEMENT& placement, int32_t side) {
  if (!out) return;
  // Side -1 adds half a turn here and negates x and z below, which together rotate the placement
  // about the court's centre. Placement 1 lands at x -137.16, z 1143 with angle 24576 for side 1,
  // and at x 137.16, z -1143 with angle 57344 for side -1.
  const int32_t turn = DCS::Angle16(placement.yaw_degrees) + (side == 1 ? 0 : DCS::kHalfTurn);
  Util_MatrixFromAngleY(out, turn & 0xFFFF);
  const float d = static_cast<float>(side);
  DCS::Translate(out, placement.x_feet * DCS::kFoot * d, 0.0f, placement.z_feet * DCS::kFoot * d);
}

void GameType_UpdateContestScenes(DUNK_SCENE_SLOT* slots, const float* targets, float progress) {
  const DUNK_SCENE_SERVICES& s = DCS::services;
  for (int32_t k = 0; slots && k < DUNK_SCENE_SLOTS; ++k) {
    DUNK_SCENE_SLOT& slot = slots[k];
    if (slot.row < 0) continue;
    const DUNK_SCENE_ROW* row = slot.row < DCS::row_count ? &DCS::rows[slot.row] : nullptr;
    void* a = row && s.Scene_FindInstance ? s.Scene_FindInstance(DUNK_SCENE_CONTEXT, DUNK_SCENE_KIND, row->instance_a)
                                          : nullptr;
    void* b = row && s.Scene_FindInstance ? s.Scene_FindInstance(DUNK_SCENE_CONTEXT, DUNK_SCENE_KIND, row->instance_b)
                                          : nullptr;
    // Both instances are required, so a scene never plays by half. The slot is emptied in the
    // caller's array and stays so until it is filled again.
    if (!a || !b || slot.placement < 0 || slot.placement >= DUNK_SCENE_PLACEMENTS) {
      slot.row = -1;
      continue;
    }
    KZMATRIX m;
    GameType_PlaceContestScene(&m, DUNK_SCENE_PLACEMENT_ROWS[slot.placement], slot.side);
    // Without targets the slot holds at its start time, whatever the progress.
    const float t = DCS::SceneTime(slot.start, targets ? targets[k] : slot.start, row->length, progress);
    for (void* instance : {a, b}) {
      if (s.Scene_SetInstanceTransform) s.Scene_SetInstanceTransform(instance, &m);
      if (s.Scene_SetInstanceTime) s.Scene_SetInstanceTime(instance, t);
    }
  }
}

uint32_t GameType_GetContestSceneName() {
  const int32_t i = DCS::block.scene;
  return i >= 0 && i < DCS::row_count ? DCS::rows[i].name : 0u;
}

uint32_t GameType_GetContestCaption() {
  const int32_t i = DCS::block.caption;
  return i >= 0 && i < 3 ? DUNK_CAPTIONS[i] : 0u;
}

int32_t GameType_IsContestModeTwo(const GAME_ACTOR* actor) { return actor && DCS::block.mode == 2 ? 1 : 0; }

void GameType_PrintDunkScoreToBeat(KZTEXT* text) {
  if (!text) return;
  int32_t best = CourtEval_GetBestDunkPoints();
  // The argument keeps the address of best, and the list that of the argument, so both locals must
  // stay alive through the print call.
  FORMAT_ARGUMENT argument{&best, Util_WriteArgInt32};
  FORMAT_ARGUMENT_LIST list{0, 1, &argument};
  text->PrintText(DUNK_SCORE_TO_BEAT_TEXT, &list);
}
