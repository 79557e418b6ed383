// The overlay movie's colour frame (sampler 0) with the alpha movie's frame
// (sampler 1) as its transparency. Both hold 0xFFUUYYVV words, bottom row
// first, as the movie decoder writes them; the colour is made from Y, U and
// V with the decoder's coefficients, the transparency from the alpha
// frame's brightness. Register 32.x weighs the alpha frame in: 0 draws the
// colour opaque.
uniform vec4 kz_ps_constants[256];
uniform sampler2D kz_sampler0;
uniform sampler2D kz_sampler1;
in vec2 v_uv;
out vec4 kz_target;
float Luma(vec3 s) { return 1.164383 * (s.g - 16.0 / 255.0); }
void main() {
  vec2 uv = vec2(v_uv.x, 1.0 - v_uv.y);
  vec3 s = texture(kz_sampler0, uv).rgb;
  float y = Luma(s);
  float u = s.r - 128.0 / 255.0;
  float v = s.b - 128.0 / 255.0;
  vec3 rgb = vec3(y + 1.596027 * v, y - 0.391762 * u - 0.812968 * v, y + 2.017232 * u);
  float a = mix(1.0, clamp(Luma(texture(kz_sampler1, uv).rgb), 0.0, 1.0), kz_ps_constants[32].x);
  kz_target = vec4(clamp(rgb, 0.0, 1.0), a);
}
