/*
 * Owns the one arena scene state and carries it through a match: Arena_InitVenue restores it,
 * Arena_StartScene looks up five scenes and sets them up, Arena_UpdateScene advances and records
 * them, the draw calls submit them by pass, and Arena_EndScene tears them down. The ready word,
 * set when the replay channel links, gates updates and draw passes. Three clocks drive the main
 * scene: one unwrapped, one looping and one ramping on request. Live updates and replay samples
 * share the functions that pose the scene. Other systems are reached through optional function
 * pointers.
 */
#include "presentation/replay/replay_recorder.h"
#include "presentation/replay/replay_stream.h"
#include "presentation/arena/venue/arena_scene.h"

#include <cmath>
#include <cstring>

#include "engine/hash/name_hash.h"
#include "engine/memory/main_heap.h"
#include "engine/resource/resource_handler.h"
#include "engine/resource/resource_parameters.h"
#include "engine/resource/resource_registry.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/general_options.h"
#include "league/records/teams/team_queries.h"
#include "league/roster/history/arena_records.h"
#include "presentation/arena/models/arena_model.h"
#include "presentation/arena/venue/arena_locators.h"
#include "presentation/arena/venue/led_panels.h"
#include "presentation/arena/venue/light_show.h"
#include "presentation/arena/venue/venue_glows.h"
#include "presentation/arena/venue/part_visibility.h"
#include "render/command/module_data.h"
#include "render/command/render_state.h"
#include "render/scene/materials/texture_slot.h"
#include "render/scene/scene_channel.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_part.h"
#include "render/view/view.h"
#include "ui/scene/arena_spot.h"

