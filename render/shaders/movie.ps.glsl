// A movie frame drawn over its rectangle: the texture holds 0xFFUUYYVV
// words (U in red, Y in green, V in blue) with the picture's bottom row
// first, so v is flipped; the colour is made from Y, U and V with the
// movie decoder's own coefficients.
uniform vec4 kz_ps_constants[256];
uniform sampler2D kz_sampler0;
in vec2 v_uv;
in vec2 v_screen;
out vec4 kz_target;
void main() {
  vec3 s = texture(kz_sampler0, vec2(v_uv.x, 1.0 - v_uv.y)).rgb;
  float y = 1.164383 * (s.g - 16.0 / 255.0);
  float u = s.r - 128.0 / 255.0;
  float v = s.b - 128.0 / 255.0;
  vec3 rgb = vec3(y + 1.596027 * v, y - 0.391762 * u - 0.812968 * v, y + 2.017232 * u);
  kz_target = vec4(clamp(rgb, 0.0, 1.0), 1.0) * kz_ps_constants[32];
}
