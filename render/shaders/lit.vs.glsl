// Vertices with normals (position, normal, texture coordinate): the
// colour is the normal's light from the view direction.
uniform vec4 kz_vs_constants[256];
layout(location = 0) in vec3 kz_position;
layout(location = 3) in vec3 kz_normal;
layout(location = 8) in vec2 kz_uv;
out vec4 v_colour;
out vec2 v_uv;
void main() {
  vec4 p = vec4(kz_position, 1.0);
  vec4 world = vec4(dot(kz_vs_constants[32], p), dot(kz_vs_constants[33], p), dot(kz_vs_constants[34], p), 1.0);
  vec3 n = vec3(dot(kz_vs_constants[32].xyz, kz_normal), dot(kz_vs_constants[33].xyz, kz_normal), dot(kz_vs_constants[34].xyz, kz_normal));
  float light = length(n) > 0.0 ? abs(normalize(n).z) : 1.0;
  gl_Position = vec4(dot(world, kz_vs_constants[0]), dot(world, kz_vs_constants[1]), dot(world, kz_vs_constants[2]), dot(world, kz_vs_constants[3]));
  v_colour = vec4(vec3(light), 1.0);
  v_uv = kz_uv;
}
