#include "gameplay/contests/dunk_prompts.h"

#include <algorithm>
#include <cmath>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_rumble.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"

namespace dunk_prompts_local {

DC_PROMPT_SERVICES services{};

constexpr uint32_t kFaces[4] = {0x4u, 0x8u, 0x10u, 0x20u};
constexpr uint32_t kShoulders[2] = {0x100u, 0x200u};
constexpr float kStackRaise = 121.92f;
constexpr float kStackStep = 9.144f;
constexpr float kSideOffset = 22.86f;
constexpr float kRingRadius = 30.48f;
constexpr uint32_t kWhite = 0xffffffffu;
constexpr float kLineSpeeds[4] = {304.8f, 426.72f, 487.68f, 609.6f};

uint32_t Draw32() { return static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()); }
float RandomFloat() { return Util_RandomBitsToFloat(Draw32()); }

int32_t SlotOf(const GAME_ACTOR* a) { return a && a->controller ? a->controller->user_slot : -1; }
bool IsComputer(const GAME_ACTOR* a) { return SlotOf(a) < 0; }
uint32_t Pressed(const GAME_ACTOR* a) {
  const int32_t slot = SlotOf(a);
  return slot >= 0 && services.Online_GetInputPressed ? services.Online_GetInputPressed(slot) : 0u;
}
uint32_t Word7(const GAME_ACTOR* a) {
  const int32_t slot = SlotOf(a);
  return slot >= 0 && services.Online_GetInputWord7 ? services.Online_GetInputWord7(slot) : 0u;
}
void StopSlowMotion() {
  if (services.Player_StopSlowMotion) services.Player_StopSlowMotion();
}
void DrawIcon(const float at[4], int32_t icon, float size, int32_t label, int32_t side, int32_t dimmed) {
  if (services.CourtEval_DrawButtonIcon) services.CourtEval_DrawButtonIcon(at, icon, size, label, side, dimmed);
}
void Blacken(DC_COMMAND* c) { c->primary_colour = c->secondary_colour = DC_BLACK; }

LinePromptParams line_params;
DC_SEQUENCE_3D_STACK stack;
DC_SEQUENCE_3D_LINE line(&line_params);

}  // namespace dunk_prompts_local

namespace DPL = dunk_prompts_local;

void GameType_SetPromptServices(const DC_PROMPT_SERVICES* services) {
  DPL::services = services ? *services : DC_PROMPT_SERVICES{};
}
const DC_PROMPT_SERVICES& GameType_GetPromptServices() { return DPL::services; }

uint32_t GameType_GetButtonColour(uint32_t button) {
  switch (button) {
    case 0x4u: return 0xff00ff00u;
    case 0x8u: return 0xffff0000u;
    case 0x10u: return 0xff0000ffu;
    case 0x20u: return 0xffffff00u;
    case 0x100u:
    case 0x200u: return 0xffffffffu;
    default: return DC_BLACK;
  }
}

int32_t GameType_GetButtonIcon(uint32_t button) {
  switch (button) {
    case 0x4u: return 1;
    case 0x8u: return 2;
    case 0x10u: return 3;
    case 0x20u: return 4;
    case 0x100u: return 5;
    case 0x200u: return 6;
    default: return 0;
  }
}

// ------------------------------------------------- prompts

int32_t DC_COMMAND::SetButtons(uint32_t p, uint32_t s, int32_t allow_two) {
  primary = p;
  primary_colour = GameType_GetButtonColour(p);
  primary_icon = GameType_GetButtonIcon(p);
  secondary = s;
  secondary_colour = GameType_GetButtonColour(s);
  secondary_icon = GameType_GetButtonIcon(s);
  two_button = RollTwoButton(allow_two);
  return two_button;
}

int32_t DC_COMMAND::RollTwoButton(int32_t allowed) { return allowed && DPL::RandomFloat() < 0.5f ? 1 : 0; }

void DC_COMMAND_3D_STACK::SetPosition(const float at[4]) {
  for (int32_t k = 0; k < 4; ++k) position[k] = at[k];
  matched = first_success = answered = current = 0;
  penalty = 1.0f;
  computer_answers = -1;
}

