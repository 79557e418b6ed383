// The shared-vertex overlay: each vertex carries how many vertices share
// its position (the first texture coordinate); one is green, two yellow,
// more red.
uniform vec4 kz_vs_constants[256];
layout(location = 0) in vec3 kz_position;
layout(location = 8) in vec2 kz_uv;
out vec4 v_colour;
out vec2 v_uv;
void main() {
  vec4 p = vec4(kz_position, 1.0);
  vec4 world = vec4(dot(kz_vs_constants[32], p), dot(kz_vs_constants[33], p), dot(kz_vs_constants[34], p), 1.0);
  gl_Position = vec4(dot(world, kz_vs_constants[0]), dot(world, kz_vs_constants[1]), dot(world, kz_vs_constants[2]), dot(world, kz_vs_constants[3]));
  float count = kz_uv.x;
  v_colour = count <= 1.0 ? vec4(0.0, 1.0, 0.0, 1.0) : count <= 2.0 ? vec4(1.0, 1.0, 0.0, 1.0) : vec4(1.0, 0.0, 0.0, 1.0);
  v_uv = vec2(0.0);
}
