// ColorDesat: everything grey but what lies near the key colour.
#include "look_common.inc"
void main() {
  vec4 s = texture(kz_sampler0, v_uv);
  float away = distance(normalize(s.rgb + 1e-4), normalize(C(9).rgb + 1e-4));
  float keep = 1.0 - smoothstep(F(11) * 0.5, F(11), away);
  vec3 grey = vec3(Luma(s.rgb));
  kz_target = Matted(s, vec4(mix(s.rgb, mix(grey, s.rgb, keep), F(10)), s.a));
}
