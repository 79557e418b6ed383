/*
 * Poses, records, replays and draws the two baskets with their nets. Events at the rim set targets
 * and a state for each side, the per-frame advance moves two angles toward them or lets springs
 * bring them back, and the angles pose a bone block that the parts of a side share. The frame
 * update then puts the nearest ball into each net and writes the replay record, while a replay
 * feeds recorded angles and balls through the same posing and net functions. Drawing comes after
 * the update in three modes, and the last one steps the net cloths. All of it shares one module
 * state, which setup and release reset as a whole.
 */
#include "presentation/arena/court/baskets.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "engine/hash/name_hash.h"
#include "engine/math/angle.h"
#include "gameplay/actors/core/game_ball_types.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/physics/ball_physics.h"
#include "presentation/arena/court/court_services.h"
#include "presentation/arena/court/stanchion_clocks.h"
#include "presentation/arena/models/arena_model.h"
#include "presentation/arena/venue/venue_services.h"
#include "presentation/overlay/basket_fade.h"
#include "presentation/replay/replay_recorder.h"
#include "presentation/replay/replay_stream.h"
#include "camera/core/basket_fade_gate.h"
#include "engine/resource/resource_registry.h"
#include "render/command/module_data.h"
#include "render/command/render_state.h"
#include "render/model/model.h"
#include "render/playermodel/cloth/cloth_resource.h"
#include "render/playermodel/cloth/scene_cloth.h"
#include "render/scene/materials/texture_slot.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_node.h"
#include "render/scene/scene_part.h"
#include "render/view/view.h"

// Indexed by side, then by part. Part 0 supplies the moving bones, parts 1 and 2 borrow them, and
// part 3 takes the mirrored bone 2, so the order within a row matters.
const uint32_t ARENA_BASKET_PART_TAGS[2][4] = {{0x569ee803u, 0x6aa7813du, 0xf55630cfu, 0x503e55f7u},
                                               {0x2f4250a7u, 0x137b3999u, 0x24948b86u, 0x81fceebeu}};
const uint32_t ARENA_NET_NAMES[2] = {0x03afcaa3u, 0xd42664a2u};
const uint32_t ARENA_BASKET_TECHNIQUES[5] = {0x2ce33943u, 0xfb878471u, 0x8738a583u, 0x7f921a62u, 0x5b687fbdu};

