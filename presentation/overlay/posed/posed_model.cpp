/*
 * Keeps one record per posed player model and draws the registered models outside the gameplay
 * simulation. A record is first initialised from a descriptor, then given clips and expressions,
 * and each update submits it as a pose request with a time step. Drawing takes no record: it runs
 * the player-model manager's passes inside the arena's render mode, so updates have to come before
 * it. Outside calls mostly go through one shared service table, whose empty entries are skipped or
 * answer zero.
 */
#include "presentation/overlay/posed/posed_model.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "presentation/arena/boards/video_boards.h"
#include "presentation/arena/court/scene_model_queue.h"
#include "presentation/arena/venue/arena_scene.h"
#include "presentation/arena/venue/light_show.h"
#include "presentation/flow/global_lighting.h"
#include "render/command/module_data.h"
#include "render/command/render_state.h"
#include "render/effects/fullscreen_effects.h"
#include "render/playermodel/manager/player_manager.h"
#include "render/view/view.h"

namespace posed_model_local {

constexpr int32_t kLoaderFlagBit = 0x10;
constexpr int32_t kPartsKindA = 1, kPartsKindB = 2, kNoPartsKind = 15;
constexpr float kExpressionValue = 0.2f;
constexpr uint32_t kVenueColourRegister = 24;
constexpr int32_t kUpdatePass = 3, kBodyPass = 1, kHeadPass = 2, kEndOfFramePass = 7;

POSED_MODEL_SERVICES services;

int32_t Ask(int32_t (*f)()) { return f ? f() : 0; }
void Run(void (*f)()) {
  if (f) f();
}

// The null test here covers both public expression setters, which pass their record on unchecked.
void SetExpression(POSED_MODEL* record, int32_t expression, float start, float value) {
  if (record) Presentation_SetFacialExpression(&record->face, expression, nullptr, nullptr, start, value);
}

}  // namespace posed_model_local

namespace PML = posed_model_local;

void Overlay_SetPosedModelServices(const POSED_MODEL_SERVICES* s) { PML::services = s ? *s : POSED_MODEL_SERVICES{}; }
const POSED_MODEL_SERVICES& Overlay_GetPosedModelServices() { return PML::services; }

// The angle isn't wrapped to one turn: 90 degrees gives 16384, -90 gives -16384 and 450 gives
// 81920. The product is formed in double so that large angles keep their fraction until the
// rounding.
int32_t Overlay_HeadingFromDegrees(float degrees) {
  return static_cast<int32_t>(std::round(static_cast<double>(degrees) * 65536.0 / 360.0));
}

