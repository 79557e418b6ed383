// Calls through a services entry that may be empty: an empty entry
// answers its type's zero value, or does nothing.
#pragma once

namespace service_calls {

template <typename R, typename... A, typename... B>
R Ask(R (*f)(A...), B... args) {
  return f ? f(args...) : R{};
}
template <typename... A, typename... B>
void Run(void (*f)(A...), B... args) {
  if (f) f(args...);
}

}  // namespace service_calls
