// Grainy: toned image with blurred noise grain and a vignette.
#include "look_common.inc"
uniform sampler2D kz_sampler2;
void main() {
  vec4 s = texture(kz_sampler0, v_uv);
  vec2 cell = v_screen * F(17) * vec2(1.0 / kz_ps_constants[77].x, 1.0 / kz_ps_constants[78].x) / 256.0;
  float grain = texture(kz_sampler2, cell + kz_ps_constants[79].xy).r - 0.5;
  vec3 d = mix(s.rgb, vec3(Luma(s.rgb)), F(19));
  vec3 toned = mix(d, mix(C(16).rgb, C(15).rgb, Luma(d)), F(20));
  vec3 c = ((toned + grain * F(18) * 0.1) - 0.5) * F(22) + 0.5;
  float r = length(v_screen - 0.5) * 2.0;
  float vignette = 1.0 - clamp((r - F(23) * 0.5) * F(24), 0.0, 1.0);
  kz_target = Matted(s, vec4(c * F(21) * vignette, s.a));
}
