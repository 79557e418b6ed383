#include "script/runtime/script_interpret.h"

#include <cmath>
#include <cstring>

#include "script/runtime/script_dispatch.h"

namespace {

struct INTERPRETER {
  const SCRIPT_INTERPRET_HOST* host;
  const SCRIPT_STACK_HOLDER* holder;
  const SCRIPT_EVENT* context;
  const uint8_t* pc;
  uint32_t top;  // occupied slots
  uint8_t argument;
};

enum STEP : int32_t { STEP_FAIL = 0, STEP_NEXT = 1, STEP_END = 2 };

bool Operands(INTERPRETER* s, uint32_t n) { return n <= static_cast<uint64_t>(s->holder->end - s->pc); }
SCRIPT_VALUE* Slot(INTERPRETER* s, uint32_t i) { return s->holder->base + i; }
float Number(INTERPRETER* s, uint32_t i) { return Script_GetValueNumber(Slot(s, i)); }

int32_t Push(INTERPRETER* s, float number) {
  if (s->top >= s->holder->capacity) return STEP_FAIL;
  SCRIPT_VALUE* v = Slot(s, s->top++);
  v->type = 0;
  Script_PutValueNumber(v, 0, number);
  return STEP_NEXT;
}

int32_t OpEnd(INTERPRETER* s) { return s->top == 0 && s->holder->capacity == 0 ? STEP_FAIL : STEP_END; }

int32_t OpGlobal(INTERPRETER* s) {
  if (!Operands(s, 2) || s->top >= s->holder->capacity) return STEP_FAIL;
  const uint32_t index = (s->pc[0] << 8) | s->pc[1];
  s->pc += 2;
  const uint8_t argument = s->argument;
  s->argument = 0;
  if (!s->host->global(s->context, index, argument, Slot(s, s->top))) return STEP_FAIL;
  ++s->top;
  return STEP_NEXT;
}

int32_t OpField(INTERPRETER* s) {
  if (!Operands(s, 2) || s->top == 0) return STEP_FAIL;
  const uint32_t index = (s->pc[0] << 8) | s->pc[1];
  s->pc += 2;
  const uint8_t argument = s->argument;
  s->argument = 0;
  const SCRIPT_VALUE object = *Slot(s, s->top - 1);
  return s->host->field(s->context, index, &object, argument, Slot(s, s->top - 1)) ? STEP_NEXT : STEP_FAIL;
}

int32_t OpByte(INTERPRETER* s) {
  if (!Operands(s, 1)) return STEP_FAIL;
  const int8_t c = static_cast<int8_t>(*s->pc++);
  return Push(s, static_cast<float>(c));
}

int32_t OpFloat(INTERPRETER* s) {
  if (!Operands(s, 4)) return STEP_FAIL;
  uint32_t bits = s->pc[0] | (s->pc[1] << 8) | (s->pc[2] << 16) | (static_cast<uint32_t>(s->pc[3]) << 24);
  s->pc += 4;
  float f;
  std::memcpy(&f, &bits, 4);
  return Push(s, f);
}

// The two operands of a binary operator; the result replaces a's number.
template <class F>
int32_t Binary(INTERPRETER* s, F f) {
  if (s->top < 2) return STEP_FAIL;
  float out = 0.0f;
  if (!f(Number(s, s->top - 2), Number(s, s->top - 1), &out)) return STEP_FAIL;
  Script_PutValueNumber(Slot(s, s->top - 2), 0, out);
  --s->top;
  return STEP_NEXT;
}

int32_t OpAdd(INTERPRETER* s) {
  return Binary(s, [](float a, float b, float* o) { return *o = a + b, true; });
}
int32_t OpSub(INTERPRETER* s) {
  return Binary(s, [](float a, float b, float* o) { return *o = a - b, true; });
}
int32_t OpMul(INTERPRETER* s) {
  return Binary(s, [](float a, float b, float* o) { return *o = a * b, true; });
}
int32_t OpDiv(INTERPRETER* s) {
  return Binary(s, [](float a, float b, float* o) { return b == 0.0f ? false : (*o = a / b, true); });
}
int32_t OpPercent(INTERPRETER* s) {
  return Binary(s, [](float a, float b, float* o) { return b == 0.0f ? false : (*o = a * 100.0f / b, true); });
}

int32_t OpNegate(INTERPRETER* s) {
  if (s->top == 0) return STEP_FAIL;
  SCRIPT_VALUE* v = Slot(s, s->top - 1);
  Script_PutValueNumber(v, 0, -Script_GetValueNumber(v));
  return STEP_NEXT;
}

int32_t OpArgument(INTERPRETER* s) {
  if (!Operands(s, 1)) return STEP_FAIL;
  s->argument = *s->pc++;
  return STEP_NEXT;
}

// Nearest integer, halves away from zero; out of range (or not a number)
// saturates so that the remainder stays defined.
int64_t Nearest(float x) {
  const double d = x >= 0.0f ? static_cast<double>(x) + 0.5 : static_cast<double>(x) - 0.5;
  if (!(d > -9.2e18 && d < 9.2e18)) return 0;
  return static_cast<int64_t>(d);
}

int32_t OpModulo(INTERPRETER* s) {
  return Binary(s, [](float a, float b, float* o) {
    const int64_t ia = Nearest(a), ib = Nearest(b);
    if (ib == 0) return false;
    *o = static_cast<float>(ia % ib);  // the remainder takes a's sign
    return true;
  });
}

int32_t OpSkip(INTERPRETER*) { return STEP_NEXT; }

using OP = int32_t (*)(INTERPRETER*);
constexpr OP OPS[13] = {OpEnd, OpGlobal, OpField, OpByte, OpFloat, OpAdd, OpSub,
                        OpMul, OpDiv,    OpPercent, OpNegate, OpArgument, OpModulo};

const SCRIPT_INTERPRET_HOST V1_HOST = {Script_CallGlobalFunction, Script_CallMemberField};
const SCRIPT_INTERPRET_HOST V2_HOST = {Script_CallGlobalFunctionB, Script_CallMemberFieldB};

}  // namespace

int32_t Script_InterpretWith(const SCRIPT_INTERPRET_HOST& host, const SCRIPT_STACK_HOLDER* holder,
                             const SCRIPT_EVENT* context, const uint8_t* program, float* result) {
  if (!holder || !holder->base || !program || !result) return 0;
  INTERPRETER s = {&host, holder, context, program, 0, 0};
  for (;;) {
    if (s.pc >= holder->end) return 0;
    const uint8_t op = *s.pc++;
    const int32_t step = op < 13 ? OPS[op](&s) : OpSkip(&s);
    if (step == STEP_FAIL) return 0;
    if (step == STEP_END) {
      *result = Number(&s, 0);
      return 1;
    }
  }
}

int32_t Script_Interpret(const SCRIPT_STACK_HOLDER* holder, const SCRIPT_EVENT* context, const uint8_t* program,
                         float* result, int32_t v1) {
  return Script_InterpretWith(v1 ? V1_HOST : V2_HOST, holder, context, program, result);
}