namespace arena_scene_local {

constexpr uint32_t kFileHash = 0x5CE3A0D1u;
constexpr uint32_t kRampParameter = 0x240DED07u;
constexpr uint32_t kEmptyTextureMaterials[4] = {0x6A7D9F4Du, 0x7CD7BD7Cu, 0x884286BCu, 0xD98A2CA4u};
constexpr uint32_t kBaseSampler = Util_HashNameConst("BaseSampler");
constexpr uint32_t kDiffuseColor = Util_HashNameConst("DiffuseColor");
constexpr uint32_t kDefaultBaseTexture = 0xD43CE53Bu;
constexpr uint32_t kMaskParameter = 0x191D64F1u;
constexpr uint32_t kDefaultMaskTexture = 0xECD9D1F5u;
constexpr float kSnap = 0.1f;

// Built byte by byte (padding too), so that the state copied back at the
// end compares equal to it.
ArenaSceneState Initial() {
  ArenaSceneState s;
  std::memset(&s, 0, sizeof s);
  s.venue_colour[0] = s.venue_colour[1] = s.venue_colour[2] = s.venue_colour[3] = 1.0f;
  s.light_level = 1.0f;
  s.colour_refresh = 1;
  s.floodlights_on = 1;
  s.fly_camera_index = 0;
  return s;
}

const ArenaSceneState kInitial = Initial();
ArenaSceneState state = Initial();

// A linked channel leaves the list before the state is cleared.
void Restore() {
  Replay_UnlinkChannel(&state.channel);
  std::memcpy(&state, &kInitial, sizeof state);
}
// Kept apart from the state, so Restore leaves the installed services in place between matches. A
// null entry means the service is absent, and callers test for it or go through Ask.
ARENA_SCENE_SERVICES services{};

int32_t Ask(int32_t (*f)(), int32_t otherwise) { return f ? f() : otherwise; }

int32_t StadiumDetail() { return GameMode_GetStadiumDetailLevel() != 0; }

GFX_SCENE_INSTANCE* FindScene(uint32_t name) {
  return static_cast<GFX_SCENE_INSTANCE*>(
      Util_FindResource(ARENA_SCENE_DATA_KIND, ARENA_PACKAGE_CONTEXT, name, ARENA_SCENE_TYPE, 0, nullptr, 0));
}

GFX_TEXTURE* FindAnyTexture(uint32_t name) {
  return static_cast<GFX_TEXTURE*>(Util_FindResource(KZRESOURCE_DATA_KIND, 0, name, ARENA_TEXTURE_TYPE, 0, nullptr, 0));
}

// The texture bound to a material's slot, or null.
GFX_TEXTURE* BoundTexture(GFX_SCENE_NODE* material, uint32_t slot_hash) {
  // The slot gives an offset into this material's data block, where the binding lives, so a
  // material without data has no answer.
  GFX_PARAMETER_HANDLE h{};
  if (!material || !material->data || !Gfx_FindSceneTextureSlot(material, slot_hash, &h) || !h.entry) return nullptr;
  const auto* slot = static_cast<const GFX_TEXTURE_SLOT*>(h.entry);
  const auto* binding = reinterpret_cast<const GFX_TEXTURE_BINDING*>(material->data.get() + slot->binding_offset);
  return binding->texture.get();
}

// Wrap into start..end by whole lengths when the scene loops and its
// length exceeds the step, else clamp; 1 when the unclamped time passed the end.
int32_t WrapOrClamp(float* time, float start, float end, int32_t looping, float dt) {
  // With a range of 0 to 10, 9.5 plus 1 wraps to 0.5 and 0.5 minus 1 wraps to 9.5; without looping
  // they clamp to 10 and 0. fmod keeps the sign of its input, hence the length added for a time
  // below start.
  float t = *time + dt;
  const int32_t past = t > end;
  const float length = end - start;
  if (looping && length > std::fabs(dt) && length > 0.0f) {
    if (t > end || t < start) t = start + std::fmod(t - start, length) + (t < start ? length : 0.0f);
    // Landing exactly on the end becomes the start, though the returned flag stays 0 because it
    // needs a time beyond the end.
    if (t >= end) t -= length;
  } else {
    t = t < start ? start : t > end ? end : t;
  }
  *time = t;
  return past;
}

// A large gap is taken as a clock that wrapped or jumped between samples, where blending would
// sweep back across the range. So 9.98 and 0.01 hold 9.98, while 2.00 and 2.06 with f = 0.5 give
// 2.03.
float Snap(float a, float b, float f) { return std::fabs(b - a) > kSnap ? a : a + (b - a) * f; }

// Decides whether a channel follows the ramp clock: what it animates must carry kRampParameter.
// The top five bits of the type tell where key1 is looked up: kinds 0, 1 and 19 among the parts, 4
// to 6 among the second-kind items, 15 among the nodes. Any other kind leaves the table null and
// answers false.
bool IsRampTarget(GFX_SCENE_INSTANCE* scene, const GFX_SCENE_CHANNEL& c) {
  const uint32_t kind = c.type >> 27;
  KZPARAMETER_TABLE* table = nullptr;
  if (kind == 0 || kind == 1 || kind == 19) {
    GFX_SCENE_PART* part = Arena_FindScenePart(scene, c.key1);
    table = part ? Gfx_ScenePtr<KZPARAMETER_TABLE>(part->parameter_table) : nullptr;
  } else if (kind >= 4 && kind <= 6) {
    const auto* items = Gfx_ScenePtr<uint8_t>(scene->items2);
    for (int32_t i = 0; items && i < scene->item2_count; ++i) {
      const uint8_t* m = items + static_cast<size_t>(i) * GFX_SCENE_ITEM2_SIZE;
      uint32_t name, t;
      std::memcpy(&name, m + 68, 4);
      std::memcpy(&t, m + 76, 4);
      if (name == c.key1) {
        table = Gfx_ScenePtr<KZPARAMETER_TABLE>(t);
        break;
      }
    }
  } else if (kind == 15) {
    GFX_SCENE_NODE* nodes = scene->Nodes();
    for (int32_t i = 0; nodes && i < scene->node_count; ++i) {
      GFX_PARAMETER_HANDLE h{};
      if (nodes[i].name_hash == c.key1 && Gfx_FindSceneParameter(&nodes[i], kRampParameter, &h)) return true;
    }
    return false;
  }
  return table && Util_FindParameter(table, kRampParameter);
}

// Sets all three clocks to the scene's start, then flags the channels that ramp and finds the
// latest end among them. With no such channel ramp_end stays at the start, so a ramp ends at its
// first update.
void Arena_PrepareRampNodes() {
  ArenaSceneState& s = state;
  GFX_SCENE_INSTANCE* scene = s.main_scene;
  const float start = scene ? scene->start_time : 0.0f;
  s.elapsed_time = s.ramp_time = s.loop_time = start;
  s.ramp_end = start;
  if (!scene || scene->channel_count <= 0) return;
  const auto count = static_cast<uint32_t>(scene->channel_count);
  // One int per channel, in channel order, owned by the state until Arena_EndScene frees it. If
  // the allocation fails, the null pointer makes Arena_ApplyMainTimes skip the ramp pass.
  s.ramp_flags = static_cast<int32_t*>(Util_AllocMemory(count * 4, 4, kFileHash, __LINE__));
  if (!s.ramp_flags) return;
  GFX_SCENE_CHANNEL* channels = scene->Channels();
  for (uint32_t i = 0; i < count; ++i) {
    s.ramp_flags[i] = channels && IsRampTarget(scene, channels[i]) ? 1 : 0;
    if (s.ramp_flags[i]) {
      const float end = Gfx_ChannelEndTime(&channels[i]);
      if (end > s.ramp_end) s.ramp_end = end;
    }
  }
}

// Entries 0 and 1 keep the textures bound in the scene at this moment, 2 and 3 their replacements.
// It has to run before Arena_SetAltTextureState changes a binding, or the first pair would be
// lost.
void Arena_CaptureAltTextures() {
  ArenaSceneState& s = state;
  for (int k = 0; k < 2; ++k) {
    s.swap_textures[k] = BoundTexture(Arena_FindSceneMaterial(s.alternate_scene, ARENA_SWAP_MATERIALS[k]),
                                      ARENA_SWAP_PARAMETER);
    s.swap_textures[2 + k] = FindAnyTexture(ARENA_SWAP_TEXTURES[k]);
  }
}

void Arena_FillEmptyTextures() {
  for (uint32_t name : kEmptyTextureMaterials) {
    GFX_SCENE_NODE* m = Arena_FindSceneMaterial(state.main_scene, name);
    if (!m) continue;
    if (!BoundTexture(m, kBaseSampler)) {
      if (GFX_TEXTURE* t = FindAnyTexture(kDefaultBaseTexture)) Gfx_SetSceneTexture(m, kBaseSampler, t);
      m->flags &= ~1u;
    }
    if (!BoundTexture(m, kMaskParameter))
      if (GFX_TEXTURE* t = FindAnyTexture(kDefaultMaskTexture)) Gfx_SetSceneTexture(m, kMaskParameter, t);
  }
}

void ApplyPlayTypeMaterial() {
  GFX_SCENE_NODE* m = Arena_FindSceneMaterial(state.main_scene, ARENA_PLAY_TYPE_MATERIAL);
  if (!m || !m->definition || !m->data) return;
  // Play types 3, 4 and 5 write a zero enable word and every other type writes all ones. The word
  // goes to each material of the definition, at that material's own offset in the node's data.
  const int32_t t = GameMode_GetPlayType();
  const uint32_t word = t == 3 || t == 4 || t == 5 ? 0u : 0xFFFFFFFFu;
  // The visibility word of every material of the entry's definition.
  GFX_MATERIAL* materials = m->definition->materials.get();
  for (uint32_t i = 0; materials && i < m->definition->material_count; ++i)
    std::memcpy(m->data.get() + materials[i].enable_offset, &word, 4);
}

void Arena_ApplyVenueSpecialTexture() {
  if ((Arena_GetVenueWord() & 0x7FFu) != 729) return;
  // The home team's colour: no franchise or career user team is kept here.
  const TEAMDATA* team = GameMode_GetHomeTeam();
  if (GFX_SCENE_NODE* m = team ? Arena_FindSceneMaterial(state.main_scene, 0x05F4200Eu) : nullptr)
    Gfx_SetSceneParameter(m, kDiffuseColor, RosterRecord_GetTeamColor(team));
}

void ResolveSections() {
  ArenaSceneState& s = state;
  const ARENA_SECTION_LIST* list = Arena_GetSectionList(s.main_scene, nullptr);
  s.section_count = 0;
  if (!list) return;
  // Stores pointers into the scene's list, not copies, and caps them at ARENA_SECTIONS. A negative
  // count adds none and is stored as 0.
  const int32_t n = list->count < ARENA_SECTIONS ? list->count : ARENA_SECTIONS;
  for (int32_t i = 0; i < n; ++i) s.sections[i] = &list->sections[i];
  s.section_count = n < 0 ? 0 : n;
}

void Arena_ApplyMainTimes() {
  ArenaSceneState& s = state;
  GFX_SCENE_INSTANCE* scene = s.main_scene;
  if (!scene) return;
  // The whole scene is posed at the loop time first, then the flagged channels are applied again
  // at the ramp time. In the other order SetTime would overwrite the ramp's pose.
  scene->SetTime(1, s.loop_time);
  GFX_SCENE_CHANNEL* channels = scene->Channels();
  if (s.ramp_flags && channels) {
    const int32_t key = Gfx_TimeKey(s.ramp_time);
    int any = 0;
    for (int32_t i = 0; i < scene->channel_count; ++i)
      if (s.ramp_flags[i]) Gfx_ApplyChannel(&channels[i], key, s.ramp_time), any = 1;
    if (any && !scene->mathnode) scene->PoseParts();
  }
  // Written last, so the scene's time field ends as the elapsed clock whatever the calls above
  // stored there.
  scene->time = s.elapsed_time;
}

void Arena_AdvanceMainTimes(float dt) {
  ArenaSceneState& s = state;
  GFX_SCENE_INSTANCE* scene = s.main_scene;
  const float start = scene ? scene->start_time : 0.0f, end = scene ? scene->end_time : 0.0f;
  s.elapsed_time += dt;
  WrapOrClamp(&s.loop_time, start, end, scene && (scene->flags & GFX_INSTANCE_LOOPING), dt);
  // The ramp holds at its end instead of wrapping: with ramp_end 4, a time of 3.9 and a dt of 0.2,
  // ramping is cleared and ramp_time stays at 4, which keeps the final pose.
  if (s.ramping) {
    s.ramp_time += dt;
    s.ramping = s.ramp_time < s.ramp_end;
    s.ramp_time = s.ramp_time < start ? start : s.ramp_time > s.ramp_end ? s.ramp_end : s.ramp_time;
  }
}

void ShowParts(GFX_SCENE_INSTANCE* scene, uint32_t class_bit, int32_t shown) {
  GFX_SCENE_PART* parts = scene && scene->parts ? Gfx_ScenePtr<GFX_SCENE_PART>(scene->parts) : nullptr;
  for (int32_t i = 0; parts && i < scene->part_count; ++i) {
    if (!(parts[i].class_flags & class_bit)) continue;
    if (shown)
      parts[i].class_flags &= ~ARENA_PART_SWITCHED_OFF;
    else
      parts[i].class_flags |= ARENA_PART_SWITCHED_OFF;
  }
}

// Stores the values as well as applying them, because Arena_UpdateScene applies the stored ones
// again on its next run.
void ApplyShown(int32_t cart, int32_t monitor) {
  state.cart_shown = cart;
  state.monitor_shown = monitor;
  Arena_ShowCartParts(cart);
  Arena_ShowMonitorParts(monitor);
}

// The light level's store rule: 1 while the settings leave no room for a darker arena.
float Permitted(float level) {
  // An absent menu service answers 0 and an absent shader service 1, so neither forces full light
  // by being missing.
  if (!StadiumDetail() || Ask(services.GameMode_GetMenuSetting, 0) == 2 || !Ask(services.Main_GetShaderDetail, 1))
    return 1.0f;
  return level;
}

void Submit(GFX_SCENE_INSTANCE* scene, uint32_t bits) {
  Arena_ApplyPartVisibility(scene, bits);
  Arena_CullPartsByBounds(scene);
  scene->SubmitParts();
}

}  // namespace arena_scene_local

