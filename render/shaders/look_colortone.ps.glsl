// ColorTone: desaturate, then tint from the stain to the base tone.
#include "look_common.inc"
void main() {
  vec4 s = texture(kz_sampler0, v_uv);
  vec3 grey = vec3(Luma(s.rgb));
  vec3 d = mix(s.rgb, grey, F(2));
  vec3 toned = mix(C(1).rgb, C(0).rgb, Luma(d));
  vec3 c = mix(d, toned * Luma(d) * 2.0, F(3));
  c = (c - 0.5) * F(4) + 0.5;
  kz_target = Matted(s, vec4(c * F(5), s.a));
}