namespace baskets_local {
constexpr uint32_t kGameDataPackage = 0x3df16510u;
constexpr uint32_t kOpacityParameter = 0x8c4054fau;
constexpr uint32_t kNeverForcedVisible[] = {0x502d5b56u, 0xb6358f29u, 0xa850cf94u, 0xd4013b0au,
                                             0x040e1a34u, 0x6a6a32d1u, 0xea7cb115u};
constexpr float kSidelineX = 762.0f;
constexpr float kBehindZ = 1310.64f;
// Change of the fade per mode 0 draw, not per second: 1.0, 0.925, 0.85 and so on down to the
// target.
constexpr float kFadeStep = 0.075f;
// The largest angle step of one spring sub-step (angle units), and the
// fewest seconds a sub-step takes (a tenth of the frame's step).
constexpr float kSubStepAngle = 182.0f;
constexpr int32_t kMaxSubSteps = 10;

// The constant initial image the release restores.
const ARENA_BASKET_STATE kInitial{};
ARENA_BASKET_STATE g{};
// The glow pass's lighting, 0 outside it.
constexpr uint32_t kGlowColourParameter = Util_HashNameConst("GLOW_COLOUR");
constexpr uint32_t kGlowReflectionParameter = Util_HashNameConst("GLOW_REFLECTION");
uint32_t glow_colour = 0;

int32_t JointCount(const GFX_SCENE_PART* part) {
  const GFX_MODEL* model = part && part->model ? part->model.get() : nullptr;
  return model ? static_cast<int32_t>(model->joint_count) : 0;
}

GFX_SCENE_PART* FindPart(GFX_SCENE_INSTANCE* scene, uint32_t tag) {
  if (!scene || !scene->parts) return nullptr;
  auto* parts = reinterpret_cast<GFX_SCENE_PART*>(scene->Parts());
  for (int32_t i = 0; i < scene->part_count; ++i)
    if (parts[i].name_hash == tag) return &parts[i];
  return nullptr;
}

GFX_SCENE_PART* FirstPart(GFX_SCENE_INSTANCE* scene) {
  return scene && scene->parts && scene->part_count > 0 ? reinterpret_cast<GFX_SCENE_PART*>(scene->Parts()) : nullptr;
}

void Identity(KZMATRIX* m) {
  *m = {};
  for (int32_t i = 0; i < 4; ++i) m->m[i][i] = 1.0f;
}

// The place of a basket that has no bones to ask: side 0 at negative z, side 1 at positive z, with
// no turn.
void DefaultTransform(int32_t side, KZMATRIX* out) {
  Identity(out);
  out->m[3][1] = ARENA_BASKET_Y;
  out->m[3][2] = side ? ARENA_BASKET_Z : -ARENA_BASKET_Z;
}

// Just -1 means side 0. Any other value, other negatives included, means side 1, so callers
// holding a plain sign have to reduce it first.
int32_t SideOf(int32_t direction) { return direction == -1 ? 0 : 1; }

// The shortest way round for angles of 65536 units a turn. From 65000 to a target of 0 the
// difference -65000 wraps to 536, so the angle goes on forward and not back a whole turn.
int16_t Wrap16(float difference) {
  return static_cast<int16_t>(static_cast<int32_t>(std::lround(difference)) & 0xffff);
}

// The bones of part 0 posed by the two angles (bone 1 about x by A, bone 2
// by B, both turned the other way on side 1), in model space; the mirror
// set the same with bone 2's z column negated.
void Arena_PoseBasketSide(int32_t side, int32_t a, int32_t b) {
  // Called with new angles by both the live update and the replay. Does nothing for a side without
  // the four-joint bone block that setup looks for.
  ARENA_BASKET_SIDE& s = g.sides[side];
  if (!s.swings || !s.bones) return;
  GFX_SCENE_PART* part = s.parts[0];
  const int32_t sign = side ? -1 : 1;
  KZMATRIX local[4];
  // Bones 0 and 3 keep these identities, so they have no turn of their own and move just as the
  // skeleton carries them.
  for (KZMATRIX& m : local) Identity(&m);
  Util_MatrixFromAngleX(&local[1], sign * a);
  Util_MatrixFromAngleX(&local[2], sign * b);
  KZMATRIX root = part->local;
  Gfx_BuildJointWorldMatrices(part->model.get(), s.bones, local, &root);
  KZMATRIX mirror[4];
  std::memcpy(mirror, local, sizeof mirror);
  for (int32_t r = 0; r < 4; ++r) mirror[2].m[r][2] = -mirror[2].m[r][2];
  Gfx_BuildJointWorldMatrices(part->model.get(), s.mirror_bones, mirror, &root);
  GFX_SCENE_PART* glass_rim = s.parts[3];
  // The part has one joint and its own matrix, so the mirrored bone is copied in again at every
  // pose; otherwise it would stay where the last pose left it.
  if (glass_rim && JointCount(glass_rim) == 1 && glass_rim->world_matrices) *glass_rim->world_matrices = s.mirror_bones[2];
}

// A state-1 or state-2 approach: a quarter (or a fifth) of the way to the
// rim target, the bend a fixed step, neither past its target.
void Approach(ARENA_BASKET_SIDE& s, float share, int32_t bend_step) {
  // Works in whole units and per call, not per second. With a share of 0.25 and a target of 100, A
  // goes 0, 25, 43; once less than 4 units remain the step truncates to 0 and A holds there. B
  // reaches 910 in four calls of 273: 273, 546, 819, 910.
  const int32_t a = static_cast<int32_t>(s.spring_a.current);
  const int32_t b = static_cast<int32_t>(s.spring_b.current);
  s.spring_a.current = static_cast<float>(std::min(s.target_a, a + static_cast<int32_t>((s.target_a - a) * share)));
  s.spring_b.current = static_cast<float>(std::min(s.target_b, b + bend_step));
}

void UpdateSide(int32_t side, float dt) {
  ARENA_BASKET_SIDE& s = g.sides[side];
  // The angles before this frame's step. The frame update records them next to the previous
  // frame's ball, so both belong to the same moment.
  g.remembered_a[side] = static_cast<int32_t>(s.spring_a.current);
  g.remembered_b[side] = static_cast<int32_t>(s.spring_b.current);
  if (s.state == 1 || s.state == 2) {
    if (s.state == 1) Approach(s, 0.25f, 273);
    else Approach(s, 0.2f, 228);
    // The time is tested before dt is added. With dt 0.03 state 1 sees 0, 0.03, 0.06, 0.09 and
    // 0.12, and ends in the fifth call. State 2 holds for about seven seconds unless event 5 ends
    // it sooner.
    if (s.state_time > (s.state == 1 ? 0.1f : 7.0f)) s.state = 0;
    s.state_time += dt;
  }
  // Tested afresh and not as an else, so the call that ends a state already takes the first spring
  // step back.
  if (s.state == 0) {
    Arena_StepAngleSpring(&s.spring_a, dt);
    Arena_StepAngleSpring(&s.spring_b, dt);
  }
  Arena_PoseBasketSide(side, static_cast<int32_t>(s.spring_a.current), static_cast<int32_t>(s.spring_b.current));
}

void BallScaleOf(float* scale) { *scale = Ball_GetRadius() / ARENA_NET_BALL_RADIUS; }

// The net part at the ball and the cloth's sphere there (joint 1 of the
// net's bone block carries it to the cloth).
void Arena_PlaceBallInNet(int32_t side, const float position[4], float scale) {
  // A scale of 0 stands for no ball and gives the cloth a sphere of radius 0.
  ARENA_BASKET_SIDE& s = g.sides[side];
  if (!s.has_net) return;
  if (GFX_SCENE_PART* net = FirstPart(s.net_scene)) {
    Identity(&net->local);
    net->local.m[3][0] = position[0], net->local.m[3][1] = position[1], net->local.m[3][2] = position[2];
  }
  g.net_sphere[side][0] = position[0], g.net_sphere[side][1] = position[1], g.net_sphere[side][2] = position[2];
  // Undoes the division in BallScaleOf, so a live ball gets its real radius back, while a recorded
  // scale works for any ball size.
  g.net_sphere[side][3] = scale * ARENA_NET_BALL_RADIUS;
  PlayerModel_SetClothSphere(s.net_instance, 0, g.net_sphere[side][3], g.net_sphere[side][3]);
}

// A bone block of the net in this frame's command memory: joint 0 at the
// basket's frame, joint 1 at the ball in the net.
GFX_PALETTE_BLOCK* NetBones(int32_t side, const GFX_SCENE_PART* net, const KZMATRIX& frame) {
  const GFX_MODEL* model = net->model.get();
  GFX_PALETTE_BLOCK* block = Arena_ReserveBoneBlock(model, Gfx_GetCommandWriter());
  if (!block) return nullptr;
  KZMATRIX ball;
  Identity(&ball);
  for (int32_t k = 0; k < 3; ++k) ball.m[3][k] = g.net_sphere[side][k];
  auto* at = reinterpret_cast<float*>(block->data.get());
  // Extra joints are filled as well, with the basket's frame, so no bone of the block is left
  // unwritten.
  const uint32_t bones = model->joint_count + model->extra_joint_count;
  for (uint32_t j = 0; j < bones; ++j, at += 12) {
    const KZMATRIX& m = j == 1 ? ball : frame;
    // Each bone is written as three rows of four floats, transposed from the row-vector matrix.
    // The translation ends up fourth in each row: m[3][1], the y place, goes to at[7].
    for (int32_t r = 0; r < 3; ++r)
      for (int32_t c = 0; c < 4; ++c) at[r * 4 + c] = m.m[c][r];
  }
  return block;
}

void ReleaseNetCloths() {
  for (ARENA_BASKET_SIDE& s : g.sides) PlayerModel_ReleaseSceneCloth(s.net_cloth);
}

// Gives a count of 0 and null when there is no hoop or it has no nodes, so the callers' loops do
// not run.
GFX_SCENE_NODE* Nodes(int32_t* count) {
  *count = g.hoop && g.hoop->nodes ? g.hoop->node_count : 0;
  return *count ? g.hoop->Nodes() : nullptr;
}

int32_t NeverForced(uint32_t name) {
  for (uint32_t n : kNeverForcedVisible)
    if (n == name) return 1;
  return 0;
}

// A node without the opacity parameter is left alone.
void SetOpacity(GFX_SCENE_NODE* node, float value) {
  GFX_PARAMETER_HANDLE h{};
  if (Gfx_FindSceneParameter(node, kOpacityParameter, &h)) Gfx_WriteSceneParameter(h, &value, 1);
}

// Records what was drawn for reading back. Notes beyond the array are dropped, and the frame
// update starts the list again.
void Note(int32_t side, int32_t part, int32_t technique, int32_t faded) {
  if (g.draw_count < static_cast<int32_t>(sizeof g.draws / sizeof g.draws[0]))
    g.draws[g.draw_count++] = {static_cast<int8_t>(side), static_cast<int8_t>(part), static_cast<int8_t>(technique),
                               static_cast<int8_t>(faded)};
}

// The hoop scene's materials take the fade value when asked; the render
// engine's scene materials carry one technique, so the technique is the
// draw's record.
void Arena_DrawBasketPart(int32_t side, int32_t part, int32_t technique, const float* fade) {
  // A part the hoop scene lacks is neither drawn nor noted.
  GFX_SCENE_PART* p = g.sides[side].parts[part];
  if (!p) return;
  if (fade) {
    int32_t n;
    GFX_SCENE_NODE* nodes = Nodes(&n);
    // The value goes to every node of the hoop scene, not just to those this part uses. With no
    // fade given the nodes keep what they hold.
    for (int32_t i = 0; i < n; ++i) SetOpacity(&nodes[i], *fade);
  }
  Note(side, part, technique, fade != nullptr);
  Arena_DrawScenePart(p);
}

// The net part's joints at the frame for its view test. The part's matrix
// build works in place, so the joints start from their rest locals each
// time: built over last frame's, the net flew off out of every view.
void PlaceNet(GFX_SCENE_PART* net, const KZMATRIX& frame) {
  KZMATRIX* joints = net->world_matrices ? net->world_matrices.get() : nullptr;
  for (int32_t j = 0; joints && j < JointCount(net); ++j) Identity(&joints[j]);
  net->local = frame;
  Gfx_ComputeScenePartMatrices(net);
}

// The cloth steps once a frame with the basket's bone block, visible when
// either the net or its mirror in the glass is in view, then draws with
// each block in view.
void Arena_DrawNet(int32_t side, int32_t faded) {
  ARENA_BASKET_SIDE& s = g.sides[side];
  if (!s.swings || !s.has_net) return;
  GFX_SCENE_PART* net = FirstPart(s.net_scene);
  if (!net) return;
  KZMATRIX at;
  Arena_GetBasketTransform(side, &at);
  const GFX_VIEW* view = Gfx_GetCurrentView();
  PlaceNet(net, at);
  // The part is placed twice, at the basket and then at the mirrored bone 3, because the view test
  // reads the matrices it currently has. Without a view the net counts as seen and its mirror as
  // unseen.
  const int32_t first = view ? Gfx_IsScenePartVisible(net, const_cast<GFX_VIEW*>(view)) : 1;
  GFX_PALETTE_BLOCK* bones = NetBones(side, net, at);
  PlaceNet(net, s.mirror_bones[3]);
  const int32_t second = view && Gfx_IsScenePartVisible(net, const_cast<GFX_VIEW*>(view));
  // A block is reserved for the mirror just when it will be drawn, which spares command memory.
  GFX_PALETTE_BLOCK* mirror = second ? NetBones(side, net, s.mirror_bones[3]) : nullptr;
  static const float kGravity[4] = {0.0f, -1.0f, 0.0f, 0.0f};
  // Called even when neither is in view, with the visibility as the last argument. The instance it
  // returns serves both draws below and takes the ball's sphere in the next update.
  s.net_instance = PlayerModel_StepSceneCloth(s.net_cloth, bones, kGravity, 1.0f, g.net_reset, g.net_dt, first || second);
  if (first) {
    GFX_SCENE_NODE* nodes = s.net_scene->nodes ? s.net_scene->Nodes() : nullptr;
    for (int32_t i = 0; nodes && i < s.net_scene->node_count; ++i) SetOpacity(&nodes[i], faded ? s.fade : 1.0f);
    Note(side, 4, 0, faded);
    PlayerModel_DrawCloth(nullptr, s.net_scene, bones, s.net_instance);
  }
  if (mirror) {
    Note(side, 4, 4, faded);
    PlayerModel_DrawCloth(nullptr, s.net_scene, mirror, s.net_instance);
  }
}

void Arena_DrawBasketSide(int32_t side, int32_t mode, int32_t fade_allowed, int32_t behind) {
  ARENA_BASKET_SIDE& s = g.sides[side];
  // The fade moves in mode 0 and is merely read in the other modes, so all draws of a frame agree
  // on it as long as mode 0 comes first.
  if (mode == 0 && fade_allowed)
    s.fade = behind ? std::max(ARENA_BASKET_FADE_TARGET, s.fade - kFadeStep) : std::min(1.0f, s.fade + kFadeStep);
  int32_t n;
  GFX_SCENE_NODE* nodes = Nodes(&n);
  for (int32_t i = 0; i < n; ++i)
    if (!NeverForced(nodes[i].definition_name)) nodes[i].pass_mask = 0xffffffffu;
  // Once the camera has left, the side still counts as faded until the value has climbed back to
  // 1.
  const int32_t faded = fade_allowed && s.fade < 1.0f;
  if (mode == 0) {
    Arena_DrawBasketPart(side, 2, 3, nullptr);
  } else if (mode == 1) {
    // A faded part 0 skips this mode and is drawn in mode 2, first with technique 1 and then with
    // technique 2 and the fade value.
    if (!faded) Arena_DrawBasketPart(side, 0, 0, nullptr);
  } else if (mode == 2) {
    if (faded) {
      Arena_DrawBasketPart(side, 0, 1, nullptr);
      Arena_DrawBasketPart(side, 0, 2, &s.fade);
    }
    // From behind, the net goes before part 1 and the mirrored part 3 is left out. From the front,
    // parts 1 and 3 go first and the net is drawn over them.
    if (behind) {
      Arena_DrawNet(side, faded);
      Arena_DrawBasketPart(side, 1, 0, nullptr);
    } else {
      Arena_DrawBasketPart(side, 1, 0, nullptr);
      Arena_DrawBasketPart(side, 3, 4, nullptr);
      Arena_DrawNet(side, faded);
    }
  }
}

// A service that is not set is not called and gives the fallback.
int32_t Gate(int32_t (*f)(), int32_t fallback) { return f ? f() : fallback; }

// The decals of the game: the playoff and league-state textures on the two
// decal materials, picked by four predicates (all false in the boot
// sequence and the scene-only mode).
constexpr uint32_t kDecalSampler = 0xa3fb6ef9u;
constexpr uint32_t kDecalTextures[4] = {0x362bb073u, 0x49bed906u, 0x8788bdadu, 0x6670e4a7u};
constexpr uint32_t kDecalMaterials[2] = {0x18939382u, 0xb78e2416u};

// Runs once at setup and leaves the scene's own textures when no case applies.
void ApplyDecals() {
  const ARENA_COURT_SERVICES& s = Arena_GetCourtServices();
  if (!g.hoop || !Gate(s.GameMode_GetCurrentGameRecord, 0)) return;
  const int32_t quiet = arena_court::BootSequence() || Arena_IsSceneOnlyMode();
  const auto ask = [quiet](int32_t (*f)()) { return !quiet && Gate(f, 0); };
  const int32_t a = ask(s.GameMode_TestGameStateA), b = ask(s.GameMode_TestGameStateB);
  const int32_t p = ask(s.Main_IsPlayoffGame) || b, q = ask(s.GameMode_CheckLeagueState) || a;
  const int32_t r = a || b, c = ask(s.GameMode_TestGameStateC);
  // From here on either game state A or B has ended the work, so p rests on the playoff answer and
  // q on the league answer.
  if (r) return;
  GFX_TEXTURE* t[4];
  for (int32_t i = 0; i < 4; ++i) t[i] = Arena_FindTextureAnyPackage(kDecalTextures[i]);
  if (p && q && !c && t[0])
    if (GFX_SCENE_NODE* m = Arena_FindSceneMaterial(g.hoop, kDecalMaterials[0])) Gfx_SetSceneTexture(m, kDecalSampler, t[0]);
  if (!p) return;
  // Playoff alone gives texture 1, with C texture 2, with the league state texture 3, and with
  // both none. Playoff and league without C also put texture 0 on the first material above.
  GFX_TEXTURE* pick = c && !q ? t[2] : q && !c ? t[3] : !q && !c ? t[1] : nullptr;
  if (pick)
    if (GFX_SCENE_NODE* m = Arena_FindSceneMaterial(g.hoop, kDecalMaterials[1])) Gfx_SetSceneTexture(m, kDecalSampler, pick);
}
}  // namespace baskets_local

