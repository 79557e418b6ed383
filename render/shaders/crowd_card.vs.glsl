// Crowd card quads: 16-bit world positions (the crowd data's card
// vertices, decoded by register 38.xyz) through the view's columns in
// registers 0-3; the colour is the material's.
uniform vec4 kz_vs_constants[256];
layout(location = 0) in vec4 kz_position;
out vec4 v_colour;
out vec2 v_uv;

void main() {
  vec4 world = vec4(kz_position.xyz * kz_vs_constants[38].xyz, 1.0);
  gl_Position = vec4(dot(world, kz_vs_constants[0]), dot(world, kz_vs_constants[1]), dot(world, kz_vs_constants[2]),
                     dot(world, kz_vs_constants[3]));
  v_colour = vec4(1.0);
  v_uv = vec2(0.0);
}
