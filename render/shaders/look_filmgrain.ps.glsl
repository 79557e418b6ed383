// FilmGrain: old film: scrolling grain, scratches, jitter, flicker and vignette.
#include "look_common.inc"
uniform sampler2D kz_sampler3;
uniform sampler2D kz_sampler4;
void main() {
  vec4 s = texture(kz_sampler0, v_uv);
  float time = kz_ps_constants[76].x;
  vec4 rnd = kz_ps_constants[79];
  vec2 uv = v_uv + rnd.xy * F(29);
  vec4 jittered = texture(kz_sampler0, uv);
  vec2 scroll = v_screen * F(35) + vec2(F(25), F(26)) * time;
  float grain = texture(kz_sampler3, scroll + rnd.zw).r - 0.5;
  float streak = texture(kz_sampler4, vec2(v_screen.x + rnd.x, time * F(26))).r;
  float scratch = step(F(27), streak) * (1.0 - smoothstep(0.0, F(28), abs(fract(v_screen.x + rnd.y) - 0.5)));
  vec3 d = mix(jittered.rgb, vec3(Luma(jittered.rgb)), F(33));
  vec3 toned = mix(d, mix(C(32).rgb, C(31).rgb, Luma(d)), F(34));
  vec3 c = (toned + grain * F(36) + scratch * 0.5 + rnd.w * F(30) - 0.5) * F(39) + 0.5;
  float r = length(v_screen - 0.5) * 2.0;
  float vignette = 1.0 - clamp((r - F(37) * 0.5) * F(38), 0.0, 1.0);
  kz_target = Matted(s, vec4(c * vignette, s.a));
}
