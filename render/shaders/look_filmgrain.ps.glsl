// FilmGrain: old film: scrolling grain, scratches, jitter, flicker and vignette.
// Look material registers from 32 in its parameter order: the look's 43
// fields, then 75 CameraFlash_Timer, 76 FilmGrain_Timer, 77 PixelWidth,
// 78 PixelHeight, 79 Random_24fps, 80 MatteScaleBias, 81 MatteUV; samplers
// 0 Texture, 1 Matte, 2 Grainy_Noise2D_Blurred, 3 FilmGrain_Noise2D,
// 4 FilmGrain_Noise2D_Blurred.
uniform vec4 kz_ps_constants[256];
uniform sampler2D kz_sampler0;
uniform sampler2D kz_sampler1;
in vec2 v_uv;
in vec2 v_screen;
out vec4 kz_target;
vec4 C(int field) { return kz_ps_constants[32 + field]; }
float F(int field) { return kz_ps_constants[32 + field].x; }
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
// The look where the matte lets it through: scale and bias (1, 0) keeps it
// on the matte, (-1, 1) off it, (0, 0) everywhere.
vec4 Matted(vec4 original, vec4 looked) {
  vec4 sb = kz_ps_constants[80];
  vec4 uv = kz_ps_constants[81];
  float m = texture(kz_sampler1, uv.xy + v_screen * uv.zw).r;
  float w = (sb.x == 0.0 && sb.y == 0.0) ? 1.0 : clamp(m * sb.x + sb.y, 0.0, 1.0);
  return mix(original, looked, w);
}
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
