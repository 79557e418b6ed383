/*
 * Turns a focus point and a preset's record into the look-at point, eye and focal length of the
 * gameplay camera. The kSolvers table maps a solver kind to its functions: a focus function
 * supplies the point to watch, an enter function prepares the springs, and a solve function runs
 * per frame and hands its result to WriteOutputs. Enter has to run before solve in the kinds that
 * have one, because it sets spring constants and scratch state that solve relies on. Kinds 3, 4
 * and 10 share the rule-driven rig solver, with 4 and 10 working on a private copy of their
 * record, while 9 and 11 forward to service hooks. The lean spring and the player lock are static,
 * so they are shared by every camera object.
 */
#include "camera/gameplay/gameplay_solvers.h"

#include <cmath>

#include "camera/core/camera_object.h"
#include "camera/core/camera_services.h"
#include "camera/gameplay/gameplay_presets.h"
#include "camera/gameplay/gameplay_selection.h"
#include "camera/core/camera_system.h"
#include "camera/core/subject_points.h"
#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/core/game_ball_types.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/contests/dunk_contest_flow.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/stoppage/game_mode_predicates.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/fouls/rule_tests.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/state/rules_ball.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/user_setup.h"
#include "league/records/player_data.h"
#include "league/roster/history/arena_records.h"

namespace gameplay_solvers_local {

// Kept positive; users multiply by a direction to choose the end of the court.
constexpr float kRimZ = 1324.445f;
constexpr float kRimY = 304.8f;

// One spring serves all rig cameras. RigEnter restarts it, so its value belongs to whichever rig
// was entered or solved last.
SPRING_SCALAR lean_spring{};

// What the player lock (kind 4) shares with its override focus target.
struct LOCK {
  GAME_ACTOR* player;
  const GameplayCameraSettings* settings;
  // Points at the working record inside the camera object, so it is valid only as long as that
  // object is.
  const GameplayRigRecord* record;
  int32_t direction;
};
LOCK lock{};

// Add keeps the w of its first argument, so a point plus an offset stays a point, while Sub
// returns w = 0, a direction.
KZVECTOR4 Add(KZVECTOR4 a, KZVECTOR4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w}; }
KZVECTOR4 Sub(KZVECTOR4 a, KZVECTOR4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, 0.0f}; }
float Length(KZVECTOR4 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
float Clamp01(float t) { return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t); }
// Gives the place of v in the range, clamped to 0..1. A reversed range works as well: 25 in {100,
// 0} is -75 / -100 = 0.75. A range of zero width gives 1 and avoids the division.
float Norm(float v, const float range[2]) {
  const float span = range[1] - range[0];
  return span == 0.0f ? 1.0f : Clamp01((v - range[0]) / span);
}
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
float Curve(const CAMERA_CURVE3& c, float t) { return Camera_EvalCurve3(&c, t); }
// Evaluates both curves at t and then mixes them: place 0 is the low curve, place 1 the high one.
float BlendCurves(const CAMERA_CURVE3& low, const CAMERA_CURVE3& high, float place, float t) {
  return Lerp(Curve(low, t), Curve(high, t), place);
}
int32_t Sign(int32_t v) { return v < 0 ? -1 : 1; }

float ZoomPlace(const CAMERA_GAMEPLAY_BASE* g) {
  return Camera_GetSettingPlace(g->live->zoom, g->ranges->zoom_min, g->ranges->zoom_max);
}
float HeightPlace(const CAMERA_GAMEPLAY_BASE* g) {
  return Camera_GetSettingPlace(g->live->height, g->ranges->height_min, g->ranges->height_max);
}

const GAME_BALL* Ball() { return Ball_GetCurrentBall(); }
KZVECTOR4 BallPoint() {
  const GAME_BALL* b = Ball();
  return b ? KZVECTOR4{b->position[0], b->position[1], b->position[2], 1.0f} : KZVECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
}
KZVECTOR4 BallVelocity() {
  const GAME_BALL* b = Ball();
  return b ? KZVECTOR4{b->velocity[0], b->velocity[1], b->velocity[2], 0.0f} : KZVECTOR4{};
}
KZVECTOR4 ActorPoint(const GAME_ACTOR* a) {
  float p[4];
  Player_GetPosition(a, p);
  return {p[0], p[1], p[2], 1.0f};
}
// Never 0: a direction of 0 counts as 1, so results can be used as a factor.
int32_t OffenceDirection() { return Rules_GetOffenceDirection() < 0 ? -1 : 1; }
// Tells the rig solver that the focus came from a gameplay target. It then computes the target
// again itself and does not use the state's focus as its look point.
int32_t FocusFromGameplay(const CAMERA_STATE* s) {
  return s && s->camera && s->camera->focus.targets[0].kind == 2;
}
int32_t IsDunkContest() { return GameMode_IsLocalVariant2(); }

// The first on-court player whose user slot is a controller of this machine.
GAME_ACTOR* FirstLocalUserPlayer() {
  const CAMERA_SERVICES& s = Camera_GetServices();
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
    if (Actor_GetCourtSlot(a) == 0 || !a->controller || a->controller->user_slot < 0) continue;
    // With the service unset nobody qualifies and the result is null.
    if (s.Online_IsControllerSlotFree && s.Online_IsControllerSlotFree(a->controller->user_slot)) return a;
  }
  return nullptr;
}
GAME_ACTOR* FirstOnCourt() {
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
    if (Actor_GetCourtSlot(a) != 0) return a;
  return nullptr;
}

// The actor's point and velocity as the shared focus target takes them.
void ActorTarget(const GAME_ACTOR* f, KZVECTOR4* p, KZVECTOR4* v) {
  KZVECTOR4 at = ActorPoint(f);
  // Caps the height so that an actor rising above 213.36 no longer lifts the target.
  at.y = std::fmin(at.y, 213.36f);
  *p = at;
  float root[4];
  Anim_GetRootVelocity(f, root);
  const float length = std::hypot(root[0], root[2]);
  float physics[4];
  Ball_GetActorPhysicsTarget(physics, f);
  // The root velocity is passed on only if the physics vector has at least 0.5 along it. With root
  // (3, 0, 4) and physics (0, 0, 2) the projection is 8 / 5 = 1.6 and the root is used; with
  // physics (0, 0, 0.5) it is 0.4 and the velocity is zero. The length test also keeps the
  // division away from zero.
  const float along = length < 0.5f ? 0.0f : (physics[0] * root[0] + physics[2] * root[2]) / length;
  *v = along >= 0.5f ? KZVECTOR4{root[0], root[1], root[2], 0.0f} : KZVECTOR4{};
}

void WriteOutputs(CAMERA_GAMEPLAY_BASE* g, KZVECTOR4 look, KZVECTOR4 eye, float focal) {
  // Must come before look_at is overwritten. It is the movement since the last call and is not
  // divided by the time step.
  g->look_at_velocity = Sub(look, g->look_at);
  g->look_at = look;
  g->eye = eye;
  g->up = {0.0f, 1.0f, 0.0f, 0.0f};
  g->focal_length = focal;
}

// ----------------------------------------------------------- kind 3

struct MIRROR {
  float sx, sz;
};
// Gives factors of 1 or -1 between court space and the space the record is written in. A flip
// reverses z on top of the mirror, so in side mode 4 with both active the two cancel and sz is 1
// again.
MIRROR MirrorOf(const CAMERA_GAMEPLAY_BASE* g, const GameplayRigRecord* r) {
  const int32_t mirror = g->live && g->live->mirror;
  MIRROR m{r->side_mode == 2 && mirror ? -1.0f : 1.0f, r->side_mode == 4 && mirror ? -1.0f : 1.0f};
  if (g->live && g->live->flip && Rules_GetOffenceDirection() < 0 && g->attack_direction < 1) m.sz = -m.sz;
  return m;
}
// The factors are 1 or -1, so the same call converts in both directions.
KZVECTOR4 Canon(KZVECTOR4 p, MIRROR m) { return {p.x * m.sx, p.y, p.z * m.sz, p.w}; }