int32_t Overlay_InitPosedModel(const void* source, const POSED_MODEL_DESCRIPTOR* descriptor, POSED_MODEL* record,
                               int32_t flags, int32_t value) {
  if (!source || !descriptor || !record) return 0;
  const POSED_MODEL_SERVICES& s = PML::services;
  std::memcpy(record->position, descriptor->position, sizeof record->position);
  record->value = descriptor->value;
  record->heading = Overlay_HeadingFromDegrees(descriptor->heading_degrees);
  record->words[0] = descriptor->words[0];
  record->words[1] = descriptor->words[1];
  record->descriptor_flag = (flags & POSED_MODEL_DESCRIPTOR_FLAG) != 0;
  record->far_value = FLT_MAX;
  // With the keep flag the record must already hold a valid channel, because it is read as it
  // stands. Without the flag the channel is zeroed, so a first animation set with blend finds no
  // clip to blend from.
  if (!(flags & POSED_MODEL_KEEP_ANIMATION)) record->current = POSED_MODEL_CHANNEL{};
  record->previous = POSED_MODEL_CHANNEL{};
  record->blend_active = 0;
  // Elapsed time equal to the duration marks the blend as already over, in line with blend_active
  // 0.
  record->blend_elapsed = POSED_MODEL_BLEND;
  record->blend_duration = POSED_MODEL_BLEND;
  // During a match, a commercial sequence or the boot sequence the record keeps the caller's
  // source and takes parts through its loader. Otherwise the source is only a key: the registered
  // model made from it replaces it, and may be null while the call still returns 1.
  if (PML::Ask(s.Main_GetActiveMatch) || PML::Ask(s.Arena_IsCommercialSequenceActive) ||
      PML::Ask(s.Main_GetBootSequenceFlag)) {
    record->source = source;
    int32_t kind = 0;
    void* parts[POSED_MODEL_PARTS] = {};
    uint32_t loader_flags = 0;
    const void* loader = s.PlayerModel_GetLoader ? s.PlayerModel_GetLoader(source, &kind, parts, &loader_flags) : nullptr;
    if (loader) {
      record->loader = loader;
      // Kinds 1 and 2 deliver parts and a flag word; kind 15 is accepted but leaves the parts
      // alone. Any other kind ends the call with the record half written: its face, orientation
      // and first_update are not set, so a result of 0 means the record must not be used.
      if (kind == PML::kPartsKindA || kind == PML::kPartsKindB) {
        std::memcpy(record->parts, parts, sizeof record->parts);
        record->loader_flag = (loader_flags & PML::kLoaderFlagBit) != 0;
      } else if (kind != PML::kNoPartsKind) {
        return 0;
      }
    }
  } else {
    record->source = s.PlayerModel_FindBySource ? s.PlayerModel_FindBySource(source) : nullptr;
    record->loader = nullptr;
    for (void*& p : record->parts) p = nullptr;
    if (record->source && s.PlayerModel_GetParts) s.PlayerModel_GetParts(record->source, record->parts);
    record->loader_flag = 0;
  }
  // The face is reset before its expression is set, since a reset afterwards would undo it.
  Presentation_ResetFacialController(&record->face);
  PML::SetExpression(record, 0, 0.0f, PML::kExpressionValue);
  record->first_update = !(flags & POSED_MODEL_NO_FIRST_STEP);
  std::memcpy(record->orientation, descriptor->orientation, sizeof record->orientation);
  record->caller_value = value;
  return 1;
}

void Overlay_UpdatePosedModel(POSED_MODEL* record) {
  if (!record) return;
  const POSED_MODEL_SERVICES& s = PML::services;
  // The first update after initialisation steps a fixed 0.25 seconds whatever the frame time;
  // later ones use the raw frame time, or 0 without that service. The flag is cleared only after
  // the pose has been submitted, so the receiver can still see it in the record.
  const float dt = record->first_update ? POSED_MODEL_FIRST_STEP
                                        : (s.Main_GetRawFrameTime ? s.Main_GetRawFrameTime() : 0.0f);
  if (s.PlayerModel_SubmitPose) s.PlayerModel_SubmitPose(record, POSED_MODEL_POSE_REQUEST, dt);
  if (record->scene_queued && s.Arena_UpdateSceneModel) s.Arena_UpdateSceneModel(record->scene_entry, 0);
  record->first_update = 0;
}

void Overlay_UpdatePosedModels(int32_t count, POSED_MODEL* first) {
  for (int32_t i = 0; first && i < count; ++i) Overlay_UpdatePosedModel(first + i);
}

void Overlay_SetPosedModelAnimation(POSED_MODEL* record, const ANIM_CLIP* animation, int32_t play_mode, float start,
                                    float end, float rate, int32_t blend) {
  if (!record) return;
  // This is a reference, so the copy into the previous channel has to happen before the assignment
  // at the end overwrites it.
  const POSED_MODEL_CHANNEL& c = record->current;
  // Modes 1 and 2 qualify whatever their range; another mode needs an end past its start. A clip
  // held on one frame, with start and end both 1.0, is therefore replaced without a blend.
  if (blend && c.animation && (c.play_mode == 1 || c.play_mode == 2 || c.end > c.start)) {
    record->previous = c;
    record->blend_active = 1;
    record->blend_elapsed = 0.0f;
  }
  // The start is given twice because the second one is the channel's current time.
  record->current = POSED_MODEL_CHANNEL{animation, start, start, end, rate, play_mode};
}

