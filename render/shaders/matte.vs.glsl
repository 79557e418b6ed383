// Matte models skinned by up to four bone influences (the count of the
// technique Weights0-4 in register 35.x) from palette rows at register 40
// (three rows a bone), pulled toward the eye by ZOffset (register 32, the
// matte material's first parameter) in clip depth.
uniform vec4 kz_vs_constants[256];
layout(location = 0) in vec3 kz_position;
layout(location = 1) in vec4 kz_weights;
layout(location = 2) in vec4 kz_indices;
void main() {
  vec4 p = vec4(kz_position, 1.0);
  int influences = int(kz_vs_constants[35].x);
  vec3 skinned = influences == 0 ? kz_position : vec3(0.0);
  for (int i = 0; i < 4; ++i) {
    if (i >= influences) break;
    int row = 40 + 3 * int(kz_indices[i]);
    skinned += kz_weights[i] * vec3(dot(kz_vs_constants[row], p), dot(kz_vs_constants[row + 1], p), dot(kz_vs_constants[row + 2], p));
  }
  vec4 world = vec4(skinned, 1.0);
  gl_Position = vec4(dot(world, kz_vs_constants[0]), dot(world, kz_vs_constants[1]), dot(world, kz_vs_constants[2]), dot(world, kz_vs_constants[3]));
  gl_Position.z += kz_vs_constants[32].x * 1e-4 * gl_Position.w;
}