void LockTarget(KZVECTOR4* p, KZVECTOR4* v);

// The target before the code-0 rules: the override or the shared target,
// pushed by the look-ahead and the lean.
void RigBaseTarget(CAMERA_GAMEPLAY_BASE* g, const GameplayRigRecord* r, KZVECTOR4* p, KZVECTOR4* v) {
  // The override flag is set by LockEnter alone, after RigEnter has cleared it.
  if (g->scratch.override_installed)
    LockTarget(p, v);
  else
    Camera_GetGameplayFocusTarget(g, p, v);
  // Only z is pushed. With a look-ahead of 0.5, a z velocity of 200 and the lean spring at 30, the
  // target moves by 130.
  p->z += r->look_ahead * v->z + lean_spring.position;
}

void RigEnter(CAMERA_GAMEPLAY_BASE* g, const GameplayRigRecord* r) {
  // Cleared even when there is no record. LockEnter depends on this order and sets the flag again
  // after calling here.
  g->scratch.override_installed = 0;
  if (!r) return;
  g->look_spring.SetConstants(r->look_stiffness, r->look_damping);
  g->eye_spring.SetConstants(r->eye_stiffness, r->eye_damping);
  // The look and eye springs only receive new constants, whereas the focal spring is set up again
  // from the current focal length.
  g->focal_spring.Init(g->focal_length, r->focal_stiffness, r->focal_damping);
  // Starts at the lean for the present attack direction, so a newly entered rig does not swing in
  // from the other side.
  lean_spring.Init(static_cast<float>(g->attack_direction) * r->lean, 4.0f, 4.0f);
}

// Runs the record's rules over a look point L, eye E, focal length F and lean N, then moves the
// springs towards the results. On a snap frame the first pass only settles the lean spring and the
// function calls itself once more; the second pass has snapping set, so it writes the outputs and
// ends the recursion.
void RigSolvePass(CAMERA_GAMEPLAY_BASE* g, const GameplayRigRecord* r, const CAMERA_STATE* s, float dt,
                  int32_t snapping) {
  const MIRROR m = MirrorOf(g, r);
  KZVECTOR4 L = s->focus;
  KZVECTOR4 u = s->focus_velocity;
  const int32_t from_gameplay = FocusFromGameplay(s);
  if (from_gameplay) RigBaseTarget(g, r, &L, &u);
  // The target before any rule, kept because input 1 reads it even after other rules have changed
  // L.
  const KZVECTOR4 T = L;
  KZVECTOR4 E = r->eye_base;
  float F = r->base_focal + (g->lane ? r->lane_focal_offset : 0.0f);
  float N = r->lean;
  const KZVECTOR4 R = BallPoint();
  // Attack direction seen through the z mirror. With direction -1 and sz = -1 it is 1, so inputs 8
  // and 11 run and 9 and 12 do not; with direction 0 none of the four does.
  const float side = static_cast<float>(g->attack_direction) * m.sz;
  // Rules run in record order and each sees what the earlier ones left in L, E, F and N, so moving
  // a rule in the table changes the shot.
  for (const GameplayRule& rule : r->rules) {
    const CameraValueModifier* mod = &rule.modifier;
    if (!mod->enabled) continue;
    // Rules work in the record's space. L is converted before each rule and back after it, while E
    // stays in record space until the loop is done; T and the ball point R are passed unconverted.
    L = Canon(L, m);
    // Distance from eye to look point, placed in x so that it can be fed to a modifier as a
    // vector. Both points are in record space here, so the mirror does not distort it.
    const KZVECTOR4 D{Length(Sub(L, E)), 0.0f, 0.0f, 0.0f};
    // The first vector is what the modifier reads, the last argument what it changes. Inputs 5, 6
    // and 10 to 12 change the focal length, 7 to 9 the lean, 3, 4 and 14 the eye, and the others
    // the look point.
    switch (rule.input) {
      case 1: Camera_ApplyValueModifier(mod, &T, &L); break;
      case 2: Camera_ApplyValueModifier(mod, &E, &L); break;
      case 3: Camera_ApplyValueModifier(mod, &L, &E); break;
      case 4: Camera_ApplyValueModifier(mod, &E, &E); break;
      case 5:
      case 10: Camera_ApplyValueModifierScalar(mod, &L, &F); break;
      case 6: Camera_ApplyValueModifierScalar(mod, &D, &F); break;
      case 7: Camera_ApplyValueModifierScalar(mod, &L, &N); break;
      case 8:
        if (side > 0.0f) Camera_ApplyValueModifierScalar(mod, &L, &N);
        break;
      case 9:
        if (side < 0.0f) Camera_ApplyValueModifierScalar(mod, &L, &N);
        break;
      case 11:
        if (side > 0.0f) Camera_ApplyValueModifierScalar(mod, &L, &F);
        break;
      case 12:
        if (side < 0.0f) Camera_ApplyValueModifierScalar(mod, &L, &F);
        break;
      case 13: Camera_ApplyValueModifier(mod, &R, &L); break;
      case 14: Camera_ApplyValueModifier(mod, &R, &E); break;
      default: Camera_ApplyValueModifier(mod, &L, &L); break;
    }
    L = Canon(L, m);
  }
  // With a focus from elsewhere the rules still shape the eye, focal length and lean through L,
  // but the camera looks at the given focus.
  const KZVECTOR4 look = from_gameplay ? L : s->focus;
  E = Canon(E, m);
  // The height setting is added before the clamp, so a user cannot raise or lower the eye out of
  // the record's box.
  E.y += Camera_GetSettingOffset(g->live->height, g->ranges->height_min, g->ranges->height_max, r->height_range);
  F += Camera_GetSettingOffset(g->live->zoom, g->ranges->zoom_min, g->ranges->zoom_max, r->zoom_range);
  Camera_ClampPointToBox(&E, &r->clamp);
  g->look_spring.target = look;
  g->look_spring.Update(dt);
  g->eye_spring.target = E;
  g->eye_spring.Update(dt);
  g->focal_spring.target = F;
  g->focal_spring.Update(dt);
  // N holds the lean after the rules. It reaches the target only through RigBaseTarget, so without
  // a snap it takes effect in the next call.
  lean_spring.target = static_cast<float>(g->attack_direction) * N;
  lean_spring.Update(dt);
  if (!g->snap || snapping) {
    WriteOutputs(g, g->look_spring.position, g->eye_spring.position, g->focal_spring.position);
    return;
  }
  // The lean feeds the target and the rules feed the lean, so the shot has to be solved again with
  // the lean already at rest.
  lean_spring.position = lean_spring.target;
  lean_spring.velocity = 0.0f;
  RigSolvePass(g, r, s, dt, 1);
}

const GameplayRigRecord* RigOf(const CAMERA_GAMEPLAY_BASE* g) {
  return static_cast<const GameplayRigRecord*>(g->record);
}

void Kind3Focus(CAMERA_GAMEPLAY_BASE* g, KZVECTOR4* p, KZVECTOR4* v) { Camera_GetRigFocusTarget(g, RigOf(g), p, v); }
void Kind3Enter(CAMERA_GAMEPLAY_BASE* g) { RigEnter(g, RigOf(g)); }
void Kind3Solve(CAMERA_GAMEPLAY_BASE* g, const CAMERA_STATE* s, float dt) { Camera_SolveRig(g, RigOf(g), s, dt); }

// ------------------------------------------------------ kinds 9, 10

const GameplayRigCompound* CompoundOf(const CAMERA_GAMEPLAY_BASE* g) {
  return static_cast<const GameplayRigCompound*>(g->record);
}

int32_t VenueIndex() {
  const STADIUMDATA* venue = GameMode_GetVenue();
  const int32_t code = venue ? static_cast<int32_t>(venue->word48 & 0x7FFu) : 0;
  // Codes from 32 up use entry 0. The selection layer lets 1024..2047 through as negative codes,
  // so this fallback is reached.
  return code >= 0 && code < 32 ? code : 0;
}