namespace ASC = arena_scene_local;

void Arena_SetSceneServices(const ARENA_SCENE_SERVICES* s) { ASC::services = s ? *s : ARENA_SCENE_SERVICES{}; }
const ARENA_SCENE_SERVICES& Arena_GetSceneServices() { return ASC::services; }
ArenaSceneState& Arena_GetSceneState() { return ASC::state; }
const ArenaSceneState& Arena_GetInitialSceneState() { return ASC::kInitial; }
uint32_t Arena_GetVenueWord() { return ASC::state.venue ? ASC::state.venue->word48 : 0u; }

void Arena_InitVenue() { ASC::Restore(); }

void Arena_StartScene() {
  ARENA_SCENES scenes{};
  scenes.main = ASC::FindScene(ARENA_MAIN_SCENE);
  scenes.alternate = ASC::FindScene(ARENA_ALTERNATE_SCENE);
  scenes.third = ASC::FindScene(ARENA_THIRD_SCENE);
  scenes.fly_camera = ASC::FindScene(ARENA_FLY_CAMERA_SCENE);
  scenes.marker = ASC::FindScene(ARENA_MARKER_SCENE);
  Arena_SetUpScene(scenes);
}

// The steps depend on each other: the scenes and the venue are stored first because the helpers
// below read them from the state, and the channel is linked after the locators are resolved, since
// the ready word it sets makes their queries answer.
void Arena_SetUpScene(const ARENA_SCENES& scenes) {
  ArenaSceneState& s = ASC::state;
  const ARENA_SCENE_SERVICES& sv = ASC::services;
  // 1-2: the scenes and their times.
  s.flag_word = 0;
  s.main_scene = scenes.main;
  s.alternate_scene = scenes.alternate;
  s.third_scene = scenes.third;
  s.fly_camera_scene = scenes.fly_camera;
  s.marker_scene = scenes.marker;
  if (s.main_scene) s.main_scene->flags |= GFX_INSTANCE_LOOPING;
  if (s.alternate_scene) s.alternate_scene->flags |= GFX_INSTANCE_LOOPING;
  s.elapsed_time = s.loop_time = s.ramp_time = s.main_scene ? s.main_scene->start_time : 0.0f;
  s.alternate_time = s.alternate_scene ? s.alternate_scene->start_time : 0.0f;
  // 3: the venue and the arena words.
  s.venue = GameMode_GetVenue();
  s.fly_camera_active = 0;
  s.cart_shown = 0;
  s.helicopter_shown = 1;
  // Bits 22 to 24 hold a value from 0 to 7, and 3, 4 and 5 turn on the glows, the glare pass and
  // the glow sprites.
  const uint32_t kind = (Arena_GetVenueWord() >> 22) & 7u;
  s.lights_and_glare = kind == 3 || kind == 4 || kind == 5;
  // 4-8: classification, glows, anchor, material callbacks, LED panels, play-type material.
  Arena_ClassifySceneParts(s.main_scene);
  if (ASC::StadiumDetail()) Arena_ClassifySceneParts(s.alternate_scene);
  if (s.lights_and_glare && s.main_scene) Arena_StartGlows(s.main_scene);
  s.anchor = Arena_FindScenePart(s.main_scene, ARENA_ANCHOR_PART);
  if (sv.GameText_SetMaterialCallbackScene && s.main_scene) sv.GameText_SetMaterialCallbackScene(s.main_scene, 800);
  // The panels attach to the alternate scene just when stadium detail is on, the same condition
  // under which Arena_DrawScene draws that scene.
  Arena_StartLedPanels(ASC::StadiumDetail() ? s.alternate_scene : s.main_scene);
  ASC::ApplyPlayTypeMaterial();
  // 9: the locators.
  s.centre_locator = Arena_FindLocator(s.main_scene, ARENA_CENTRE_LOCATOR);
  Arena_ResolveLocatorRows();
  // 10: the replay channel; linked, the arena is ready. A set-up without
  // the last match's end finds it still linked: it leaves the list before
  // it is cleared, or the list would run into the cleared links.
  Replay_UnlinkChannel(&s.channel);
  s.channel = REPLAY_CHANNEL{};
  s.channel.id = ARENA_SCENE_CHANNEL_TAG;
  s.channel.apply.pair = [](REPLAY_STREAM*, const void* a, uint32_t la, const void* b, uint32_t lb, float f) {
    Arena_ApplyReplaySample(static_cast<const uint8_t*>(a), static_cast<int32_t>(la), static_cast<const uint8_t*>(b),
                            static_cast<int32_t>(lb), f);
  };
  // The id and the callback are filled in before this call, so the channel is complete once it is
  // in the list.
  s.ready = Replay_LinkChannel(&s.channel, 0);
  // 11-18.
  if (sv.Arena_ScoreboardBind && s.main_scene) sv.Arena_ScoreboardBind(s.main_scene);
  s.venue_colour_material = Arena_FindSceneMaterial(s.main_scene, ARENA_VENUE_COLOUR_MATERIAL);
  ASC::Arena_CaptureAltTextures();
  ASC::Arena_ApplyVenueSpecialTexture();
  ASC::Arena_PrepareRampNodes();
  ASC::ResolveSections();
  s.special_venue = (Arena_GetVenueWord() & 0x7FFu) == 613;
  ASC::Arena_FillEmptyTextures();
}

