// A texture as a screen rectangle: the quad's corners placed by the
// composite's placement (register 34: x, y, width, height as fractions of
// the back buffer, y from the top), then through the quad transform
// (its columns in registers 0-3); the whole texture is sampled.
uniform vec4 kz_vs_constants[256];
layout(location = 0) in vec3 kz_position;
layout(location = 8) in vec2 kz_uv;
out vec2 v_uv;
out vec2 v_screen;
void main() {
  vec4 place = kz_vs_constants[34];
  vec4 p = vec4(-1.0 + 2.0 * (place.x + kz_uv.x * place.z), 1.0 - 2.0 * (place.y + kz_uv.y * place.w), kz_position.z, 1.0);
  gl_Position = vec4(dot(p, kz_vs_constants[0]), dot(p, kz_vs_constants[1]), dot(p, kz_vs_constants[2]), dot(p, kz_vs_constants[3]));
  v_uv = kz_uv;
  v_screen = p.xy * vec2(0.5, -0.5) + 0.5;
}
