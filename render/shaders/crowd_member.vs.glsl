// Crowd members: one prototype pose skinned from the palette (register 40,
// three registers an entry: the rows of the transposed 3x4 matrix), then
// placed at the member's seat by its four instance registers 32-35:
// {x, y, z, facing}, {a, b, u, v}, {four tint factors or variant, scale,
// height, fade}, {reference point, height}. Registers 0-3 the view's
// columns, 38.xyz the position's decode scale.
uniform vec4 kz_vs_constants[256];
layout(location = 0) in vec4 kz_position;
layout(location = 1) in vec4 kz_blend_weights;
layout(location = 2) in vec4 kz_blend_indices;
layout(location = 3) in vec3 kz_normal;
out vec4 v_colour;
out vec2 v_uv;

const int kFirst = 40;

void main() {
  vec4 member[4] = vec4[4](kz_vs_constants[32], kz_vs_constants[33], kz_vs_constants[34], kz_vs_constants[35]);
  vec3 p = kz_position.xyz * kz_vs_constants[38].xyz;
  ivec4 index = ivec4(kz_blend_indices + 0.5);
  vec4 r0 = vec4(0.0), r1 = vec4(0.0), r2 = vec4(0.0);
  for (int i = 0; i < 4; ++i) {
    int at = kFirst + 3 * index[i];
    r0 += kz_blend_weights[i] * kz_vs_constants[at];
    r1 += kz_blend_weights[i] * kz_vs_constants[at + 1];
    r2 += kz_blend_weights[i] * kz_vs_constants[at + 2];
  }
  vec4 h = vec4(p, 1.0);
  vec3 skinned = vec3(dot(r0, h), dot(r1, h), dot(r2, h));
  vec3 normal = vec3(dot(r0.xyz, kz_normal), dot(r1.xyz, kz_normal), dot(r2.xyz, kz_normal));
  // Turned about the vertical axis by the member's facing, then moved to
  // its seat.
  float c = cos(member[0].w), s = sin(member[0].w);
  vec3 placed = vec3(skinned.x * c - skinned.z * s, skinned.y, skinned.x * s + skinned.z * c) + member[0].xyz;
  vec4 world = vec4(placed, 1.0);
  gl_Position = vec4(dot(world, kz_vs_constants[0]), dot(world, kz_vs_constants[1]), dot(world, kz_vs_constants[2]),
                     dot(world, kz_vs_constants[3]));
  float light = length(normal) > 0.0 ? 0.6 + 0.4 * abs(normalize(normal).z) : 1.0;
  // An atlas cell's record carries no tint: its member is drawn in its
  // light alone, and the card's material tints it.
  vec3 tint = dot(abs(member[2]), vec4(1.0)) > 0.0 ? member[2].rgb : vec3(1.0);
  v_colour = vec4(tint * light, 1.0);
  v_uv = member[1].zw;
}