void Arena_EndScene() {
  ArenaSceneState& s = ASC::state;
  // Freed here because Restore overwrites the pointer. The lights_and_glare and ready words are
  // also read before it for that reason.
  if (s.ramp_flags)
    if (KZHEAPINTERFACE* heap = Main_GetMainHeap()) heap->Free(s.ramp_flags, ASC::kFileHash, __LINE__);
  s.ramp_flags = nullptr;
  Arena_StopLedPanels();
  if (s.lights_and_glare) Arena_EndGlows();
  if (s.ready) Replay_UnlinkChannel(&s.channel);
  ASC::Restore();
}

// Returns 1 when the step ran past the end, whether the time then wrapped or was clamped.
int32_t Arena_AdvanceSceneTime(GFX_SCENE_INSTANCE* scene, float* time, float dt) {
  if (!scene || !time) return 0;
  const int32_t past =
      ASC::WrapOrClamp(time, scene->start_time, scene->end_time, (scene->flags & GFX_INSTANCE_LOOPING) != 0, dt);
  scene->SetTime(1, *time);
  return past;
}

void Arena_UpdateScene(float dt) {
  ArenaSceneState& s = ASC::state;
  const ARENA_SCENE_SERVICES& sv = ASC::services;
  if (!s.ready) return;
  if (sv.Arena_ScoreboardUpdate) sv.Arena_ScoreboardUpdate();
  ASC::Arena_AdvanceMainTimes(dt);
  ASC::Arena_ApplyMainTimes();
  Arena_SetAltTextureState(s.alternate_texture_state);
  if (s.alternate_scene) Arena_AdvanceSceneTime(s.alternate_scene, &s.alternate_time, dt);
  if (s.fly_camera_active && s.fly_camera_scene && s.fly_camera_scene->camera_count > 0)
    s.fly_camera_scene->AdvanceTime(dt);
  Arena_ShowCartParts(s.cart_shown);
  Arena_ShowMonitorParts(s.monitor_shown);
  Arena_UpdateLedPanels(dt);
  if (auto* record = static_cast<uint8_t*>(Replay_ReserveKeyframe(&s.channel, sizeof(ARENA_SCENE_KEYFRAME)))) {
    ARENA_SCENE_KEYFRAME k;
    std::memcpy(&k, record, sizeof(k));  // the padding keeps the reserved record's zeros
    k.elapsed_time = s.elapsed_time;
    k.loop_time = s.loop_time;
    k.ramp_time = s.ramp_time;
    k.alternate_time = s.alternate_time;
    k.alternate_texture_state = static_cast<uint8_t>(s.alternate_texture_state);
    // Bit 0 is the cart and bit 1 the monitor, the layout that Arena_ApplyReplaySample unpacks;
    // both shown gives 3.
    k.shown = static_cast<uint8_t>((s.cart_shown ? 1 : 0) | (s.monitor_shown ? 2 : 0));
    ARENA_SPOT_RECORD lighting;
    GameText_GetArenaSpot(&lighting);
    std::memcpy(k.lighting, &lighting, sizeof(lighting));
    std::memcpy(record, &k, sizeof(k));
  }
  // The sign of the rate tells on which side the target lies. Fading from 1 to 0.4 over 2 seconds
  // gives a rate of -0.3, so a dt of 0.5 lands on 0.85. The rate is not cleared on arrival; the
  // clamp holds the level at the target.
  float level = s.light_level + s.light_rate * dt;
  if (s.light_rate > 0.0f)
    level = level < 0.0f ? 0.0f : level > s.light_target ? s.light_target : level;
  else
    level = level < s.light_target ? s.light_target : level > 1.0f ? 1.0f : level;
  s.light_level = level;
}