const ARENA_BASKET_STATE& Arena_GetBasketState() { return baskets_local::g; }

void Arena_StepAngleSpring(ARENA_ANGLE_SPRING* spring, float dt) {
  // Setup advances by 0 seconds and so poses the basket without moving the springs. A negative or
  // NaN step is refused here too.
  if (!spring || !(dt > 0.0f)) return;
  // Semi-implicit steps, each moving the angle by at most about 182 units
  // and each under half the spring's own period over pi (h sqrt(k) <= 0.5),
  // never more than ten to a step: stable at stiffness 4000 up to 30 fps.
  const float speed = std::fabs(spring->velocity) * dt;
  const float by_speed = std::ceil(speed / baskets_local::kSubStepAngle);
  // With stiffness 4000 at 1/30 s this is 2 x 0.0333 x 63.2 = 4.2, so five sub-steps; stiffness
  // 600 needs two.
  const float by_stiffness = std::ceil(2.0f * dt * std::sqrt(std::fmax(spring->stiffness, 0.0f)));
  int32_t steps = static_cast<int32_t>(std::fmin(std::fmax(by_speed, by_stiffness), static_cast<float>(baskets_local::kMaxSubSteps)));
  // At least one, because a resting spring with no stiffness asks for 0 and the step is divided by
  // this count.
  steps = std::clamp(steps, 1, baskets_local::kMaxSubSteps);
  const float h = dt / static_cast<float>(steps);
  for (int32_t i = 0; i < steps; ++i) {
    // Rounded to a whole unit by the wrap, so an offset below half a unit no longer pulls and
    // damping alone ends the motion.
    const float offset = static_cast<float>(baskets_local::Wrap16(static_cast<float>(spring->target) - spring->current));
    const float acceleration = spring->stiffness * offset - spring->damping * spring->velocity;
    spring->velocity += acceleration * h;
    spring->current += spring->velocity * h;
  }
}

