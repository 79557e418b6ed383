// The length of a two-float vector, inline for the game's hot loops.
//
// The products of two floats are exact in double and their sum cannot
// overflow there: one double square root rounded to float gives the C
// library's hypotf bit for bit (the test holds the two side by side), with
// no call per distance. Infinities and NaNs go to the library. Only float
// arguments: a double argument would have asked for the double function.
#pragma once
#include <cmath>
#include <type_traits>

template <typename X, typename Y>
inline float Util_Hypot(X x, Y y) {
  static_assert(std::is_same_v<X, float> && std::is_same_v<Y, float>, "float arguments only");
  if (!std::isfinite(x) || !std::isfinite(y)) [[unlikely]]
    return std::hypot(x, y);
  return static_cast<float>(std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y));
}