int32_t Arena_ApplyReplaySample(const uint8_t* a, int32_t size_a, const uint8_t* b, int32_t size_b, float f) {
  constexpr int32_t n = sizeof(ARENA_SCENE_KEYFRAME);
  if (!a || !b || size_a < n || size_b < n) return 0;
  ARENA_SCENE_KEYFRAME ka, kb;
  std::memcpy(&ka, a, n);
  std::memcpy(&kb, b, n);
  ArenaSceneState& s = ASC::state;
  s.elapsed_time = ASC::Snap(ka.elapsed_time, kb.elapsed_time, f);
  s.loop_time = ASC::Snap(ka.loop_time, kb.loop_time, f);
  // The ramp time comes from the second sample unblended, while the texture state and the shown
  // bits come from the first, since a switch has no halfway value.
  s.ramp_time = kb.ramp_time;
  ASC::Arena_ApplyMainTimes();
  s.alternate_time = ASC::Snap(ka.alternate_time, kb.alternate_time, f);
  if (s.alternate_scene) s.alternate_scene->SetTime(1, s.alternate_time);
  Arena_SetAltTextureState(ka.alternate_texture_state);
  ASC::ApplyShown(ka.shown & 1, (ka.shown >> 1) & 1);
  ARENA_SPOT_RECORD la, lb;
  std::memcpy(&la, ka.lighting, sizeof(la));
  std::memcpy(&lb, kb.lighting, sizeof(lb));
  GameText_BlendArenaSpot(la, lb, f);
  return 1;
}

