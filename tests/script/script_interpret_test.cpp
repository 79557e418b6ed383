#include "script/runtime/script_interpret.h"

#include "script/runtime/rule_slots.h"
#include "script/runtime/script_dispatch.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace script_interpret_test {

// A host that records the argument byte of every call; index 99 fails.
std::vector<uint32_t> g_arguments;

int32_t Global(const SCRIPT_EVENT*, uint32_t global, uint8_t argument, SCRIPT_VALUE* out) {
  g_arguments.push_back(argument);
  if (global == 99) return 0;
  out->type = 7;
  Script_PutValueNumber(out, 0, static_cast<float>(global));
  return 1;
}
int32_t Field(const SCRIPT_EVENT*, uint32_t field, const SCRIPT_VALUE* object, uint8_t argument,
              SCRIPT_VALUE* out) {
  g_arguments.push_back(argument);
  if (field == 99) return 0;
  *out = *object;
  Script_PutValueNumber(out, 0, Script_GetValueNumber(object) * 10.0f + static_cast<float>(field));
  return 1;
}
const SCRIPT_INTERPRET_HOST HOST = {Global, Field};

struct RUN {
  int32_t ok;
  float result;
};

RUN Interpret(const std::vector<uint8_t>& program, uint32_t capacity = 4, float before = -7.0f) {
  SCRIPT_VALUE stack[4] = {};
  const SCRIPT_STACK_HOLDER holder = {stack, capacity, program.data() + program.size()};
  const SCRIPT_EVENT context = {};
  float result = before;
  const int32_t ok = Script_InterpretWith(HOST, &holder, &context, program.data(), &result);
  return {ok, result};
}

TEST(SCRIPT_INTERPRET_TEST, Programs) {
  struct CASE {
    const char* what;
    std::vector<uint8_t> program;
    int32_t ok;
    float result;  // the untouched -7 when the program fails
  };
  const CASE cases[] = {
      {"5 mod 3", {3, 5, 3, 3, 12, 0}, 1, 2.0f},
      {"-5 mod 3 takes a's sign", {3, 0xFB, 3, 3, 12, 0}, 1, -2.0f},
      {"2.5 mod 2: halves away from zero", {4, 0, 0, 0x20, 0x40, 3, 2, 12, 0}, 1, 1.0f},
      {"mod by 0.4 rounds to 0", {3, 5, 4, 0xCD, 0xCC, 0xCC, 0x3E, 12, 0}, 0, -7.0f},
      {"7 / 0 fails", {3, 7, 3, 0, 8, 0}, 0, -7.0f},
      {"7 / -0 fails", {3, 7, 3, 0, 10, 8, 0}, 0, -7.0f},
      {"percent by 0 fails", {3, 1, 3, 0, 9, 0}, 0, -7.0f},
      {"1 % 4", {3, 1, 3, 4, 9, 0}, 1, 25.0f},
      {"6 / 4", {3, 6, 3, 4, 8, 0}, 1, 1.5f},
      {"7 - 2 * 3", {3, 7, 3, 2, 3, 3, 7, 6, 0}, 1, 1.0f},
      {"0x20 is skipped", {3, 4, 0x20, 0xFF, 10, 0}, 1, -4.0f},
      {"end returns slot 0 whatever the top", {3, 9, 3, 1, 0}, 1, 9.0f},
      {"little-endian constant", {4, 0x00, 0x00, 0x80, 0x3F, 0}, 1, 1.0f},
      {"global then field", {1, 0, 3, 2, 0, 4, 0}, 1, 34.0f},
      {"a failed call fails", {1, 0, 99, 0}, 0, -7.0f},
      {"push past the stack", {3, 1, 3, 1, 3, 1, 3, 1, 3, 1, 0}, 0, -7.0f},
      {"pop from an empty stack", {5, 0}, 0, -7.0f},
      {"no end opcode", {3, 1, 3}, 0, -7.0f},
      {"operand past the end", {4, 0, 0}, 0, -7.0f},
  };
  for (const CASE& k : cases) {
    const RUN r = Interpret(k.program);
    EXPECT_EQ(r.ok, k.ok) << k.what;
    EXPECT_EQ(r.result, k.result) << k.what;
  }
}

TEST(SCRIPT_INTERPRET_TEST, ArgumentByteIsConsumedByEveryCall) {
  g_arguments.clear();
  // 11 5 sets it; the failing global consumes it; nothing carries over.
  EXPECT_EQ(Interpret({11, 5, 1, 0, 99, 0}).ok, 0);
  EXPECT_EQ(Interpret({1, 0, 1, 0}).ok, 1);
  EXPECT_EQ(Interpret({11, 9, 1, 0, 1, 2, 0, 3, 0}).ok, 1);
  EXPECT_EQ(g_arguments, (std::vector<uint32_t>{5, 0, 9, 0}));
}

TEST(SCRIPT_INTERPRET_TEST, ArithmeticKeepsTheLeftOperandsType) {
  SCRIPT_VALUE stack[2] = {};
  const std::vector<uint8_t> program = {1, 0, 2, 3, 1, 5, 0};  // global 2 (type 7) + 1
  const SCRIPT_STACK_HOLDER holder = {stack, 2, program.data() + program.size()};
  float result = 0;
  ASSERT_TRUE(Script_InterpretWith(HOST, &holder, nullptr, program.data(), &result));
  EXPECT_EQ(result, 3.0f);
  EXPECT_EQ(stack[0].type, 7u);
  EXPECT_EQ(stack[1].type, 0u);
}

}  // namespace script_interpret_test

namespace script_interpret_test {

// The registry flag picks the dispatch: the director-event reference is
// global 48 of V1 and 49 of V2, and each stamps its registry's type index
// (V2's is V1's moved up by the index map).
TEST(SCRIPT_INTERPRET_TEST, TheFlagPicksTheRegistrysDispatch) {
  Script_InitModule();
  const SCRIPT_EVENT context = {};
  auto type_after = [&](uint8_t global, int32_t v1) {
    SCRIPT_VALUE stack[2] = {};
    const uint8_t program[] = {1, 0, global, 0};
    const SCRIPT_STACK_HOLDER holder = {stack, 2, program + sizeof program};
    float result = -1;
    EXPECT_EQ(Script_Interpret(&holder, &context, program, &result, v1), 1);
    return stack[0].type;
  };
  const uint32_t v1_type = type_after(48, 1);
  const uint32_t v2_type = type_after(49, 0);
  EXPECT_EQ(v2_type, v1_type + (v1_type >= 540 ? 9u : v1_type >= 188 ? 8u : 0u));
  EXPECT_NE(v1_type, v2_type);
  SCRIPT_VALUE stack[2] = {};
  const uint8_t past[] = {1, 0xFF, 0xFF, 0};
  const SCRIPT_STACK_HOLDER holder = {stack, 2, past + sizeof past};
  float result = -1;
  EXPECT_EQ(Script_Interpret(&holder, &context, past, &result, 1), 0);
  EXPECT_EQ(Script_Interpret(&holder, &context, past, &result, 0), 0);
  EXPECT_EQ(result, -1.0f);
}

}  // namespace script_interpret_test