void Overlay_SetPosedModelExpression(POSED_MODEL* record, int32_t expression, int32_t blend) {
  PML::SetExpression(record, expression, blend ? PML::kExpressionValue : 0.0f, PML::kExpressionValue);
}

void Overlay_SetPosedModelExpressionAt(POSED_MODEL* record, int32_t expression, float time, int32_t blend) {
  PML::SetExpression(record, expression, time, blend ? PML::kExpressionValue : 0.0f);
}

void Overlay_PreparePosedModelView() {
  const POSED_MODEL_SERVICES& s = PML::services;
  // Both hooks are read before either is cleared, and put back once the view set-up has run, so
  // the main frame finds them unchanged. The render effects are set up after that, with the hooks
  // in place again.
  const POSED_FRAME_HOOK a = s.Main_GetFrameHookA ? s.Main_GetFrameHookA() : nullptr;
  const POSED_FRAME_HOOK b = s.Main_GetFrameHookB ? s.Main_GetFrameHookB() : nullptr;
  if (s.Main_SetFrameHookA) s.Main_SetFrameHookA(nullptr);
  if (s.Main_SetFrameHookB) s.Main_SetFrameHookB(nullptr);
  PML::Run(s.Main_FlipViewBuffers);
  if (s.Main_PrepareFrameView) s.Main_PrepareFrameView(0);
  PML::Run(s.Main_ApplyViewParameters);
  if (s.Main_SetFrameHookA) s.Main_SetFrameHookA(a);
  if (s.Main_SetFrameHookB) s.Main_SetFrameHookB(b);
  PML::Run(s.Gfx_SetUpRenderEffects);
}

void Overlay_DrawPosedModels(int32_t effects_flag, int32_t queue_flag, int32_t effects_view, int32_t reset_flag) {
  // The update pass runs before the render mode begins; the three drawing passes need its results.
  PlayerModel_DrawPass(PML::kUpdatePass);
  GFX_VIEW* view = Gfx_GetCurrentView();
  ARENA_RENDER_MODE saved{};
  // The saved mode is handed back at the end of the function, so an early return in between would
  // leave the arena's mode switched on.
  Arena_BeginRenderMode(&saved, view);
  Arena_ApplyVenueColour(0, view);
  Arena_PrepareDraw();
  Presentation_SetupPropMaterial(nullptr, 0.0f);
  // Posed models stand outside the venue's light.
  if (GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter()) {
    // White is written after the venue colour has been applied, so it is the value the passes find
    // in that register.
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    Gfx_SetVertexConstant(writer, PML::kVenueColourRegister, white, 0);
    Gfx_SetPixelConstant(writer, PML::kVenueColourRegister, white, 0);
  }
  // The effects bracket encloses the body, head and end-of-frame passes and the scene queue, so
  // queued scene models go through the effects as well.
  if (effects_flag) Gfx_BeginFullScreenEffects(effects_view);
  for (int32_t pass : {PML::kBodyPass, PML::kHeadPass, PML::kEndOfFramePass}) PlayerModel_DrawPass(pass);
  if (queue_flag) {
    Arena_FlushSceneQueue(1, 0);
    Arena_EndSceneQueue();
  }
  if (effects_flag) Gfx_ApplyFullScreenEffects();
  if (reset_flag) PML::Run(PML::services.Gfx_ClearEffectCounter);
  Arena_EndRenderMode(&saved);
}

void Overlay_UpdateAndDrawPosedModel(POSED_MODEL* record, int32_t effects_flag, int32_t prepare_flag,
                                     int32_t effects_view) {
  // A null record skips only the update; the view set-up and the drawing still run for whatever is
  // registered.
  Overlay_UpdatePosedModels(1, record);
  if (prepare_flag) Overlay_PreparePosedModelView();
  Overlay_DrawPosedModels(effects_flag, 1, effects_view, 1);
}