// Drops the pointers into the hoop scene but leaves the other state. Posing then does nothing, and
// the basket transform falls back to the default place.
void Arena_ResetBasketSides() {
  for (ARENA_BASKET_SIDE& s : baskets_local::g.sides) {
    for (GFX_SCENE_PART*& p : s.parts) p = nullptr;
    s.bones = nullptr;
  }
}

// The request holds until a mode 2 draw has passed it to the cloths.
void Arena_ResetNets() { baskets_local::g.net_reset = 1; }

void Arena_InitBaskets(int32_t playback_only) {
  using baskets_local::kGameDataPackage;
  GFX_SCENE_INSTANCE* nets[2];
  CLOTH_RESOURCE* cloths[2];
  for (int32_t side = 0; side < 2; ++side) {
    nets[side] = Arena_FindScene(ARENA_NET_NAMES[side], kGameDataPackage);
    cloths[side] = static_cast<CLOTH_RESOURCE*>(Util_FindResource(KZRESOURCE_DATA_KIND, kGameDataPackage,
                                                                  ARENA_NET_NAMES[side], CLOTH_RESOURCE_TYPE, 0,
                                                                  nullptr, 0));
  }
  Arena_SetUpBaskets(Arena_FindScene(ARENA_HOOP_SCENE, 0), nets, playback_only, cloths);
}

