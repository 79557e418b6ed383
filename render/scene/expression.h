// Scene expressions: small compiled programs over doubles that drive scene
// parameters. Stored in a scene package with operation and external
// variable names as name hashes and local variables as self-relative
// offsets; binding rewrites them in place (an operation becomes its word in
// the operation registry, a variable the window offset of its double) and
// unbinding turns every field back.
//
// Each instruction writes its result straight into an operand slot of the
// instruction that consumes it; running follows the next fields until an
// instruction whose operation is 0 and answers the double in its first
// operand slot. Programs, their locals and every variable they address lie
// in the address window.
//
// Not thread-safe: the scene holds its lock around bind, run and unbind.
#pragma once
#include <cstdint>

struct GFX_EXPRESSION {
  uint8_t state;  // 1 stored, 0 bound
  uint8_t reserved1[3];
  uint16_t local_count;  // 16-byte local records
  uint16_t reserved6;
  uint32_t locals;  // stored: self-relative; bound: window offset
  uint32_t reserved12;
};
static_assert(sizeof(GFX_EXPRESSION) == 16, "stored expression header");

constexpr uint8_t GFX_EXPRESSION_STORED = 1;
constexpr uint8_t GFX_EXPRESSION_BOUND = 0;

// An instruction; n doubles (the operand slots) follow it.
struct GFX_EXPRESSION_OP {
  uint32_t operation;  // stored: name hash; bound: registry word; 0 ends the program
  uint32_t variable;   // 0 none; stored: self-relative into the locals, or the external name hash; bound: window offset
  uint8_t external;    // 1: the variable is the host's
  uint8_t reserved9[3];
  int16_t next;     // bytes from this instruction to the next one to run
  uint16_t result;  // bytes from this instruction to the double that receives its result
  uint16_t count;   // operand slots
  uint8_t reserved18[6];
};
static_assert(sizeof(GFX_EXPRESSION_OP) == 24, "stored instruction header");

// An operation: (result, operand count, operand slot 0, variable or null).
// The branches also rewrite their own instruction's next field.
typedef void (*GFX_EXPRESSION_OPERATION)(double* result, int32_t count, double* operands, double* variable);

// The scene's answer for a name: kind 1 an operation, kind 0 a variable.
// Binding passes a name hash and takes a host's operation word
// (Gfx_RegisterExpressionOperation; a word of the tables counts as
// unknown) or a variable's address; unbinding
// passes the word or address back and takes its hash. 0: unknown.
typedef uintptr_t (*GFX_EXPRESSION_RESOLVER)(uintptr_t value, int32_t kind, void* context);
constexpr int32_t GFX_EXPRESSION_KIND_VARIABLE = 0;
constexpr int32_t GFX_EXPRESSION_KIND_OPERATION = 1;

struct GFX_EXPRESSION_OPERATOR {
  uint32_t name_hash;
  const char* name;
  GFX_EXPRESSION_OPERATION operation;
};
struct GFX_EXPRESSION_FUNCTION {
  uint32_t name_hash;
  const char* name;
  int32_t minimum_operands;
  int32_t maximum_operands;
  GFX_EXPRESSION_OPERATION operation;
};
constexpr int32_t GFX_EXPRESSION_OPERATOR_COUNT = 44;
constexpr int32_t GFX_EXPRESSION_FUNCTION_COUNT = 32;
extern const GFX_EXPRESSION_OPERATOR GFX_EXPRESSION_OPERATORS[GFX_EXPRESSION_OPERATOR_COUNT];
extern const GFX_EXPRESSION_FUNCTION GFX_EXPRESSION_FUNCTIONS[GFX_EXPRESSION_FUNCTION_COUNT];

// Runs stop after this many instructions and answer 0.
constexpr uint32_t GFX_EXPRESSION_STEP_LIMIT = 65536;

// The registry word of an operation a host supplies (after the operators
// and functions); the same operation keeps its word. 0 when the registry
// is full. Register in a fixed order: the words go into bound programs.
uint32_t Gfx_RegisterExpressionOperation(GFX_EXPRESSION_OPERATION operation);

// Binds the program of size bytes in place: 1 when every name resolved.
// A program that fails the checks (an instruction, operand slot, result,
// next target or local outside the program or off an instruction or slot,
// operand counts out of their row's range, a branch target that a result
// may overwrite, no terminator) or whose names do not all resolve (a
// variable outside the window, not 4-aligned or inside the program counts
// as unknown) is
// left as it was and answers 0. An instruction of operation 0 keeps its
// variable word as it is in both forms. A bound program is only checked (1
// when sound).
int Gfx_BindExpression(GFX_EXPRESSION* program, uint32_t size, GFX_EXPRESSION_RESOLVER resolver, void* context);
// Back to the stored form: 1 when every field turned back. A stored
// program is left as it is (1).
int Gfx_UnbindExpression(GFX_EXPRESSION* program, uint32_t size, GFX_EXPRESSION_RESOLVER resolver, void* context);
// The bytes of a program (either form) inside limit: through its
// terminator and its locals block; 0 when it does not end inside limit.
uint32_t Gfx_GetExpressionSize(const GFX_EXPRESSION* program, uint32_t limit);
// The structural check of a stored program of size bytes alone (what
// binding checks before it resolves names); nothing is written.
int Gfx_CheckExpression(const GFX_EXPRESSION* program, uint32_t size);
// Runs a bound program from its first instruction.
double Gfx_RunExpression(GFX_EXPRESSION_OP* first);
// The first instruction of a program.
inline GFX_EXPRESSION_OP* Gfx_FirstExpressionOp(GFX_EXPRESSION* program) {
  return reinterpret_cast<GFX_EXPRESSION_OP*>(program + 1);
}
// round() of the programs: half away from zero, saturated to 32 bits, NaN 0.
int32_t Gfx_ExpressionRound(double x);
