// Posterize: each channel quantised to the level count after a lift.
#include "look_common.inc"
void main() {
  vec4 s = texture(kz_sampler0, v_uv);
  float n = max(F(8), 2.0);
  vec3 c = floor((s.rgb + F(7) / n) * n) / (n - 1.0);
  kz_target = Matted(s, vec4(clamp(c, 0.0, 1.0), s.a));
}