void CompoundEnter(CAMERA_GAMEPLAY_BASE* g) {
  const GameplayRigCompound* c = CompoundOf(g);
  if (!c) return;
  // The order of the copies matters: the base record first, then the venue's eye and focal length
  // over it, then the variant. The variant carries neither of the venue's two values, so they
  // survive the last copy.
  g->working = c->working;
  const GameplayRigVenue& venue = c->venues[VenueIndex()];
  g->working.eye_base = venue.eye_base;
  g->working.base_focal = venue.base_focal;
  // The range tests must come before the array is indexed. Variant 0 is taken as the default
  // without asking whether it is enabled.
  if (g->scratch.variant < 0 || g->scratch.variant > 8 || !c->variants[g->scratch.variant].enabled)
    g->scratch.variant = 0;
  Camera_CopyRigVariant(&g->working, &c->variants[g->scratch.variant]);
  RigEnter(g, &g->working);
}

// Kind 9: the arena's preset camera.
int32_t PresetQuery(int32_t preset, const void* record) {
  const auto f = Camera_GetServices().Arena_PresetCameraQuery;
  // An unset hook reads as 0, which refuses the preset.
  return f ? f(preset, record) : 0;
}
void PresetFocus(CAMERA_GAMEPLAY_BASE* g, KZVECTOR4* p, KZVECTOR4* v) {
  // Without the hook the caller's point and velocity stay as they were.
  if (const auto f = Camera_GetServices().Arena_PresetCameraOp1) f(g, p, v);
}
void PresetEnter(CAMERA_GAMEPLAY_BASE* g) {
  if (const auto f = Camera_GetServices().Arena_PresetCameraOp2) f(g);
}
void PresetSolve(CAMERA_GAMEPLAY_BASE* g, const CAMERA_STATE* s, float dt) {
  if (const auto f = Camera_GetServices().Arena_UpdatePresetCamera) f(g, s, dt);
}

void CompoundFocus(CAMERA_GAMEPLAY_BASE* g, KZVECTOR4* p, KZVECTOR4* v) {
  Camera_GetRigFocusTarget(g, &g->working, p, v);
}

void CompoundSolve(CAMERA_GAMEPLAY_BASE* g, const CAMERA_STATE* s, float dt) {
  const GameplayRigCompound* c = CompoundOf(g);
  if (!c) return;
  int32_t variant = g->scratch.variant;
  if (const auto select = Camera_GetServices().Camera_SelectRigVariant) variant = select(c->variants, variant);
  // Checked after the hook as well, since its answer is used as an index.
  if (variant < 0 || variant > 8 || !c->variants[variant].enabled) variant = 0;
  const GameplayRigVariant& v = c->variants[variant];
  // New constants are set only on a change of variant and the spring positions are kept, so the
  // camera glides to the new shot without a jump.
  if (variant != g->scratch.variant) {
    g->scratch.variant = variant;
    g->look_spring.SetConstants(v.look_stiffness, v.look_damping);
    g->eye_spring.SetConstants(v.eye_stiffness, v.eye_damping);
    g->focal_spring.SetConstants(v.focal_stiffness, v.focal_damping);
  }
  Camera_CopyRigVariant(&g->working, &v);
  // Forces the lane branch of the rig solver, so the variant's lane focal offset is added to the
  // base focal length on every solve.
  g->lane = 1;
  Camera_SolveRig(g, &g->working, s, dt);
}

// ------------------------------------------------------------ kind 4

void LockTarget(KZVECTOR4* p, KZVECTOR4* v) {
  if (!lock.player) {
    // No user-controlled player was found: the shared target stands in.
    Camera_GetGameplayFocusTarget(nullptr, p, v);
    return;
  }
  ActorTarget(lock.player, p, v);
  // In this drill option the target stays on the player and the ball is not considered.
  if (CourtEval_IsDrillMode() && CourtEval_GetDrillOptionWord() == 1) return;
  const int32_t mirror = lock.settings ? lock.settings->mirror : 0;
  const int32_t flip = lock.settings ? lock.settings->flip : 0;
  const int32_t side_mode = lock.record ? lock.record->side_mode : 0;
  const float f = Camera_GetSideFactor(mirror, side_mode, flip, lock.direction);
  const float ball_z = BallPoint().z;
  // Moves the target to the ball's z when the ball is farther along the factor's direction. With f
  // = -1, ball z -500 and player z -200, 500 > 200 and z becomes -500; with f = 1 the same
  // positions leave the player's z.
  if (ball_z * f > p->z * f) p->z = ball_z;
}

void LockEnter(CAMERA_GAMEPLAY_BASE* g) {
  const GameplayRigRecord* r = RigOf(g);
  // Works on a copy because LockSolve switches rules on and off, which must not touch the preset's
  // constant record.
  if (r) g->working = *r;
  RigEnter(g, r ? &g->working : nullptr);
  // Must follow RigEnter, which clears the flag; set earlier, it would be lost and the rig would
  // use the shared target.
  g->scratch.override_installed = 1;
}

void LockSolve(CAMERA_GAMEPLAY_BASE* g, const CAMERA_STATE* s, float dt) {
  GAME_ACTOR* player = FirstLocalUserPlayer();
  // Returns before anything is written, so the camera's outputs keep their last values.
  if (!player || !RigOf(g)) return;
  // Filled before the rig is solved, because the solver reaches LockTarget, which reads it.
  lock = {player, g->live, &g->working, g->attack_direction};
  const int32_t mirror = Player_GetAttackDirection(player) > 0 ? 1 : 0;
  // The mirror follows the end the player attacks and overwrites the user's setting. A change is
  // marked as a snap, since it moves the shot to the other side.
  if (g->live->mirror != mirror) {
    g->live->mirror = mirror;
    g->MarkSnap();
  }
  const GAME_BALL* ball = Ball();
  const int32_t holding = ball && ball->holder == player;
  // Array entries 7 and 8, not input codes. They run only while the followed player holds the
  // ball, and their flags are read from the preset's record again each frame so that they come
  // back afterwards.
  g->working.rules[7].modifier.enabled = holding ? RigOf(g)->rules[7].modifier.enabled : 0;
  g->working.rules[8].modifier.enabled = holding ? RigOf(g)->rules[8].modifier.enabled : 0;
  Camera_SolveRig(g, &g->working, s, dt);
}

void LockFocus(CAMERA_GAMEPLAY_BASE* g, KZVECTOR4* p, KZVECTOR4* v) {
  Camera_GetRigFocusTarget(g, &g->working, p, v);
}

// ------------------------------------------------------------ kind 0

const float kBoxDefaults[6][3] = {{64, 16, 0}, {64, 16, 0}, {64, 16, 0}, {25, 10, 0.1f}, {4, 4, 0.15f}, {64, 16, 0}};

const GameplayBoxRecord* BoxOf(const CAMERA_GAMEPLAY_BASE* g) {
  return static_cast<const GameplayBoxRecord*>(g->record);
}
// Situations outside 0..5 use entry 0. A zero stiffness in the record replaces the whole triple,
// not just that value: situation 3 then gets 25, 10 and 0.1.
const float* SituationTriple(const GameplayBoxRecord* r, int32_t s) {
  const int32_t i = s < 0 || s > 5 ? 0 : s;
  return r->situations[i][0] == 0.0f ? kBoxDefaults[i] : r->situations[i];
}
float XFactor(const CAMERA_GAMEPLAY_BASE* g) { return g->live->mirror ? -1.0f : 1.0f; }
float ZFactor(const CAMERA_GAMEPLAY_BASE* g) { return g->attack_direction < 0 ? -1.0f : 1.0f; }