void Arena_SetUpBaskets(GFX_SCENE_INSTANCE* hoop, GFX_SCENE_INSTANCE* const nets[2], int32_t playback_only,
                        CLOTH_RESOURCE* const cloths[2]) {
  using namespace baskets_local;
  // The channel and the cloth handles live inside the state, so they must be unlinked and released
  // before the state is overwritten.
  if (g.clip_linked) Replay_UnlinkChannel(&g.clip);
  ReleaseNetCloths();
  g = kInitial;
  g.hoop = hoop;
  g.playback_only = playback_only;
  for (int32_t side = 0; side < 2; ++side) {
    ARENA_BASKET_SIDE& s = g.sides[side];
    s.fade = 1.0f;
    for (int32_t i = 0; i < 4; ++i) s.parts[i] = FindPart(g.hoop, ARENA_BASKET_PART_TAGS[side][i]);
    // Exactly four joints, since posing works with four local matrices and four mirrored bones.
    if (s.parts[0] && JointCount(s.parts[0]) == 4 && s.parts[0]->world_matrices) {
      s.swings = 1;
      s.bones = s.parts[0]->world_matrices.get();
    }
    for (int32_t i = 1; i < 3; ++i)
      if (s.swings && s.parts[i] && JointCount(s.parts[i]) == 4) s.parts[i]->world_matrices = s.bones;
    // Part 3 takes mirrored bone 2 as its matrix: copied into its own at
    // every pose, as the module state lies outside the window a part's
    // matrix reference must name.
    s.net_scene = nets ? nets[side] : nullptr;
    GFX_SCENE_PART* net = FirstPart(s.net_scene);
    // Joint 0 is the basket's frame and joint 1 the ball, so a net scene must have one part with
    // two joints to be used.
    s.has_net = s.net_scene && s.net_scene->part_count == 1 && JointCount(net) == 2;
    s.net_cloth = cloths ? cloths[side] : nullptr;
    // Both are damped below the critical value, about 49 for stiffness 600 and 126 for 4000, so
    // each angle swings past rest before it settles.
    s.spring_a = {0, 0.0f, 0.0f, 600.0f, 8.0f};
    s.spring_b = {0, 0.0f, 0.0f, 4000.0f, 50.0f};
  }
  // Without a hoop the state stays inactive, and the later updates and draws return at once.
  if (g.hoop) {
    g.scene_time = g.hoop->start_time;
    g.hoop->SetTime(1, g.scene_time);
    Arena_BindStanchionClocks(g.hoop);
    g.net_reset = 1;
    Arena_SetClockRefresh(1);
    g.override_on = 0;
    g.clip = REPLAY_CHANNEL{};
    g.clip.id = ARENA_BASKET_CLIP_ID;
    g.clip.apply.pair = [](REPLAY_STREAM* stream, const void* a, uint32_t la, const void* b, uint32_t lb, float t) {
      // Short records (a damaged stream) are not played back.
      if (la < sizeof(ARENA_BASKET_CAPTURE) || lb < sizeof(ARENA_BASKET_CAPTURE)) return;
      ARENA_BASKET_CAPTURE ra, rb;
      // Copied out of the stream, so nothing is assumed about the alignment of its bytes.
      std::memcpy(&ra, a, sizeof ra);
      std::memcpy(&rb, b, sizeof rb);
      // The reel's time is the stream's play position.
      const float reel = stream ? Replay_GetPlayPosition(stream) : baskets_local::g.reel_time;
      Arena_ApplyBasketReplayFrame(reel, &ra, &rb, t);
    };
    if (playback_only) {
      g.active = 1;
    } else {
      // In live play the baskets are active just when the channel could be linked. Playback needs
      // no link.
      g.clip_linked = Replay_LinkChannel(&g.clip, 0) != 0;
      g.active = g.clip_linked;
    }
  }
  ApplyDecals();
  // A step of no time that poses the bones, so the mirrored bones and part 3 hold real matrices
  // before the first draw.
  Arena_AdvanceBaskets(0.0f);
}