void Arena_ApplyVenueColour(int32_t flags, GFX_VIEW*) {
  ArenaSceneState& s = ASC::state;
  float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  // Until the arena is ready, or under a full-screen override, plain white at full level goes out,
  // so the shaders still get a defined constant.
  if (s.ready && !ASC::Ask(ASC::services.Gfx_IsFullScreenOverrideActive, 0)) {
    // The material is read just when the refresh word or bit 2 of the flags asks for it; otherwise
    // the cached colour is used. Negative components become 0, and there is no upper limit.
    if ((s.colour_refresh || (flags & 4)) && s.venue_colour_material) {
      GFX_PARAMETER_HANDLE h{};
      float read[4];
      if (Gfx_FindSceneParameter(s.venue_colour_material, ARENA_VENUE_COLOUR_PARAMETER, &h) &&
          Gfx_ReadParameterFloatsHandle(h, read, 4))
        for (int k = 0; k < 4; ++k) s.venue_colour[k] = read[k] < 0.0f ? 0.0f : read[k];
      s.colour_refresh = 0;
    }
    colour[0] = s.venue_colour[0];
    colour[1] = s.venue_colour[1];
    colour[2] = s.venue_colour[2];
    // The fourth component carries the light level, not the fourth value read from the material.
    colour[3] = s.light_level;
  }
  if (GFX_COMMAND_WRITER* w = Gfx_GetCommandWriter()) {
    Gfx_SetVertexConstant(w, 24, colour, 0);
    Gfx_SetPixelConstant(w, 24, colour, 0);
  }
}