void BoxFocus(CAMERA_GAMEPLAY_BASE* g, KZVECTOR4* p, KZVECTOR4* v) {
  const GameplayBoxRecord* r = BoxOf(g);
  Camera_GetGameplayFocusTarget(g, p, v);
  if (!r) return;
  const float xf = XFactor(g), zf = ZFactor(g);
  const float ahead = SituationTriple(r, g->situation)[2];
  // Leads the target along its velocity: 0.15 seconds at a speed of 400 puts it 60 ahead.
  KZVECTOR4 t{p->x + ahead * v->x, p->y + ahead * v->y, p->z + ahead * v->z, 1.0f};
  float nz = Norm(t.z * zf, r->look_box_z);
  // The place is turned round for a negative attack direction before the look-ahead curve is read.
  if (g->attack_direction < 0) nz = 1.0f - nz;
  t.z += Curve(r->look_ahead, nz) * static_cast<float>(g->attack_direction);
  // The z place is taken again because the push above moved t.z. Each axis is multiplied by its
  // factor, looked up and multiplied back, so one set of curves serves both sides: with xf = -1 an
  // x of 100 is read at -100 and the result negated.
  const float nx = Norm(t.x * xf, r->box_x), ny = Norm(t.y, r->box_y), nz2 = Norm(t.z * zf, r->look_box_z);
  *p = {xf * Curve(r->look_x, nx), Curve(r->look_y, ny), zf * Curve(r->look_z, nz2), 1.0f};
}

// The look spring is left out on purpose of order: BoxSolve sets its constants per frame from the
// situation.
void BoxEnter(CAMERA_GAMEPLAY_BASE* g) {
  const GameplayBoxRecord* r = BoxOf(g);
  if (!r) return;
  g->eye_spring.SetConstants(r->eye_stiffness, r->eye_damping);
  g->focal_spring.SetConstants(r->focal_stiffness, r->focal_damping);
}

void BoxSolve(CAMERA_GAMEPLAY_BASE* g, const CAMERA_STATE* s, float dt) {
  const GameplayBoxRecord* r = BoxOf(g);
  if (!r) return;
  // The zero test makes this run once as situation 5 begins, since it sets the hold time itself.
  // With the flip setting on, the view changes ends, so a snap is marked.
  if (g->situation == 5 && g->hold_time == 0.0f) {
    g->hold_time = 1.0f;
    if (g->live->flip) g->MarkSnap();
  }
  const float* triple = SituationTriple(r, g->situation);
  g->look_spring.SetConstants(triple[0], triple[1]);
  const float xf = XFactor(g), zf = ZFactor(g);
  KZVECTOR4 target, velocity;
  // Eye and focal length follow the unshaped target, while the look spring below follows the
  // state's focus, which may already have gone through BoxFocus.
  Camera_GetGameplayFocusTarget(g, &target, &velocity);
  const float nx = Norm(target.x * xf, r->box_x), ny = Norm(target.y, r->box_y);
  const float nz_eye = Norm(target.z * zf, r->eye_box_z), nz = Norm(target.z * zf, r->look_box_z);
  KZVECTOR4 eye{xf * Curve(r->eye_x, nx), BlendCurves(r->eye_y_low, r->eye_y_high, HeightPlace(g), ny),
                zf * Curve(r->eye_z, nz_eye), 1.0f};
  const float P = Curve(r->focal_x, nx) + Curve(r->focal_z, nz);
  // P shifts both ends of the range and the result is then held to the unshifted one. With {30,
  // 50} and P = 10, a zoom place of 0.5 gives 50, and a place of 1 gives 60, cut to 50.
  float focal = Lerp(r->focal_range[0] + P, r->focal_range[1] + P, ZoomPlace(g));
  // The range may be written in either order, so its ends are sorted before clamping.
  const float lo = std::fmin(r->focal_range[0], r->focal_range[1]), hi = std::fmax(r->focal_range[0], r->focal_range[1]);
  focal = std::fmin(std::fmax(focal, lo), hi);
  if (g->lane) {
    const float reach_x = std::fmax(std::fabs(r->eye_x.c0), std::fabs(r->eye_x.c2));
    const float reach_z = std::fmax(std::fabs(r->eye_z.c0), std::fabs(r->eye_z.c2));
    // The lane zoom replaces the focal length if the eye's x reach is at least its z reach, or if
    // eye and target lie on opposite sides of z = 0. It is not held to the normal focal range.
    if (reach_x >= reach_z || eye.z * target.z < 0.0f)
      focal = Lerp(r->lane_focal_range[0], r->lane_focal_range[1], ZoomPlace(g));
  }
  g->look_spring.target = s->focus;
  g->look_spring.Update(dt);
  g->eye_spring.target = eye;
  g->eye_spring.Update(dt);
  g->focal_spring.target = focal;
  g->focal_spring.Update(dt);
  WriteOutputs(g, g->look_spring.position, g->eye_spring.position, g->focal_spring.position);
}

// ------------------------------------------------------------ kind 1

const GameplayOrbitBoxRecord* OrbitBoxOf(const CAMERA_GAMEPLAY_BASE* g) {
  return static_cast<const GameplayOrbitBoxRecord*>(g->record);
}

// Decides which end the view is for, as a sign. In a career game's state 7 it depends on whether
// the free-throw point has a larger z than the lone user, whose z counts as 0 when there is no
// such player.
int32_t ViewSide(const CAMERA_GAMEPLAY_BASE* g) {
  if (IsDunkContest()) return Camera_GetSystemState().current_set == 1 ? 1 : -1;
  if (Rules_IsCareerGame() && GameType_GetCurrentStateId() == 7) {
    const GAME_ACTOR* lone = Camera_GetLoneUserPlayer();
    const float z = lone ? ActorPoint(lone).z : 0.0f;
    return Camera_GetFreeThrowPoint().z > z ? 1 : -1;
  }
  return g->attack_direction;
}

void OrbitBoxEnter(CAMERA_GAMEPLAY_BASE* g) {
  const GameplayOrbitBoxRecord* r = OrbitBoxOf(g);
  if (!r) return;
  // A zero stiffness means the record gives no springs, and 81 with 18 is used. OrbitBoxSolve
  // applies the same rule for each situation.
  const float* k = r->springs[0][0] == 0.0f ? nullptr : r->springs[0];
  g->look_spring.SetConstants(k ? k[0] : 81.0f, k ? k[1] : 18.0f);
  g->eye_spring.SetConstants(k ? k[0] : 81.0f, k ? k[1] : 18.0f);
}

// Heading, pitch (degrees) and distance of the baseline shot of a focus
// point under the mirror factors.
void OrbitBoxShot(const CAMERA_GAMEPLAY_BASE* g, const GameplayOrbitBoxRecord* r, const KZVECTOR4& focus, float xf,
                  float zf, float* h, float* p, float* d) {
  const float nx = Norm(focus.x * xf, r->box_x), nz = Norm(focus.z * zf, r->box_z);
  *h = Curve(r->heading_weight, nz) * Curve(r->heading, 1.0f - nx) + 180.0f;
  // Turns the shot to the other end: a curve product of 20 gives 200 degrees, or 20 with a
  // negative zf.
  if (zf < 0.0f) *h -= 180.0f;
  *p = BlendCurves(r->pitch_low, r->pitch_high, HeightPlace(g), nz);
  *d = BlendCurves(r->distance_low, r->distance_high, ZoomPlace(g), nz);
  // The lane replaces pitch and distance but keeps the heading.
  if (g->lane) {
    *p = r->lane_pitch;
    *d = r->lane_distance;
  }
}

