/*
 * Drops one burst of confetti over the court, built entirely inside a memory block that the caller
 * lends. Set-up stores the model, material node and texture and creates a private heap; starting
 * adds the block to that heap, builds the particle system in it and emits every piece at once.
 * From then on only a clock moves: advancing accumulates time, updating hands it to the emitter,
 * and drawing passes it to the particle system. Stopping gives the block back but keeps the set-up
 * for another start, while shutdown discards both.
 */
#include "presentation/arena/venue/confetti.h"

#include <cstring>
#include <new>

#include "engine/resource/resource_handler.h"
#include "gameplay/rules/stats/rules_queries.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/teams/team_data.h"
#include "engine/resource/resource_registry.h"
#include "presentation/arena/venue/arena_scene.h"
#include "presentation/overlay/media/particle_system.h"
#include "presentation/overlay/presentation_random.h"
#include "render/resource/pixel_convert.h"
#include "render/scene/materials/texture_slot.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_node.h"

namespace confetti_local {

constexpr uint32_t kFileHash = 0xC0F3771Au;
const float kMinimum[4] = {-1524.0f, -3276.8f, -3810.0f, 0.0f};
const float kMaximum[4] = {1524.0f, 3276.7f, 3810.0f, 6553.5f};

ARENA_CONFETTI_STATE state{};
// Static storage for the heap object, which is built by placement new; it is therefore ended by an
// explicit destructor call and never deleted.
alignas(KZHEAP2) unsigned char heap_storage[sizeof(KZHEAP2)];

float Random(float low, float high) {
  const float u = Util_RandomBitsToFloat(static_cast<uint32_t>(Overlay_GetPresentationRandom().Next()));
  return low + (high - low) * u;
}

// Expects 0xRRGGBB and looks up each byte separately: 0xFF8000 reads entries 255, 128 and 0. Alpha
// is fixed at 1.
void Linear(uint32_t rgb, float out[4]) {
  const float* table = Gfx_SrgbToLinearTable();
  out[0] = table[(rgb >> 16) & 0xFF];
  out[1] = table[(rgb >> 8) & 0xFF];
  out[2] = table[rgb & 0xFF];
  out[3] = 1.0f;
}

// The leading team's colours: the first team when the second's score is lower, else the second.
void ChooseColours() {
  // The defaults remain when the chosen side has no team record.
  uint32_t words[2] = {ARENA_CONFETTI_DEFAULT_COLOURS[0], ARENA_CONFETTI_DEFAULT_COLOURS[1]};
  const int32_t side = Rules_GetSideScore(1) < Rules_GetSideScore(0) ? 0 : 1;
  if (const TEAMDATA* team = side == 0 ? GameMode_GetHomeTeam() : GameMode_GetAwayTeam()) {
    const auto word = [](const uint8_t c[3]) { return uint32_t{c[0]} << 16 | uint32_t{c[1]} << 8 | c[2]; };
    words[0] = word(team->primary_colour);
    words[1] = word(team->secondary_colour);
  }
  for (int k = 0; k < 2; ++k) Linear(words[k], state.colours[k]);
}

}  // namespace confetti_local

namespace CTL = confetti_local;

const ARENA_CONFETTI_STATE& Arena_GetConfettiState() { return CTL::state; }

void Arena_InitConfetti() {
  auto* scene = static_cast<GFX_SCENE_INSTANCE*>(
      Util_FindResource(KZRESOURCE_DATA_KIND, 0, ARENA_CONFETTI_SCENE, ARENA_SCENE_TYPE, 0, nullptr, 0));
  auto* texture = static_cast<GFX_TEXTURE*>(
      Util_FindResource(KZRESOURCE_DATA_KIND, 0, ARENA_CONFETTI_TEXTURE, ARENA_TEXTURE_TYPE, 0, nullptr, 0));
  // Missing resources are passed on as null. Without a model a later start does nothing; without a
  // node the pieces are emitted but no material parameters are set.
  Arena_SetUpConfetti(scene ? scene->GetFirstSkeleton() : nullptr,
                      scene && scene->node_count > 0 ? scene->Nodes() : nullptr, texture);
}

void Arena_SetUpConfetti(const GFX_MODEL* model, GFX_SCENE_NODE* node, GFX_TEXTURE* texture) {
  ARENA_CONFETTI_STATE& s = CTL::state;
  // The heap is created once, so a repeated set-up replaces only the resources. Its memory arrives
  // later, when a start adds a region.
  if (!s.heap) {
    s.heap = new (CTL::heap_storage) KZHEAP2();
    s.heap->Init(0, nullptr, 0, u"confetti");
  }
  s.model = model;
  s.node = node;
  s.texture = texture;
  s.initialised = 1;
}

