// Depth-of-field redraws: positions through the world matrix (32-34) and
// the view (0-3); the view depth for the blur amount.
uniform vec4 kz_vs_constants[256];
layout(location = 0) in vec3 kz_position;
out float v_depth;
void main() {
  vec4 p = vec4(kz_position, 1.0);
  vec4 world = vec4(dot(kz_vs_constants[32], p), dot(kz_vs_constants[33], p), dot(kz_vs_constants[34], p), 1.0);
  gl_Position = vec4(dot(world, kz_vs_constants[0]), dot(world, kz_vs_constants[1]), dot(world, kz_vs_constants[2]), dot(world, kz_vs_constants[3]));
  v_depth = gl_Position.w;
}
