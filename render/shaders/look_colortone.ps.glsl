// ColorTone: desaturate, then tint from the stain to the base tone.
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
void main() {
  vec4 s = texture(kz_sampler0, v_uv);
  vec3 grey = vec3(Luma(s.rgb));
  vec3 d = mix(s.rgb, grey, F(2));
  vec3 toned = mix(C(1).rgb, C(0).rgb, Luma(d));
  vec3 c = mix(d, toned * Luma(d) * 2.0, F(3));
  c = (c - 0.5) * F(4) + 0.5;
  kz_target = Matted(s, vec4(c * F(5), s.a));
}