void OrbitBoxSolve(CAMERA_GAMEPLAY_BASE* g, const CAMERA_STATE* s, float dt) {
  const GameplayOrbitBoxRecord* r = OrbitBoxOf(g);
  if (!r) return;
  g->direction_delay = r->direction_delay;
  // Holds for the length of the blend below; the zero test keeps it from being set again while it
  // runs.
  if (g->situation == 5 && g->hold_time == 0.0f) g->hold_time = r->blend_time;
  const int32_t si = g->situation < 0 || g->situation > 5 ? 0 : g->situation;
  const float stiffness = r->springs[si][0] == 0.0f ? 81.0f : r->springs[si][0];
  const float damping = r->springs[si][0] == 0.0f ? 18.0f : r->springs[si][1];
  g->look_spring.SetConstants(stiffness, damping);
  g->eye_spring.SetConstants(stiffness, damping);
  float xf = 1.0f, zf = 1.0f;
  if (g->live->mirror) {
    // The eye offset uses the sine of the heading for x and the cosine for z. A middle heading
    // within 45 degrees of zero therefore views mainly along z and is mirrored in z; a wider one
    // is mirrored in x.
    const float middle = r->heading.c1;
    if (middle < -45.0f || middle > 45.0f)
      xf = -1.0f;
    else
      zf = -1.0f;
  }
  // Reversing both factors gives the shot from the opposite end. It combines with the mirror: (-1,
  // 1) becomes (1, -1).
  if (g->live->flip && ViewSide(g) < 0) {
    xf = -xf;
    zf = -zf;
  }
  const KZVECTOR4 focus = s->focus;
  float h, p, d;
  OrbitBoxShot(g, r, focus, xf, zf, &h, &p, &d);
  if (g->situation == 5 && g->live->flip && r->blend_time > 0.0f) {
    // A change of possession swings the camera over from the mirrored shot.
    float h0, p0, d0;
    OrbitBoxShot(g, r, focus, -xf, -zf, &h0, &p0, &d0);
    const float t = Clamp01(g->situation_time / r->blend_time);
    // Eases in and out: at a quarter of the blend time the weight is 0.1875 - 0.03125 = 0.156, and
    // at the end it is 1, so the normal shot is reached without a step.
    const float w = 3.0f * t * t - 2.0f * t * t * t;
    h = Lerp(h0, h, w);
    p = Lerp(p0, p, w);
    d = Lerp(d0, d, w);
  }
  const float hr = static_cast<float>(Util_DegreesToAngle16(h)) * KZANGLE_TO_RADIANS;
  const float pr = static_cast<float>(Util_DegreesToAngle16(p)) * KZANGLE_TO_RADIANS;
  // Places the eye at distance d from the focus. Heading 180 and pitch 0 put it at focus.z - d,
  // level with the focus.
  const KZVECTOR4 eye{focus.x + d * std::sin(hr) * std::cos(pr), focus.y + d * std::sin(pr),
                      focus.z + d * std::cos(hr) * std::cos(pr), 1.0f};
  g->look_spring.target = focus;
  g->look_spring.Update(dt);
  g->eye_spring.target = eye;
  g->eye_spring.Update(dt);
  g->focal_spring.target = r->focal;
  g->focal_spring.Update(dt);
  WriteOutputs(g, g->look_spring.position, g->eye_spring.position, g->focal_spring.position);
}

// ------------------------------------------------------------ kind 2

const GameplayOrbitRecord* OrbitOf(const CAMERA_GAMEPLAY_BASE* g) {
  return static_cast<const GameplayOrbitRecord*>(g->record);
}

// In a dunk contest the contestant whose turn it is takes the user's place.
GAME_ACTOR* OrbitSubject() {
  // Falls back from the local user's player to the first player on court. The result is null if
  // nobody is on court, and both callers test for that.
  GAME_ACTOR* a = IsDunkContest() && GameType_GetDunker() ? GameType_GetDunker() : FirstLocalUserPlayer();
  return a ? a : FirstOnCourt();
}

int32_t IsOutsideCourt(const GAME_ACTOR* a) {
  const KZVECTOR4 p = ActorPoint(a);
  return std::fabs(p.x) > 762.0f || std::fabs(p.z) > 1432.56f;
}

// Chooses what to watch and records it in scratch.look_mode, which OrbitSolve reads to decide whom
// to film from. Mode 0 watches another player with the ball, 1 and 4 the rim, 2 and 3 the ball.
void OrbitFocus(CAMERA_GAMEPLAY_BASE* g, KZVECTOR4* p, KZVECTOR4* v) {
  GAME_ACTOR* a = OrbitSubject();
  if (!a) {
    // Point and velocity are left as the caller passed them.
    g->scratch.look_mode = 1;
    return;
  }
  if (IsDunkContest()) {
    g->scratch.look_mode = 1;
    *p = {0.0f, kRimY, static_cast<float>(Player_GetAttackDirection(a)) * kRimZ, 1.0f};
    *v = {};
    return;
  }
  const GAME_BALL* ball = Ball();
  // A holder counts only in ball state 1; in other states the ball is treated as loose even if the
  // field is set.
  GAME_ACTOR* holder = ball && ball->state == 1 ? ball->holder : nullptr;
  int32_t mode;
  const GAME_ACTOR* on = nullptr;
  const int32_t ball_state = Rules_GetBallState();
  if (holder == a) {
    mode = 1;
  } else if (holder) {
    mode = 0;
    on = holder;
  } else if (!Camera_GetServices().Main_IsNoControllerActive ||
             !Camera_GetServices().Main_IsNoControllerActive()) {
    // Modes 2 and 3 watch the same point. Mode 4 watches the rim like 1, but makes OrbitSolve
    // follow the ball in place of the player.
    mode = ball_state == 5 && a->team == Rules_GetState()->offence ? 4 : (ball_state == 3 ? 2 : 3);
  } else {
    mode = ball_state == 3 ? 2 : 3;
  }
  // Comes last so that it overrides the mode found from the ball.
  if (Player_IsPlayType4Variant1()) mode = 1;
  g->scratch.look_mode = mode;
  if (mode == 0) {
    *p = ActorPoint(on);
    float phys[4];
    Ball_GetActorPhysicsTarget(phys, on);
    *v = {phys[0], phys[1], phys[2], 0.0f};
  } else if (mode == 1 || mode == 4) {
    *p = {0.0f, kRimY, static_cast<float>(OffenceDirection()) * kRimZ, 1.0f};
    *v = {};
  } else {
    *p = BallPoint();
    *v = BallVelocity();
  }
}

void OrbitEnter(CAMERA_GAMEPLAY_BASE* g) {
  CAMERA_GAMEPLAY_SCRATCH& s = g->scratch;
  // The scratch block is wiped for a fresh start, but the variant number is carried over because
  // the compound kinds keep their choice there.
  const int32_t variant = s.variant;
  s = CAMERA_GAMEPLAY_SCRATCH{};
  s.variant = variant;
  // Pitch, heading and distance start from zero, so the first solve must jump to its targets;
  // otherwise the camera would visibly wind up from there.
  s.own_snap = 1;
  s.centre.Init(&g->look_at, 64.0f, 16.0f);
  s.pitch.Init(0, 4.0f, 4.0f);
  s.heading.Init(0, 4.0f, 4.0f);
  s.distance.Init(0.0f, 36.0f, 12.0f);
}