void Arena_ReleaseBaskets() {
  using namespace baskets_local;
  if (g.clip_linked) Replay_UnlinkChannel(&g.clip);
  ReleaseNetCloths();
  g = kInitial;
  Arena_ResetStanchionClocks();
}

void Arena_AdvanceBaskets(float dt) {
  using namespace baskets_local;
  if (!g.active) return;
  g.scene_time += dt;
  if (g.hoop) {
    const float start = g.hoop->start_time, end = g.hoop->end_time;
    // Loops the scene by taking off one length: from 0 to 10, a time of 10.3 becomes 0.3. A scene
    // with no length is left to run on.
    if (end > start && g.scene_time > end) g.scene_time -= end - start;
    g.hoop->SetTime(1, g.scene_time);
  }
  UpdateSide(0, dt);
  UpdateSide(1, dt);
}

// Events 3 and 4 pull the rim toward their targets and event 5 lets it go. Returns 0 just when
// event 3 arrives while event 4 still holds the rim.
int32_t Arena_OnRimEvent(int32_t event, int32_t direction, const float* record) {
  ARENA_BASKET_SIDE& s = baskets_local::g.sides[baskets_local::SideOf(direction)];
  const float v = record ? record[0] : 0.0f;
  const int32_t bends = (arena_court::VenueFlags() >> 28) & 1u;
  switch (event) {
    case 3: {
      if (s.state == 2) return 0;
      const float k = std::clamp((v - 130.0f) * 0.005f, 0.0f, 1.0f);
      // Speeds up to 130 give 9 and from 330 on 100; 230 gives k = 0.5 and 54. With the venue bit
      // clear A keeps the target it had.
      if (bends) s.target_a = static_cast<int32_t>(k * 91.0f + 9.0f);
      // About 5 degrees at 65536 units a turn; the 1092 of event 4 is about 6.
      s.target_b = 910;
      s.state_time = 0.0f;
      s.state = 1;
      return 1;
    }
    case 4: {
      const float k = v * 0.0030303f;
      // Not clamped: a value of 330 gives about 273, and larger values bend further.
      if (bends) s.target_a = static_cast<int32_t>(k * 182.0f + 91.0f);
      s.target_b = 1092;
      s.state_time = 0.0f;
      s.state = 2;
      return 1;
    }
    case 5:
      // The angles themselves are kept, so the springs start from where the rim is and swing it
      // back from a standstill.
      s.spring_a.velocity = s.spring_b.velocity = 0.0f;
      s.target_a = s.target_b = 0;
      s.state = 0;
      return 1;
    default:
      return 1;
  }
}

void Arena_OnRimHit(int32_t event, int32_t side, const float velocity[4]) {
  if (!velocity) return;
  // The speed in cm/s is the event's value.
  const float v = std::sqrt(velocity[0] * velocity[0] + velocity[1] * velocity[1] + velocity[2] * velocity[2]);
  // Any negative side is turned into -1, the one value that selects side 0.
  Arena_OnRimEvent(event, side < 0 ? -1 : 1, &v);
}