void DC_COMMAND_3D_STACK::Update(float) {
  const uint32_t required = Required();
  uint32_t pressed = DPL::Pressed(actor);
  uint32_t word7 = DPL::Word7(actor);
  if (DPL::IsComputer(actor)) {
    if (computer_answers < 0) computer_answers = DPL::RandomFloat() < 0.5f ? 1 : 0;
    if (computer_answers) pressed = word7 = required;
  }
  const uint32_t answer = two_button ? word7 : pressed;
  if (answer == 0 || matched) return;
  matched = answer == required ? 1 : 0;
  if (answered) return;
  answered = 1;
  first_success = matched;
  penalty = matched ? 0.0f : 0.5f;
  if (!matched) Actor_StartRumble(actor, DC_RUMBLE, -1.0f);
}

void DC_COMMAND_3D_STACK::Draw() {
  if (matched) return;
  DPL::DrawIcon(position, primary_icon, 2.0f, order, 0, current ? 0 : 1);
  if (two_button) DPL::DrawIcon(position, secondary_icon, 2.0f, order, 1, current ? 0 : 1);
}

const float* DC_COMMAND_3D_LINE::Place(const float target[4], const float v[4], const float start[4], GAME_ACTOR* a,
                                       float spacing, float r, float jitter, const float dir[4]) {
  const float u = -jitter + DPL::RandomFloat() * 2.0f * jitter;
  for (int32_t k = 0; k < 3; ++k) position[k] = start[k] + (spacing + u) * dir[k];
  position[3] = 1.0f;
  for (int32_t k = 0; k < 4; ++k) {
    snap[k] = position[k];
    velocity[k] = v[k];
    direction[k] = dir[k];
    hit_point[k] = target[k];
  }
  entered = resolved = hit = reported = 0;
  computer_answers = -1;
  rise = r;
  actor = a;
  return position;
}

