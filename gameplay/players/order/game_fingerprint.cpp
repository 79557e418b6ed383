/*
 * Walks the gameplay state in a fixed order and hands it to a visitor as named 32-bit words. The
 * order is timers and random generator, then rules, ball and actors. The hash is just one such
 * visitor, folding the words into a running 64-bit value, so a dump and the hash come from the
 * same walk. Adding, dropping or moving a word changes the hash, so fingerprints compare only
 * between builds with the same walk.
 */
#include "gameplay/players/order/game_fingerprint.h"

#include <cstring>

#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/physics/ball_physics.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/contact/rebound_tips.h"
#include "gameplay/players/order/behavior_stack_types.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"

namespace game_fingerprint_local {

// Carries the visitor through the walk and turns each kind of value into words. The index stays at
// -1 until the actor loop sets it.
struct WORDS {
  GAME_FINGERPRINT_VISITOR visit;
  void* context;
  int32_t index;
  void Add(const char* name, uint32_t w) const { visit(context, name, index, w); }
  void Add(const char* name, int32_t w) const { Add(name, static_cast<uint32_t>(w)); }
  void Add(const char* name, float f) const {
    uint32_t w;
    // Copies the float's bits unrounded, so the smallest difference shows; 0.0 and -0.0 also give
    // different words.
    std::memcpy(&w, &f, sizeof w);
    Add(name, w);
  }
  void Add3(const char* name, const float* v) const {
    for (int32_t i = 0; i < 3; ++i) Add(name, v[i]);
  }
  void Generator(const char* name, const RANDOM_GENERATOR& g) const {
    Add(name, g.k);
    Add(name, g.j);
    // The last value and the place in the words tell a draw more or less,
    // and keep the dump short.
    Add(name, static_cast<uint32_t>(g.last));
    Add(name, static_cast<uint32_t>(g.last >> 32));
  }
  // A null actor gives -1, which the visitor hears as 0xFFFFFFFF.
  void Actor(const char* name, const GAME_ACTOR* a) const { Add(name, a ? a->id : -1); }
  // Gives six words even without a layer or clip, with zeros in their place, so the words after it
  // do not shift.
  void Clip(const char* name, const ANIM_LAYER* layer) const {
    const ANIM_CLIP* c = layer ? layer->clip : nullptr;
    Add(name, c ? c->first_word : 0u);
    Add(name, c ? c->word_a : 0u);
    Add(name, c ? c->word_b : 0u);
    Add(name, c ? c->word_c : 0u);
    Add(name, c ? c->duration : 0.0f);
    Add(name, layer ? layer->time : 0.0f);
  }
  void Team(const char* name, const TEAM_GAME_RECORD* t) const { Add(name, t ? t->side_index : -1); }
};

struct HASH {
  // The 64-bit FNV-1a offset basis; the multiplier in HashWord is the matching prime.
  uint64_t value = 14695981039346656037ull;
};

// Name and index are ignored, so the result rests on the words and their order alone. The word
// 0x01020304 enters as the bytes 04, 03, 02, 01 whatever the machine's byte order.
void HashWord(void* context, const char*, int32_t, uint32_t word) {
  HASH* h = static_cast<HASH*>(context);
  for (int32_t i = 0; i < 4; ++i) {
    h->value ^= (word >> (8 * i)) & 0xFFu;
    h->value *= 1099511628211ull;
  }
}

}  // namespace game_fingerprint_local

namespace GFL = game_fingerprint_local;

void Player_VisitGameFingerprint(GAME_FINGERPRINT_VISITOR visitor, void* context) {
  GFL::WORDS w{visitor, context, -1};
  w.Add("root time", GameTimer_GetRootSeconds());
  w.Add("root step", GameTimer_GetLastStep());
  w.Add("root steps", GameTimer_GetStepCount());
  w.Generator("game generator", Util_GetGameRandomGenerator());

  const RULES_STATE* r = Rules_GetState();
  w.Add("period", r->period);
  w.Add("game clock", r->game_clock.value);
  w.Add("shot clock", r->shot_clock.value);
  w.Add("throw-in clock", r->throw_in_clock.value);
  w.Add("possession clock", r->possession_clock.value);
  w.Add("stoppage", r->stoppage_kind);
  w.Add("dead ball", r->dead_ball);
  w.Team("offence", r->offence);

  // Runs at most once: the loop gives the ball a scope and skips the block when there is none.
  for (const GAME_BALL* b = Ball_GetCurrentBall(); b; b = nullptr) {
    w.Add("ball state", b->state);
    w.Actor("ball holder", b->holder);
    w.Actor("ball receiver", b->receiver);
    if (b->kinematic) {
      w.Add3("ball position", b->kinematic->position);
      w.Add3("ball velocity", b->kinematic->velocity);
    }
  }

  int32_t index = 0;
  // The index steps in the loop header, so a skipped spectator still takes up a number and the
  // index stays the place in the list.
  for (const GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor, ++index) {
    // The spectators are the crowd's: it lends them to its fans at seats its
    // own stream picks, and they take no part in play.
    if (a->kind == ACTOR_KIND_SPECTATOR) continue;
    w.index = index;
    w.Add("kind", a->kind);
    w.Add("id", a->id);
    w.Add("flags", a->flags);
    if (a->physics) {
      w.Add3("position", a->physics->position);
      w.Add("facing", a->physics->facing);
    }
    if (const ANIM_STATE* s = a->anim_state) {
      w.Add("state", s->desc ? s->desc->id : 0u);
      w.Add("move", s->move_index);
      w.Add("time in state", s->time_in_state);
      w.Add("speed", s->speed);
      w.Add("move angle", s->move_angle);
      // The tip state acts on its request words alone, with no trace in the
      // clock, the clips or the ball until the tip.
      if (s->desc == &BALL_TIP_STATE) {
        // The parameter block is read as tip words only after the descriptor has matched, because
        // other states may lay it out differently.
        const BALL_TIP_WORDS* t = Anim_StateParams<BALL_TIP_WORDS>(s);
        w.Add("tip request", t->request_flag);
        w.Add("tip request time", t->request_time);
        w.Add("tip move flags", t->move_flags);
      }
    }
    if (const ANIM_PLAYER* p = a->anim_player) {
      w.Add("heading", p->heading);
      w.Clip("layer a", p->layer_a);
      w.Clip("layer b", p->layer_b);
    }
    if (const BEHAVIOR_STACK* s = a->behavior_stack) {
      w.Add("behaviours", s->count);
      // Takes the flags of the top row: with a count of 3 it reads entry 2. An empty stack or a
      // null row gives 0.
      w.Add("behaviour flags", s->count > 0 && s->entries[s->count - 1].row ? s->entries[s->count - 1].row->flags : 0u);
      w.Actor("matchup", s->matchup_actor);
    }
  }
}

uint64_t Player_GetGameFingerprint() {
  GFL::HASH h;
  Player_VisitGameFingerprint(&GFL::HashWord, &h);
  return h.value;
}