int32_t Arena_GetRimState(int32_t direction) { return baskets_local::g.sides[baskets_local::SideOf(direction)].state; }

void Arena_GetBasketTransform(int32_t side, KZMATRIX* out) {
  const ARENA_BASKET_SIDE& s = baskets_local::g.sides[side ? 1 : 0];
  // Bone 3 follows the swing, so the net and the search for the nearest ball move with the rim.
  if (s.swings && s.bones) *out = s.bones[3];
  else baskets_local::DefaultTransform(side ? 1 : 0, out);
}

void Arena_GetBasketMatrix(int32_t side_flag, KZMATRIX* out) { Arena_GetBasketTransform(side_flag ? 1 : 0, out); }

void Arena_SetNetBallOverride(const float position[4], float scale) {
  ARENA_BASKET_BALL& o = baskets_local::g.net_ball_override;
  std::memcpy(o.position, position, sizeof o.position);
  o.scale = scale;
  // An identity no real ball should have. After the override is cleared, the nearest ball does not
  // match it and has to wait one frame before it enters the net.
  o.identity = INT_MAX;
  baskets_local::g.override_on = 1;
}
void Arena_ClearNetBallOverride() { baskets_local::g.override_on = 0; }

// Returns the ball's index plus one, so that 0 can mean no ball; position is then left unwritten.
// Squared distances are enough for comparing, and on a tie the earlier ball in the list stays.
int32_t Arena_FindNearestBallToBasket(int32_t side, float position[4]) {
  KZMATRIX at;
  Arena_GetBasketTransform(side, &at);
  int32_t best = 0;
  float best_d = 0.0f;
  for (GAME_BALL* ball = Ball_GetFirstBall(); ball; ball = ball->next) {
    const float dx = ball->position[0] - at.m[3][0], dy = ball->position[1] - at.m[3][1],
                dz = ball->position[2] - at.m[3][2];
    const float d = dx * dx + dy * dy + dz * dz;
    if (!best || d < best_d) {
      best = ball->index + 1;
      best_d = d;
      std::memcpy(position, ball->position, 4 * sizeof(float));
    }
  }
  return best;
}

void Arena_UpdateBasketsFrame(float dt) {
  using namespace baskets_local;
  g.draw_count = 0;  // the frame's draws follow its update
  if (!g.active) return;
  // A replay leaves the pending mark set, so the first update after it also resets the nets and
  // the cloth does not spring over from the replayed pose.
  g.net_reset = g.net_reset || g.reset_pending;
  g.reset_pending = 0;
  // Playback takes its angles, balls and clocks from the stream, so nothing is searched for or
  // recorded here.
  if (g.playback_only) {
    const int32_t zero[2] = {0, 0};
    Arena_SetStanchionLights(zero);
    return;
  }
  // Stays null when nothing is being captured, and each use below allows for that.
  ARENA_BASKET_CAPTURE* record = nullptr;
  if (g.clip_linked && Replay_IsCapturing())
    record = static_cast<ARENA_BASKET_CAPTURE*>(Replay_ReserveKeyframe(&g.clip, sizeof(ARENA_BASKET_CAPTURE)));
  Arena_UpdateStanchionClocks(dt, record);
  for (int32_t side = 0; side < 2; ++side) {
    ARENA_BASKET_BALL now{};
    now.position[3] = 1.0f;
    if (g.override_on) {
      now = g.net_ball_override;
    } else {
      float at[4];
      const int32_t identity = Arena_FindNearestBallToBasket(side, at);
      now.identity = identity;
      // A ball is put into the net from its second frame as the nearest.
      if (identity && identity == g.previous_ball[side].identity) {
        std::memcpy(now.position, at, sizeof at);
        BallScaleOf(&now.scale);
      }
    }
    Arena_PlaceBallInNet(side, now.position, now.scale);
    if (record) {
      // The previous frame's ball goes with the remembered angles, which were also taken before
      // this frame's step.
      const ARENA_BASKET_BALL& p = g.previous_ball[side];
      record->ball_x[side] = p.position[0];
      record->ball_y[side] = p.position[1];
      record->ball_z[side] = p.position[2];
      record->ball_scale[side] = p.scale;
      record->angle_a[side] = g.remembered_a[side];
      record->angle_b[side] = g.remembered_b[side];
    }
    g.previous_ball[side] = now;
    if (g.override_on) g.previous_ball[side].identity = INT_MAX;
  }
  if (record) record->scene_time = g.scene_time;
  g.net_dt = dt;
  Arena_SetClockRefresh(0);
}

void Arena_UpdateBaskets(float dt) {
  // The angles come first: the frame update measures from the posed rim and records the angles
  // this step remembered.
  Arena_AdvanceBaskets(dt);
  Arena_UpdateBasketsFrame(dt);
}