// Keeps the look point on the followed subject and takes the heading from the sprung focus and
// that point. The eye then stands off from the look point along the sprung heading, pitch and
// distance.
void OrbitSolve(CAMERA_GAMEPLAY_BASE* g, const CAMERA_STATE* st, float dt) {
  const GameplayOrbitRecord* r = OrbitOf(g);
  if (!r) return;
  CAMERA_GAMEPLAY_SCRATCH& s = g->scratch;
  const int32_t si = g->situation < 0 || g->situation > 5 ? 0 : g->situation;
  const float* ct = r->centre_springs[si];
  const float* lt = r->look_springs[si];
  // A zero stiffness selects built-in values for both numbers, so a record cannot override the
  // damping alone.
  s.centre.SetConstants(ct[0] == 0.0f ? 64.0f : ct[0], ct[0] == 0.0f ? 16.0f : ct[1]);
  g->look_spring.SetConstants(lt[0] == 0.0f ? 16.0f : lt[0], lt[0] == 0.0f ? 8.0f : lt[1]);
  GAME_ACTOR* a = OrbitSubject();
  // Stays at the origin if there is no subject or the subject's lowest flag bit is set.
  KZVECTOR4 P{0.0f, 0.0f, 0.0f, 1.0f};
  if (s.look_mode == 4)
    P = BallPoint();
  else if (a && !(a->flags & 1u)) {
    P = ActorPoint(a);
    // The player's height is dropped, so the look height is read from the curve at y = 0. Only in
    // mode 4 does the ball's height move it.
    P.y = 0.0f;
  }
  const float q = Rules_GetOffenceDirection() < 0 && g->attack_direction <= 0 ? -1.0f : 1.0f;
  const float nx = Norm(P.x * q, r->x_range), ny = Norm(P.y, r->y_range), nz = Norm(P.z * q, r->z_range);
  float d, p;
  if (g->lane) {
    d = r->lane_distance;
    p = Lerp(r->lane_pitch[0], r->lane_pitch[1], HeightPlace(g));
  } else {
    d = BlendCurves(r->distance_low_zoom, r->distance_high_zoom, ZoomPlace(g), nx);
    p = BlendCurves(r->pitch_low, r->pitch_high, HeightPlace(g), nz);
  }
  const float h = Curve(r->look_height, ny);
  // Read once here, because own_snap is cleared below and both jump blocks must agree.
  const int32_t jump = s.own_snap || g->snap;
  s.centre.target = st->focus;
  s.centre.Update(dt);
  g->look_spring.target = {P.x, h, P.z, P.w};
  g->look_spring.Update(dt);
  // These two must jump before the heading is taken from them, or the heading would be based on
  // positions still in motion.
  if (jump) {
    s.centre.position = s.centre.target;
    g->look_spring.position = g->look_spring.target;
  }
  const KZVECTOR4 look = g->look_spring.position;
  const int32_t H = Camera_HeadingTo(&s.centre.position, &look);
  s.pitch.target = Util_DegreesToAngle16(p);
  s.heading.target = H;
  s.distance.target = d;
  s.pitch.Update(dt);
  s.heading.Update(dt);
  s.distance.Update(dt);
  if (jump) {
    s.pitch.position = s.pitch.target;
    s.heading.position = s.heading.target;
    s.distance.position = s.distance.target;
    s.own_snap = 0;
  }
  const float hp = static_cast<float>(s.heading.position) * KZANGLE_TO_RADIANS;
  const float pp = static_cast<float>(s.pitch.position) * KZANGLE_TO_RADIANS;
  const float D = s.distance.position;
  const KZVECTOR4 eye{look.x + D * std::sin(hp) * std::cos(pp), look.y + D * std::sin(pp),
                      look.z + D * std::cos(hp) * std::cos(pp), 1.0f};
  // The eye comes from the springs above and is not smoothed again; the eye spring is only kept
  // level with it and at rest.
  g->eye_spring.target = g->eye_spring.position = eye;
  g->eye_spring.velocity = {};
  g->focal_spring.target = r->focal;
  g->focal_spring.Update(dt);
  WriteOutputs(g, look, eye, g->focal_spring.position);
}

// ------------------------------------------------------------ kind 5

const GameplayFixedRecord* FixedOf(const CAMERA_GAMEPLAY_BASE* g) {
  return static_cast<const GameplayFixedRecord*>(g->record);
}
int32_t Period() {
  int32_t period = 0;
  float clock = 0.0f;
  Rules_GetPeriodAndClock(&period, &clock);
  return period;
}
void FixedEnter(CAMERA_GAMEPLAY_BASE* g) {
  if (const GameplayFixedRecord* r = FixedOf(g)) g->look_spring.Init(&g->look_at, r->look_stiffness, r->look_damping);
}
void FixedFocus(CAMERA_GAMEPLAY_BASE* g, KZVECTOR4* p, KZVECTOR4* v) {
  Camera_GetGameplayFocusTarget(g, p, v);
  const GameplayFixedRecord* r = FixedOf(g);
  if (!r) return;
  *p = Add(*p, {r->look_ahead * v->x, r->look_ahead * v->y, r->look_ahead * v->z, 0.0f});
  p->z += r->z_push * static_cast<float>(g->attack_direction);
}
void FixedSolve(CAMERA_GAMEPLAY_BASE* g, const CAMERA_STATE* s, float dt) {
  const GameplayFixedRecord* r = FixedOf(g);
  if (!r) return;
  g->look_spring.target = s->focus;
  g->look_spring.Update(dt);
  // If the service is unset the eye simply stays where it is. Otherwise even periods ask for point
  // 0 and odd ones for point 1.
  KZVECTOR4 eye = g->eye;
  if (const auto point = Camera_GetServices().Arena_GetFixedCameraPoint)
    point(Period() % 2 == 0 ? 0 : 1, &eye);
  g->eye_spring.target = g->eye_spring.position = eye;
  // The focal length is set at once, so entering this kind cuts to it.
  g->focal_spring.target = g->focal_spring.position = r->focal;
  WriteOutputs(g, g->look_spring.position, eye, r->focal);
}

// ------------------------------------------------------------ kind 6

const GameplayRearRecord* RearOf(const CAMERA_GAMEPLAY_BASE* g) {
  return static_cast<const GameplayRearRecord*>(g->record);
}
void RearEnter(CAMERA_GAMEPLAY_BASE* g) {
  if (const GameplayRearRecord* r = RearOf(g)) g->look_spring.SetConstants(r->look_stiffness, r->look_damping);
}
GAME_ACTOR* OffenceUserPlayer() {
  const TEAM_GAME_RECORD* offence = Rules_GetState()->offence;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
    if (Actor_GetCourtSlot(a) == 0 || a->team != offence || !a->controller || a->controller->user_slot < 0) continue;
    if (GameMode_GetUserSide(a->controller->user_slot) != 0) return a;
  }
  return nullptr;
}
// With no user on the offence the focus is the centre of the court, and the velocity is left as
// passed in.
void RearFocus(CAMERA_GAMEPLAY_BASE*, KZVECTOR4* p, KZVECTOR4* v) {
  const GAME_ACTOR* a = OffenceUserPlayer();
  if (!a) {
    *p = {0.0f, 0.0f, 0.0f, 1.0f};
    return;
  }
  *p = ActorPoint(a);
  float root[4];
  Anim_GetRootVelocity(a, root);
  *v = {root[0], root[1], root[2], 0.0f};
}
void RearSolve(CAMERA_GAMEPLAY_BASE* g, const CAMERA_STATE* s, float dt) {
  const GameplayRearRecord* r = RearOf(g);
  if (!r) return;
  g->look_spring.target = s->focus;
  g->look_spring.Update(dt);
  const float off = static_cast<float>(OffenceDirection());
  const GAME_ACTOR* back = nullptr;
  float best = 0.0f;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
    if (Actor_GetCourtSlot(a) == 0 || a->team != Rules_GetState()->offence) continue;
    // Multiplied by the direction, the smallest value is the offence player farthest from the end
    // being attacked. With direction -1, players at z 900 and -300 give -900 and 300, so the first
    // is chosen; on a tie the earlier one stays.
    const float z = ActorPoint(a).z * off;
    if (!back || z < best) {
      back = a;
      best = z;
    }
  }
  // The eye falls back to the origin when no offence player is on court.
  KZVECTOR4 eye{0.0f, 0.0f, 0.0f, 1.0f};
  if (back) {
    // The head point of the model: the root raised to eye height.
    eye = ActorPoint(back);
    eye.y += 180.0f;
    // Moves the eye a further 60.96 behind the player, away from the attacked end.
    eye.z -= off * 60.96f;
  }
  g->eye_spring.target = g->eye_spring.position = eye;
  WriteOutputs(g, g->look_spring.position, eye, r->focal);
  g->focal_spring.target = g->focal_spring.position = r->focal;
}

// ------------------------------------------------------------ kind 7

const GameplaySideRecord* SideOf(const CAMERA_GAMEPLAY_BASE* g) {
  return static_cast<const GameplaySideRecord*>(g->record);
}

struct EXTENTS {
  float x0, x1, z0, z1;
  float side;
};
EXTENTS ExtentsOf(const GameplaySideRecord* r, KZVECTOR4 t) {
  const GAME_BALL* ball = Ball();
  KZVECTOR4 b = ball && ball->holder && !IsDunkContest() ? ActorPoint(ball->holder) : BallPoint();
  // When the ball point is farther from the target than the lower spread limit, curves a and d
  // replace its x and z, so a distant ball cannot stretch the extents beyond what they allow.
  if (Length(Sub(b, t)) > r->spread[0]) {
    b.x = Curve(r->a, Norm(b.x, r->x_range));
    b.z = Curve(r->d, Norm(b.z, r->z_range));
  }
  // The side is 1 when the target has the lower z or both are equal, and -1 when it has the
  // higher.
  return {std::fmin(t.x, b.x), std::fmax(t.x, b.x), std::fmin(t.z, b.z), std::fmax(t.z, b.z), t.z > b.z ? -1.0f : 1.0f};
}