void Arena_DrawPass(int32_t type, GFX_VIEW*) {
  const ARENA_SCENE_SERVICES& sv = ASC::services;
  if (!ASC::state.ready || (sv.PlayerModel_GetOverrideView && sv.PlayerModel_GetOverrideView())) return;
  Arena_SetLightShowConstants();
  // Type 1 has no bits, which Arena_DrawScene takes as the main pass. Types outside 0 to 3 set the
  // light-show constants but draw nothing.
  static constexpr uint32_t kBits[4] = {ARENA_PASS_GLARE, 0, ARENA_PASS_REFLECTION, ARENA_PASS_FLOODLIGHT};
  if (type >= 0 && type < 4) Arena_DrawScene(kBits[type]);
}

void Arena_DrawShadowPass(GFX_VIEW*) {
  const ARENA_SCENE_SERVICES& sv = ASC::services;
  if (!ASC::state.ready || (sv.PlayerModel_GetOverrideView && sv.PlayerModel_GetOverrideView())) return;
  Arena_DrawScene(ARENA_PASS_SHADOW);
}

void Arena_DrawLightsAndGlare() {
  GFX_VIEW* view = Gfx_GetCurrentView();
  Arena_DrawPass(3, view);
  Arena_DrawLightShow(view);
  Arena_DrawPass(0, view);
}

void Arena_DrawScene(uint32_t bits) {
  ArenaSceneState& s = ASC::state;
  const ARENA_SCENE_SERVICES& sv = ASC::services;
  if (bits & ARENA_PASS_GLARE) {
    if (s.lights_and_glare) Arena_DrawGlare();
    return;
  }
  const bool main_pass = !(bits & (ARENA_PASS_REFLECTION | ARENA_PASS_SHADOW | ARENA_PASS_FLOODLIGHT));
  if (main_pass && s.main_scene) Arena_CullSections(s.main_scene, Gfx_GetCurrentView());
  if (s.main_scene) {
    s.light_vector[0] = s.light_vector[1] = s.light_vector[2] = 0.0f;
    s.light_vector[3] = 1.0f;
    Arena_ApplyPartVisibility(s.main_scene, bits);
    // The cue is asked last, after the tests before it have ruled out missing services and a clip
    // that is already showing.
    if (sv.ScriptBind_IsVideoBoardCue && sv.Arena_PlayVideoBoardClip &&
        !(sv.Arena_IsVideoBoardShowing && sv.Arena_IsVideoBoardShowing(1, 8)) && sv.ScriptBind_IsVideoBoardCue()) {
      sv.Arena_PlayVideoBoardClip(0, 12);
      sv.Arena_PlayVideoBoardClip(1, 8);
    }
    Arena_CullPartsByBounds(s.main_scene);
    s.main_scene->SubmitParts();
    if (s.lights_and_glare && sv.Gfx_RegisterGlowScene) sv.Gfx_RegisterGlowScene(s.main_scene);
  }
  if (s.alternate_scene && ASC::StadiumDetail()) ASC::Submit(s.alternate_scene, bits);
  if (main_pass && s.lights_and_glare) Arena_DrawGlowSprites();
}