void Arena_ApplyBasketReplayFrame(float reel_time, const ARENA_BASKET_CAPTURE* a, const ARENA_BASKET_CAPTURE* b,
                                  float t) {
  using namespace baskets_local;
  if (!a || !b) return;
  float ta = a->scene_time, tb = b->scene_time;
  const float start = g.hoop ? g.hoop->start_time : 0.0f, end = g.hoop ? g.hoop->end_time : 0.0f;
  const float length = end - start;
  // The scene looped between the two records. In a scene from 0 to 10, times 9.5 and 0.5 become
  // 9.5 and 10.5; t = 0.75 gives 10.25, which wraps to 0.25. Without this the scene would run
  // backwards across the loop.
  if (length > 0.0f && tb < ta) tb += length;
  float time = ta + (tb - ta) * t;
  if (length > 0.0f && time > end) time -= length;
  g.scene_time = time;
  if (g.hoop) g.hoop->SetTime(1, time);
  // Digits and lights are taken from the earlier record, as they switch and cannot be blended.
  Arena_ShowClockDigits(a->shot_clock, a->game_clock);
  Arena_SetStanchionLights(a->light_flags);
  // Resets the nets on the first frame of a replay. While the mark stays set, later frames let the
  // cloth run on.
  if (!g.reset_pending) g.net_reset = 1;
  g.reset_pending = 1;
  for (int32_t side = 0; side < 2; ++side) {
    const auto lerp = [t](float x, float y) { return x + (y - x) * t; };
    const int32_t angle_a = static_cast<int32_t>(lerp(static_cast<float>(a->angle_a[side]), static_cast<float>(b->angle_a[side])));
    const int32_t angle_b = static_cast<int32_t>(lerp(static_cast<float>(a->angle_b[side]), static_cast<float>(b->angle_b[side])));
    // Written into the springs as well, so the advance goes on from the replayed angle and not
    // from an old one.
    g.sides[side].spring_a.current = static_cast<float>(angle_a);
    g.sides[side].spring_b.current = static_cast<float>(angle_b);
    Arena_PoseBasketSide(side, angle_a, angle_b);
    if (g.sides[side].has_net) {
      const float at[4] = {lerp(a->ball_x[side], b->ball_x[side]), lerp(a->ball_y[side], b->ball_y[side]),
                           lerp(a->ball_z[side], b->ball_z[side]), 1.0f};
      Arena_PlaceBallInNet(side, at, lerp(a->ball_scale[side], b->ball_scale[side]));
    }
  }
  // On a reset the stored reel time belongs to something earlier, and the difference could be a
  // huge step, so the cloth gets none.
  g.net_dt = g.net_reset ? 0.0f : reel_time - g.reel_time;
  g.reel_time = reel_time;
}

int32_t Arena_IsCameraBehindBasket(int32_t side, float x, float z) {
  // Both limits are strict. A camera at x 100, z 1400 is behind side 1 and not side 0; at z
  // 1310.64 exactly it is behind neither.
  const int32_t between = x > -baskets_local::kSidelineX && x < baskets_local::kSidelineX;
  return between && (side ? z > baskets_local::kBehindZ : z < -baskets_local::kBehindZ);
}

// While the match is updating the overlay's flag decides and the gameplay camera is not asked;
// otherwise the gameplay camera must be active. An unset match_active service counts as no match
// and refuses the fade.
int32_t Arena_IsBasketFadeAllowed() {
  using baskets_local::Gate;
  const ARENA_COURT_SERVICES& s = Arena_GetCourtServices();
  const int32_t updating = Gate(s.match_updating, 0);
  return Camera_AllowsBasketFade() && Gate(s.match_active, 0) && (!updating || Overlay_GetBasketFadeFlag()) &&
         !Gate(s.instant_replay_active, 0) && !Gate(s.reel_in_phase6, 0) &&
         (updating || Gate(s.gameplay_camera_active, 0)) &&
         !(arena_court::PlayType() == 4 && arena_court::PlayVariant() == 1);
}

void Arena_SetBasketGlow(uint32_t colour, float reflection) {
  using namespace baskets_local;
  // Remembered even without a hoop, so the getter returns the last colour set.
  glow_colour = colour;
  int32_t n;
  GFX_SCENE_NODE* nodes = Nodes(&n);
  for (int32_t i = 0; nodes && i < n; ++i) {
    Gfx_SetSceneParameter(&nodes[i], kGlowColourParameter, colour);
    Gfx_SetSceneFloatParameter(&nodes[i], kGlowReflectionParameter, reflection);
  }
}

uint32_t Arena_GetBasketGlowColour() { return baskets_local::glow_colour; }

void Arena_DrawBaskets(int32_t mode) {
  using namespace baskets_local;
  const ARENA_COURT_SERVICES& s = Arena_GetCourtServices();
  if (!g.active || Gate(s.PlayerModel_GetSeparateView, 0)) return;
  if (mode == 1) Arena_BindVenueLightTextures();
  const int32_t fade_allowed = Arena_IsBasketFadeAllowed();
  float x = 0.0f, z = 0.0f;
  if (const GFX_VIEW* view = Gfx_GetCurrentView()) {
    x = view->camera_to_world.m[3][0];
    z = view->camera_to_world.m[3][2];
  }
  // The basket farther from the camera is drawn first, so the nearer one with its faded parts goes
  // over it. At z -500 side 1 comes first.
  const int32_t first = z < 0.0f ? 1 : 0;
  for (int32_t side : {first, 1 - first})
    Arena_DrawBasketSide(side, mode, fade_allowed, Arena_IsCameraBehindBasket(side, x, z));
  // Cleared after both sides, since each net reads the flag when it steps its cloth.
  if (mode == 2) g.net_reset = 0;
}