// Steps 1 to 3 of the side camera's look-at; t its spread's place.
KZVECTOR4 SideLookAt(CAMERA_GAMEPLAY_BASE* g, const GameplaySideRecord* r, float* spread_place) {
  KZVECTOR4 T, v;
  Camera_GetGameplayFocusTarget(g, &T, &v);
  const EXTENTS e = ExtentsOf(r, T);
  const float S = e.z1 - e.z0;
  const float t = Norm(S, r->spread);
  // The z split runs from the target's end towards the ball. With a spread of 400 and a split of
  // 0.25 the point lies at z0 + 100 on side 1 and z0 + 300 on side -1, 100 from the target both
  // times. The x split starts at the lower x.
  KZVECTOR4 p{e.x0 + (e.x1 - e.x0) * Curve(r->x_split, t), 0.0f,
              e.z0 + S * (e.side > 0.0f ? Curve(r->z_split, t) : 1.0f - Curve(r->z_split, t)), 1.0f};
  // A curve may give a split outside 0..1, so the point is brought back between target and ball.
  p.x = std::fmin(std::fmax(p.x, e.x0), e.x1);
  p.z = std::fmin(std::fmax(p.z, e.z0), e.z1);
  float n = Norm(p.z, r->z_range);
  if (g->attack_direction < 0) n = 1.0f - n;
  // Added after the clamp, so the push may carry the point past the two players' extents. The
  // smaller of the two curves wins, which lets the spread limit it.
  p.z += std::fmin(Curve(r->push, n), Curve(r->push_limit, t)) * static_cast<float>(g->attack_direction);
  *spread_place = t;
  return p;
}

void SideFocus(CAMERA_GAMEPLAY_BASE* g, KZVECTOR4* p, KZVECTOR4* v) {
  const GameplaySideRecord* r = SideOf(g);
  if (!r) {
    Camera_GetGameplayFocusTarget(g, p, v);
    return;
  }
  float t;
  const KZVECTOR4 l = SideLookAt(g, r, &t);
  // SideLookAt returns a height of 0, so ny depends on the record's y range alone and the spread
  // curve c sets the upper limit.
  const float nx = Norm(l.x, r->x_range), ny = Norm(l.y, r->y_range), nz = Norm(l.z, r->z_range);
  *p = {Curve(r->a, nx), std::fmin(Curve(r->b, ny), Curve(r->c, t)), Curve(r->d, nz), 1.0f};
  *v = {};
}

void SideEnter(CAMERA_GAMEPLAY_BASE* g) {
  const GameplaySideRecord* r = SideOf(g);
  if (!r) return;
  // The springs start from the camera's current look-at, eye and focal length, so this shot is
  // reached by a move and not a cut.
  g->look_spring.Init(&g->look_at, r->look_stiffness, r->look_damping);
  g->eye_spring.Init(&g->eye, r->eye_stiffness, r->eye_damping);
  g->focal_spring.Init(g->focal_length, r->focal_stiffness, r->focal_damping);
}

void SideSolve(CAMERA_GAMEPLAY_BASE* g, const CAMERA_STATE* s, float dt) {
  const GameplaySideRecord* r = SideOf(g);
  if (!r) return;
  float t;
  const KZVECTOR4 T = SideLookAt(g, r, &t);
  const float nx = Norm(T.x, r->x_range), nz = Norm(T.z, r->z_range);
  const float v = Camera_GetSettingOffset(g->live->height, g->ranges->height_min, g->ranges->height_max,
                                          r->height_range);
  // The eye depends on the spread and the height setting only; where the play is on court affects
  // the look point and focal length.
  const KZVECTOR4 eye{Curve(r->eye_x, t), Curve(r->eye_y, t) + v, Curve(r->eye_z, t), 1.0f};
  const float u =
      Camera_GetSettingOffset(g->live->zoom, g->ranges->zoom_min, g->ranges->zoom_max, r->zoom_range);
  // The shortest of the three focal lengths wins, and the zoom offset is added afterwards: 40, 35
  // and 50 with an offset of 5 give 40.
  const float focal =
      std::fmin(std::fmin(Curve(r->focal_x, nx), Curve(r->focal_z, nz)), Curve(r->focal_spread, t)) + u;
  g->look_spring.target = s->focus;
  g->look_spring.Update(dt);
  g->eye_spring.target = eye;
  g->eye_spring.Update(dt);
  g->focal_spring.target = focal;
  g->focal_spring.Update(dt);
  WriteOutputs(g, g->look_spring.position, g->eye_spring.position, g->focal_spring.position);
}

// ------------------------------------------------------------ kind 8

const GameplayFirstPersonRecord* FirstPersonOf(const CAMERA_GAMEPLAY_BASE* g) {
  return static_cast<const GameplayFirstPersonRecord*>(g->record);
}

// Matches by unique id, as the career record and the actor's player data need not be the same
// object. Null when that player has no actor.
GAME_ACTOR* CareerActor() {
  const PLAYERDATA* career = GameMode_GetCareerPlayer();
  if (!career) return nullptr;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
    const PLAYER_ACTOR* p = Actor_AsPlayer(a);
    if (p && p->player && p->player->unique_id == career->unique_id) return a;
  }
  return nullptr;
}
int32_t Facing(const GAME_ACTOR* a) { return a && a->anim_player ? a->anim_player->heading : 0; }

void FirstPersonEnter(CAMERA_GAMEPLAY_BASE* g) {
  const GameplayFirstPersonRecord* r = FirstPersonOf(g);
  if (!r) return;
  // Starts at the present facing, so the view does not turn in from zero. A missing actor counts
  // as heading 0.
  g->scratch.heading.Init(Facing(CareerActor()), r->heading_stiffness, r->heading_damping);
  g->scratch.lateral.Init(g->scratch.lateral.position, r->lateral_stiffness, r->lateral_damping);
  g->look_spring.Init(&g->look_at, r->look_stiffness, r->look_damping);
}

// The first user with a side looks around from the player's eyes.
void FirstPersonUserControl(CAMERA_USER_CONTROL* control, int32_t heading) {
  const int32_t slot = GameMode_FindFirstUserSlot();
  // Without a user the control is fully cleared, so nothing of an earlier user's input stays in
  // force.
  if (slot == GAMEMODE_NO_USER_SLOT) {
    control->active = 0;
    control->user_slot = -1;
    control->manual_x = control->manual_y = 0.0f;
    return;
  }
  control->active = 1;
  control->user_slot = slot;
  control->mode = 1;
  control->look_yaw_limit = 45.0f;
  control->look_pitch_limit = 90.0f;
  control->box = {1, -1762.0f, 1762.0f, -1000.0f, 1000.0f, -2432.56f, 2432.56f};
  // A full turn is 65536 units: 16384 gives a quarter turn and the direction (1, 0, 0).
  const float h = static_cast<float>(heading) * 6.28318531f / 65536.0f;
  control->base_direction = {std::sin(h), 0.0f, std::cos(h), 0.0f};
}