void Arena_StartConfetti(void* block, uint32_t length) {
  ARENA_CONFETTI_STATE& s = CTL::state;
  if (!s.initialised || s.running || !block || !s.model) return;
  if (!s.heap->AddRegion(block, length, CTL::kFileHash, __LINE__)) return;
  // Recorded only once the region has been added, so that Arena_StopConfetti never removes one the
  // heap did not accept. The block must stay valid until that stop.
  s.block = block;
  s.header = s.heap->Alloc(sizeof(PARTICLESYSTEM_SIMPLE), 16, 0, CTL::kFileHash, __LINE__);
  // Stopping doubles as the rollback for a partial start: it skips whatever is still null and
  // releases the rest.
  if (!s.header) return Arena_StopConfetti();
  s.emitter = new (s.header)
      PARTICLESYSTEM_SIMPLE(ARENA_CONFETTI_PIECES, s.model, s.heap, 0, CTL::kMinimum, CTL::kMaximum);
  if (!s.emitter->IsBuilt()) return Arena_StopConfetti();
  // Colours are fixed here from the score at the start; a later change of lead does not recolour
  // falling pieces.
  CTL::ChooseColours();
  if (s.node) {
    if (s.texture) Gfx_SetSceneTexture(s.node, ARENA_CONFETTI_TEXTURE_PARAMETER, s.texture);
    // Fall height 60 ft, 16 ft, pieces 1 by 0.75 inch.
    Gfx_SetSceneFloat4Parameter(s.node, ARENA_CONFETTI_SHAPE_PARAMETER, 1828.8f, 487.68f, 2.54f, 1.905f);
    for (int k = 0; k < 2; ++k)
      Gfx_SetSceneVectorParameter(s.node, ARENA_CONFETTI_COLOUR_PARAMETERS[k], 0, 1, s.colours[k]);
  }
  for (int32_t i = 0; i < ARENA_CONFETTI_PIECES; ++i) {
    // Pieces start on a flat grid, 256 to a row along x and one row further in z for every 256.
    // Piece 300 is column 44 of row 1, at x = 44 * 2.9765625 - 381, about -250.03, and z about
    // -635.08.
    const float position[3] = {static_cast<float>(i % 256) * 2.9765625f - 381.0f, 1828.8f,
                               static_cast<float>(i / 256) * 5.000625f - 640.08f};
    float velocity[3];
    // Separate statements fix the order of the random draws, four per piece; as arguments of one
    // call their order would be unspecified. The vertical range is wholly negative, so each piece
    // starts out moving down.
    velocity[0] = CTL::Random(-500.0f, 500.0f);
    velocity[1] = CTL::Random(-300.0f, -150.0f);
    velocity[2] = CTL::Random(-500.0f, 500.0f);
    const float spin = CTL::Random(0.0f, 110.0f);
    s.emitter->Emit(position, velocity, spin, 0.0f);
  }
  s.elapsed = s.emitter_time = 0.0f;
  // Set last, so advancing, updating and drawing ignore a system that is still being built.
  s.running = 1;
}

void Arena_AdvanceConfetti(float dt) {
  if (CTL::state.running) CTL::state.elapsed += dt;
}

void Arena_UpdateConfetti() {
  // Drawing uses this copy, so time added by Arena_AdvanceConfetti shows only after the next
  // update. Two advances of 0.016 s followed by one update move the picture by 0.032 s.
  if (CTL::state.running) CTL::state.emitter_time = CTL::state.elapsed;
}

void Arena_DrawConfetti(GFX_COMMAND_WRITER* writer) {
  if (CTL::state.running && CTL::state.emitter) CTL::state.emitter->Draw(writer, CTL::state.emitter_time);
}

void Arena_StopConfetti() {
  ARENA_CONFETTI_STATE& s = CTL::state;
  s.running = 0;
  // The order matters: the emitter lives in the header allocation, and that allocation lies in the
  // caller's block. It is destroyed, then freed, and only then is the region removed. Each pointer
  // is cleared, so a second stop does nothing.
  if (s.emitter) s.emitter->~PARTICLESYSTEM_SIMPLE();
  s.emitter = nullptr;
  if (s.header) s.heap->Free(s.header, CTL::kFileHash, __LINE__);
  s.header = nullptr;
  if (s.block) s.heap->RemoveRegion(s.block);
  s.block = nullptr;
}

void Arena_ShutdownConfetti() {
  ARENA_CONFETTI_STATE& s = CTL::state;
  // The block has to leave the heap before the heap is destroyed. The reset then clears the heap
  // pointer and the initialised flag, so starts are refused until the next set-up builds a new
  // heap.
  if (s.running || s.block) Arena_StopConfetti();
  if (s.heap) s.heap->~KZHEAP2();
  s = ARENA_CONFETTI_STATE{};
}

int32_t Arena_IsConfettiRunning() { return CTL::state.running; }