// Takes effect at once but leaves a fade's rate and target alone, so the next update still moves
// or clamps the new level.
void Arena_SetLightLevel(float level) { ASC::state.light_level = ASC::Permitted(level); }

void Arena_FadeLightLevel(float target, float seconds) {
  ArenaSceneState& s = ASC::state;
  s.light_target = target;
  // A duration under 0.01 would divide by almost nothing, so the rate becomes 1 per second. A
  // target below the present level is then reached at the next update through the upper clamp,
  // while a higher one is climbed to at that rate.
  s.light_rate = seconds < 0.01f ? 1.0f : (target - s.light_level) / seconds;
}

float Arena_GetLightLevel() { return ASC::state.light_level; }

// Hands back the old level so that the caller can restore it, and uploads the constants at once so
// that draws issued next use the new level.
float Arena_SwapLightLevel(float level) {
  const float previous = ASC::state.light_level;
  ASC::state.light_level = ASC::Permitted(level);
  Arena_ApplyVenueColour(0, nullptr);
  return previous;
}

void Arena_StartRamp() {
  ArenaSceneState& s = ASC::state;
  s.ramp_time = s.main_scene ? s.main_scene->start_time : 0.0f;
  s.ramping = 1;
}
// Leaves ramp_time where it is, so the ramp channels freeze at that point of the animation.
void Arena_StopRamp() { ASC::state.ramping = 0; }
int32_t Arena_IsRamping() { return ASC::state.ramping; }

void Arena_SetAltTextureState(int32_t value) {
  ArenaSceneState& s = ASC::state;
  s.alternate_texture_state = value;
  // Value 1 picks entries 2 and 3, the replacements; any other value picks 0 and 1, the textures
  // found at set-up. A null entry leaves the current binding alone.
  const int32_t pair = value == 1 ? 2 : 0;
  for (int k = 0; k < 2; ++k)
    if (GFX_SCENE_NODE* m = Arena_FindSceneMaterial(s.alternate_scene, ARENA_SWAP_MATERIALS[k]))
      if (s.swap_textures[pair + k]) Gfx_SetSceneTexture(m, ARENA_SWAP_PARAMETER, s.swap_textures[pair + k]);
}

// Stores the value alone; the parts change when Arena_UpdateScene next runs on a ready arena.
void Arena_SetCartShown(int32_t value) { ASC::state.cart_shown = value; }
void Arena_SetMonitorShown(int32_t value) { ASC::state.monitor_shown = value; }
void Arena_HideHelicopter() { ASC::state.helicopter_shown = 0; }
void Arena_SetFloodlightsOn(int32_t value) { ASC::state.floodlights_on = value; }
int32_t Arena_IsReady() { return ASC::state.ready; }
int32_t Arena_IsSpecialVenue() { return ASC::state.ready ? ASC::state.special_venue : 0; }

// Covers both scenes and does not touch cart_shown, so a direct call lasts until the next update
// applies the stored value.
void Arena_ShowCartParts(int32_t shown) {
  ArenaSceneState& s = ASC::state;
  ASC::ShowParts(s.alternate_scene, ARENA_PART_CART, shown);
  ASC::ShowParts(s.main_scene, ARENA_PART_CART, shown);
  s.flag_word = shown ? s.flag_word | ARENA_FLAG_CART_SHOWN : s.flag_word & ~ARENA_FLAG_CART_SHOWN;
}

void Arena_ShowMonitorParts(int32_t shown) {
  ArenaSceneState& s = ASC::state;
  ASC::ShowParts(s.alternate_scene, ARENA_PART_MONITOR, shown);
  ASC::ShowParts(s.main_scene, ARENA_PART_MONITOR, shown);
  s.flag_word = shown ? s.flag_word | ARENA_FLAG_MONITOR_SHOWN : s.flag_word & ~ARENA_FLAG_MONITOR_SHOWN;
}

// Points into the live state, where Arena_DrawScene writes (0, 0, 0, 1) whenever it draws the main
// scene.
const float* Arena_GetLightVector() { return ASC::state.light_vector; }
float Arena_GetStandHeight() { return ARENA_STAND_HEIGHT; }
int32_t Arena_GetCrowdMemberCount() { return ASC::Ask(ASC::services.Arena_GetCrowdCounts, 0); }