void FirstPersonSolve(CAMERA_GAMEPLAY_BASE* g, const CAMERA_STATE* s, float dt) {
  const GameplayFirstPersonRecord* r = FirstPersonOf(g);
  // Runs before the early return, so the control state is kept up even without an actor. The
  // heading it gets is the one from before this frame's spring update.
  if (s->camera) FirstPersonUserControl(&s->camera->user_control, g->scratch.heading.position);
  const GAME_ACTOR* a = CareerActor();
  if (!r || !a) return;
  const KZVECTOR4 at = ActorPoint(a);
  float lateral = 0.0f;
  if (Actor_GetCourtSlot(a) != 0) {
    // Grows from 0 at a z distance of 304.8 to the ball to 1 at about 1524. At 914.4 it is 0.5 and
    // the eye moves 22.86.
    const float e = Clamp01((std::fabs(BallPoint().z - at.z) - 304.8f) * 0.00082021f);
    // Shifts the eye towards the middle of the court: down in x for a positive x, up otherwise.
    // Off court the shift returns to 0.
    lateral = at.x > 0.0f ? -45.72f * e : 45.72f * e;
  }
  g->scratch.lateral.target = lateral;
  g->scratch.lateral.Update(dt);
  g->scratch.heading.target = Facing(a);
  g->scratch.heading.Update(dt);
  g->look_spring.target = s->focus;
  g->look_spring.Update(dt);
  // The head point: the root raised to eye height.
  const KZVECTOR4 eye{at.x + g->scratch.lateral.position, at.y + 180.0f, at.z, 1.0f};
  g->eye_spring.target = g->eye_spring.position = eye;
  g->focal_spring.target = g->focal_spring.position = r->focal;
  WriteOutputs(g, g->look_spring.position, eye, r->focal);
}

void FirstPersonFocus(CAMERA_GAMEPLAY_BASE* g, KZVECTOR4* p, KZVECTOR4* v) {
  Camera_GetGameplayFocusTarget(g, p, v);
}

// ----------------------------------------------------------- kind 11

void VenueSolve(CAMERA_GAMEPLAY_BASE* g, const CAMERA_STATE* s, float dt) {
  // Without the hook the outputs stay as they are.
  const auto shot = Camera_GetServices().Main_GetVenueCameraShot;
  if (!shot) return;
  // Passed in as starting values, so the hook may change some and leave the rest. The result is
  // written unsprung, and only if the hook reports a shot.
  KZVECTOR4 eye = g->eye, look = s->focus;
  float focal = g->focal_length;
  if (shot(&eye, &look, &focal, dt)) WriteOutputs(g, look, eye, focal);
}

int32_t RigAvailable(int32_t, const void* record) {
  return record && static_cast<const GameplayRigRecord*>(record)->enabled != 0;
}
// The enabled flag of the working record stands for the whole compound; variants are checked on
// their own when one is chosen.
int32_t CompoundAvailable(int32_t, const void* record) {
  return record && static_cast<const GameplayRigCompound*>(record)->working.enabled != 0;
}

// Indexed by kind, so the order is fixed and Camera_GetGameplaySolver's bound must match the size.
// Each row holds the availability, focus, enter and solve functions. A null entry means the kind
// has none; a null availability function counts as available.
const GameplayCameraSolver kSolvers[12] = {
    {nullptr, BoxFocus, BoxEnter, BoxSolve},
    {nullptr, nullptr, OrbitBoxEnter, OrbitBoxSolve},
    {nullptr, OrbitFocus, OrbitEnter, OrbitSolve},
    {RigAvailable, Kind3Focus, Kind3Enter, Kind3Solve},
    {RigAvailable, LockFocus, LockEnter, LockSolve},
    {nullptr, FixedFocus, FixedEnter, FixedSolve},
    {nullptr, RearFocus, RearEnter, RearSolve},
    {nullptr, SideFocus, SideEnter, SideSolve},
    {nullptr, FirstPersonFocus, FirstPersonEnter, FirstPersonSolve},
    {PresetQuery, PresetFocus, PresetEnter, PresetSolve},
    {CompoundAvailable, CompoundFocus, CompoundEnter, CompoundSolve},
    {nullptr, nullptr, nullptr, VenueSolve},
};

}  // namespace gameplay_solvers_local

namespace GSV = gameplay_solvers_local;

int32_t Camera_StandardGameplayQuery(int32_t preset, const GameplayRigRecord* record) {
  return GSV::RigAvailable(preset, record);
}

// Reads the camera's working record, so Camera_StandardGameplayOp2 must have filled it before this
// or the update is called.
void Camera_StandardGameplayOp1(CAMERA_GAMEPLAY_BASE* camera, KZVECTOR4* position, KZVECTOR4* velocity) {
  if (camera) Camera_GetRigFocusTarget(camera, &camera->working, position, velocity);
}

void Camera_StandardGameplayOp2(CAMERA_GAMEPLAY_BASE* camera) { Camera_EnterRigCompound(camera); }

// Unlike CompoundSolve this neither picks a variant nor forces the lane flag; it solves whatever
// the working record holds.
void Camera_UpdateStandardGameplay(CAMERA_GAMEPLAY_BASE* camera, const CAMERA_STATE* state, float dt) {
  if (camera) Camera_SolveRig(camera, &camera->working, state, dt);
}

// Copies what a variant owns: the rules, spring constants, look-ahead and lane offset. Eye base,
// base focal length, side mode, lean, ranges and clamp box stay as they were in the record.
void Camera_CopyRigVariant(GameplayRigRecord* record, const GameplayRigVariant* v) {
  if (!record || !v) return;
  record->lane_focal_offset = v->lane_focal_offset;
  for (int32_t i = 0; i < 32; ++i) record->rules[i] = v->rules[i];
  record->look_stiffness = v->look_stiffness;
  record->look_damping = v->look_damping;
  record->look_ahead = v->look_ahead;
  record->eye_stiffness = v->eye_stiffness;
  record->eye_damping = v->eye_damping;
  record->focal_stiffness = v->focal_stiffness;
  record->focal_damping = v->focal_damping;
}

void Camera_EnterRigCompound(CAMERA_GAMEPLAY_BASE* camera) {
  if (camera) GSV::CompoundEnter(camera);
}

const GameplayCameraSolver* Camera_GetGameplaySolver(int32_t kind) {
  return kind >= 0 && kind < 12 ? &GSV::kSolvers[kind] : nullptr;
}

// Equal limits mean the setting cannot be moved; the place is then 1, which also avoids dividing
// by zero.
float Camera_GetSettingPlace(int32_t setting, int32_t lo, int32_t hi) {
  if (lo == hi) return 1.0f;
  return GSV::Clamp01(static_cast<float>(setting - lo) / static_cast<float>(hi - lo));
}

// Maps the setting's range onto -amount..amount. In 0..10 with an amount of 20, setting 5 gives 0
// and 10 gives 20; a negative amount reverses the direction. Equal limits give the full positive
// amount.
float Camera_GetSettingOffset(int32_t setting, int32_t lo, int32_t hi, float amount) {
  const float limit = std::fabs(amount);
  if (lo == hi) return limit;
  const float o = amount * (2.0f * static_cast<float>(setting - lo) / static_cast<float>(hi - lo) - 1.0f);
  return std::fmin(std::fmax(o, -limit), limit);
}

// The pass uses the settings and ranges without testing them, so this is where missing ones are
// stopped. It starts with snapping at 0, which lets a snap frame take its second pass.
void Camera_SolveRig(CAMERA_GAMEPLAY_BASE* g, const GameplayRigRecord* r, const CAMERA_STATE* s, float dt) {
  if (!g || !r || !s || !g->live || !g->ranges) return;
  GSV::RigSolvePass(g, r, s, dt, 0);
}

// Gives the base target with the input-0 rules applied. RigSolvePass starts again from the base
// target when the focus came from gameplay, so those rules are not applied twice.
void Camera_GetRigFocusTarget(CAMERA_GAMEPLAY_BASE* g, const GameplayRigRecord* r, KZVECTOR4* p, KZVECTOR4* v) {
  if (!r) {
    Camera_GetGameplayFocusTarget(g, p, v);
    return;
  }
  GSV::RigBaseTarget(g, r, p, v);
  const GSV::MIRROR m = GSV::MirrorOf(g, r);
  for (const GameplayRule& rule : r->rules) {
    if (rule.input != 0 || !rule.modifier.enabled) continue;
    KZVECTOR4 c = GSV::Canon(*p, m);
    Camera_ApplyValueModifier(&rule.modifier, &c, &c);
    *p = GSV::Canon(c, m);
  }
  p->w = 0.0f;
}

// A reference to the shared spring itself, so a caller's change moves the target of the next rig
// solve.
SPRING_SCALAR& Camera_GetRigLeanSpring() { return GSV::lean_spring; }
