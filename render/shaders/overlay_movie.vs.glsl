// The overlay movie's quad: positions already in the screen view's units
// (x, y, depth, w) through the view's columns in registers 0-3, with the
// frame's texture coordinate.
uniform vec4 kz_vs_constants[256];
layout(location = 0) in vec4 kz_position;
layout(location = 8) in vec2 kz_uv;
out vec2 v_uv;
void main() {
  gl_Position = vec4(dot(kz_position, kz_vs_constants[0]), dot(kz_position, kz_vs_constants[1]),
                     dot(kz_position, kz_vs_constants[2]), dot(kz_position, kz_vs_constants[3]));
  v_uv = kz_uv;
}