float DC_COMMAND_3D_LINE::DistanceToHit() const {
  const float dx = position[0] - hit_point[0], dy = position[1] - hit_point[1], dz = position[2] - hit_point[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

void DC_COMMAND_3D_LINE::Move(float frame_time) {
  for (int32_t k = 0; k < 3; ++k) {
    position[k] += velocity[k] * frame_time;
    snap[k] += velocity[k] * frame_time;
  }
}

int32_t DC_COMMAND_3D_LINE::HasPassedWindow() { return entered && DistanceToHit() > DC_WINDOW ? 1 : 0; }

void DC_COMMAND_3D_LINE::Update(float frame_time) {
  uint32_t word = DPL::Word7(actor);
  Move(frame_time);
  if (DistanceToHit() <= DC_WINDOW) {
    entered = 1;
    const uint32_t required = Required();
    if (DPL::IsComputer(actor)) {
      if (computer_answers < 0) computer_answers = DPL::RandomFloat() < 0.9f ? 1 : 0;
      if (computer_answers) word = required;
    }
    if (!resolved && word != 0) {
      // A two-button prompt pressed with part of its pair waits for the rest.
      const bool partial = two_button && (word & required) != 0 && word != required;
      if (!partial) {
        resolved = 1;
        hit = word == required ? 1 : 0;
        for (int32_t k = 0; k < 4; ++k) snap[k] = hit_point[k];
      }
    }
  } else if (HasPassedWindow() && !hit) {
    DPL::Blacken(this);
  }
  if ((resolved || HasPassedWindow()) && !reported) {
    reported = 1;
    if (!hit) {
      Actor_StartRumble(actor, DC_RUMBLE, -1.0f);
      DPL::Blacken(this);
    }
  }
}

void DC_COMMAND_3D_LINE::Draw() {
  if (HasPassedWindow()) return;
  const float size = std::clamp(3.0f - 2.0f * DistanceToHit() / DC_WINDOW, 1.0f, 3.0f);
  DPL::DrawIcon(position, primary_icon, size, 1, 0, 0);
  if (!two_button) return;
  const float side = secondary == 0x100u ? -1.0f : 1.0f;
  const float at[4] = {position[0] + side * DPL::kSideOffset * -direction[2], position[1] + 1.5f * rise,
                       position[2] + side * DPL::kSideOffset * direction[0], 1.0f};
  DPL::DrawIcon(at, secondary_icon, size, 1, 0, 0);
}

// ------------------------------------------------- sequences

void DC_SEQUENCE::Init(int32_t flag, GAME_ACTOR* a) {
  two_button_flag = flag;
  actor = a;
  active = 1;
  finished = 0;
  head = cursor = nullptr;
}

void DC_SEQUENCE::Generate(int32_t flag, GAME_ACTOR* a) {
  uint32_t previous = 0;
  int32_t made = 0, order = 0;
  for (DC_COMMAND* c = First(); c; c = Next()) {
    uint32_t primary;
    do {
      primary = DPL::kFaces[DPL::Draw32() & 3u];
    } while (primary == previous);
    const uint32_t secondary = DPL::kShoulders[DPL::Draw32() & 1u];
    const int32_t allowed = flag && made <= two_button_limit ? 1 : 0;
    if (c->SetButtons(primary, secondary, allowed)) ++made;
    c->actor = a;
    c->order = ++order;
    previous = primary;
  }
}

int32_t DC_SEQUENCE::Draw() {
  if (finished || !active) return 0;
  for (DC_COMMAND* c = head; c; c = c->next) c->Draw();
  return 1;
}

void DC_SEQUENCE::Finish() {
  finished = 1;
  active = 0;
  DPL::StopSlowMotion();
}

float DC_SEQUENCE::GetTotalPenalty() {
  float total = 0.0f;
  for (DC_COMMAND* c = head; c; c = c->next) total += c->GetPenalty();
  return total;
}

int32_t DC_SEQUENCE::CountFailed() {
  int32_t n = 0;
  for (DC_COMMAND* c = head; c; c = c->next) n += c->IsSuccess() == 0;
  return n;
}

DC_COMMAND* DC_SEQUENCE::First() { return cursor = head; }
DC_COMMAND* DC_SEQUENCE::Next() { return cursor = cursor ? cursor->next : nullptr; }
DC_COMMAND* DC_SEQUENCE::PeekNext() { return cursor ? cursor->next : nullptr; }

void DC_SEQUENCE_3D_STACK::Setup(int32_t flag, int32_t n, GAME_ACTOR* a) {
  count = std::clamp(n, 1, DC_STACK_MAX);
  actor = a;
  two_button_flag = flag;
  active = 1;
  finished = 0;
  for (int32_t i = 0; i < count; ++i) records[i].next = i + 1 < count ? &records[i + 1] : nullptr;
  head = &records[0];
  current_prompt = First();
  float base[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  if (a && a->physics)
    for (int32_t k = 0; k < 3; ++k) base[k] = a->physics->position[k];
  for (int32_t i = 0; i < count; ++i) {
    const float at[4] = {base[0], base[1] + DPL::kStackRaise + static_cast<float>(i) * DPL::kStackStep, base[2], 1.0f};
    records[i].SetPosition(at);
  }
  Generate(flag, a);
}

void DC_SEQUENCE_3D_STACK::Update(float frame_time) {
  if (finished || !active) return;
  DC_COMMAND* last = nullptr;
  for (DC_COMMAND* c = head; c; c = c->next) {
    c->current = c == current_prompt ? 1 : 0;
    if (c == current_prompt && c->IsResolved()) {
      current_prompt = c->next;
      continue;
    }
    if (c == current_prompt) c->Update(frame_time);
    last = c;
  }
  if (last && !last->next && last->IsResolved()) {
    finished = 1;
    DPL::StopSlowMotion();
  } else if (!current_prompt) {
    finished = 1;
    DPL::StopSlowMotion();
  }
}

DC_SEQUENCE_3D_LINE::DC_SEQUENCE_3D_LINE(LinePromptParams* p) : params(p) {
  two_button_limit = 3;
  count = DC_LINE_PROMPTS;
}

void DC_SEQUENCE_3D_LINE::Setup(int32_t flag, GAME_ACTOR* a) {
  actor = a;
  two_button_flag = flag;
  active = 1;
  finished = 0;
  for (int32_t k = 0; k < 4; ++k) {
    hit_point[k] = params->origin[k];
    direction[k] = params->direction[k];
  }
  for (int32_t i = 0; i < count; ++i) records[i].next = i + 1 < count ? &records[i + 1] : nullptr;
  head = &records[0];
  float start[4];
  for (int32_t k = 0; k < 3; ++k) start[k] = hit_point[k] + params->first_offset * direction[k];
  start[3] = 1.0f;
  for (int32_t i = 0; i < count; ++i) {
    const float* next =
        records[i].Place(hit_point, params->velocity, start, a, params->spacing, params->rise, params->jitter, direction);
    for (int32_t k = 0; k < 4; ++k) start[k] = next[k];
  }
  Generate(flag, a);
}

void DC_SEQUENCE_3D_LINE::Update(float frame_time) {
  if (finished || !active) return;
  DC_COMMAND* last = nullptr;
  for (DC_COMMAND* c = head; c; c = c->next) {
    c->Update(frame_time);
    last = c;
  }
  if (last && (last->IsResolved() || last->HasPassedWindow())) {
    finished = 1;
    DPL::StopSlowMotion();
  }
}

int32_t DC_SEQUENCE_3D_LINE::Draw() {
  if (!DC_SEQUENCE::Draw()) return 0;
  if (DPL::services.CourtEval_DrawWorldRing) {
    const int32_t yaw = static_cast<int32_t>(Util_Atan2Angle16(direction[0], direction[2]));
    for (int32_t i = -10; i < 10; ++i) {
      const float s = 0.5f * static_cast<float>(i);
      const float at[4] = {hit_point[0] + s * direction[0], hit_point[1] + s * direction[1],
                           hit_point[2] + s * direction[2], 1.0f};
      DPL::services.CourtEval_DrawWorldRing(at, DPL::kWhite, DPL::kRingRadius, 0, yaw, 0);
    }
  }
  return 1;
}

DC_SEQUENCE_3D_STACK* GameType_GetStackSequence() { return &DPL::stack; }
DC_SEQUENCE_3D_LINE* GameType_GetLineSequence() { return &DPL::line; }
LinePromptParams* GameType_GetLinePromptParams() { return &DPL::line_params; }

void GameType_FillLinePromptParams(const float origin[4], const float direction[4], int32_t level) {
  LinePromptParams& p = DPL::line_params;
  for (int32_t k = 0; k < 4; ++k) p.origin[k] = origin[k];
  const float len = std::sqrt(direction[0] * direction[0] + direction[1] * direction[1] + direction[2] * direction[2]);
  for (int32_t k = 0; k < 3; ++k) p.direction[k] = len > 0.0f ? direction[k] / len : 0.0f;
  p.direction[3] = 0.0f;
  p.rise = 15.24f;
  p.speed = level < 1 ? DPL::kLineSpeeds[0] : DPL::kLineSpeeds[std::clamp(GameType_CountMissedLinePrompts(), 0, 3)];
  for (int32_t k = 0; k < 3; ++k) p.velocity[k] = -p.direction[k] * p.speed;
  p.velocity[3] = 0.0f;
}

void GameType_SetupDunkPromptLine(int32_t two_button_flag, GAME_ACTOR* actor, const float origin[4],
                                  const float direction[4], int32_t level) {
  GameType_FillLinePromptParams(origin, direction, level);
  DPL::line.Setup(two_button_flag, actor);
}

void GameType_SetupDunkPromptStack(GAME_ACTOR* dunker) {
  DPL::stack.Setup(0, GameType_CountMissedLinePrompts(), dunker);
  if (DPL::services.Player_StartSlowMotion) DPL::services.Player_StartSlowMotion(0.16666667f, 3.0f, 0.001f, 0.001f);
}

float GameType_GetStackPenalty() { return DPL::stack.GetTotalPenalty(); }
int32_t GameType_CountMissedLinePrompts() { return DPL::line.CountFailed(); }

void GameType_UpdateContestPrompts(float frame_time) {
  DPL::line.Update(frame_time);
  DPL::stack.Update(frame_time);
}
