// Skinned models: four influences a vertex from the palette in the vertex
// bank. Registers: 0-3 the view's columns, 37 the texture coordinate's
// transform of a textured part (scale u, scale v, offset u, offset v: the
// offset moves the coordinate before the scale, so a bar's fill offset
// runs over its whole length at any scale), 38.xyz the position's decode
// scale, 39.x 1 for a palette of dual quaternions (model flag 0x10), and
// from 40 the palette, three registers an entry: the rows of the
// transposed 3x4 skinning matrix, or the rotation and dual quaternions.
uniform vec4 kz_vs_constants[256];
layout(location = 0) in vec4 kz_position;
layout(location = 1) in vec4 kz_blend_weights;
layout(location = 2) in vec4 kz_blend_indices;
layout(location = 3) in vec3 kz_normal;
layout(location = 8) in vec2 kz_uv;
out vec4 v_colour;
out vec2 v_uv;

const int kFirst = 40;

vec3 Rotate(vec4 q, vec3 v) { return v + 2.0 * cross(q.xyz, cross(q.xyz, v) + q.w * v); }

void main() {
  vec3 p = kz_position.xyz * kz_vs_constants[38].xyz;
  vec3 n = kz_normal;
  ivec4 index = ivec4(kz_blend_indices + 0.5);
  vec3 skinned;
  vec3 normal;
  if (kz_vs_constants[39].x > 0.5) {
    vec4 first = kz_vs_constants[kFirst + 3 * index.x];
    vec4 real = vec4(0.0);
    vec4 dual = vec4(0.0);
    for (int i = 0; i < 4; ++i) {
      int at = kFirst + 3 * index[i];
      // Antipodal rotations blend the short way round.
      float w = kz_blend_weights[i] * (dot(first, kz_vs_constants[at]) < 0.0 ? -1.0 : 1.0);
      real += w * kz_vs_constants[at];
      dual += w * kz_vs_constants[at + 1];
    }
    float size = max(length(real), 1e-8);
    real /= size;
    dual /= size;
    vec3 t = 2.0 * (real.w * dual.xyz - dual.w * real.xyz + cross(real.xyz, dual.xyz));
    skinned = Rotate(real, p) + t;
    normal = Rotate(real, n);
  } else {
    vec4 r0 = vec4(0.0), r1 = vec4(0.0), r2 = vec4(0.0);
    for (int i = 0; i < 4; ++i) {
      int at = kFirst + 3 * index[i];
      r0 += kz_blend_weights[i] * kz_vs_constants[at];
      r1 += kz_blend_weights[i] * kz_vs_constants[at + 1];
      r2 += kz_blend_weights[i] * kz_vs_constants[at + 2];
    }
    vec4 h = vec4(p, 1.0);
    skinned = vec3(dot(r0, h), dot(r1, h), dot(r2, h));
    normal = vec3(dot(r0.xyz, n), dot(r1.xyz, n), dot(r2.xyz, n));
  }
  vec4 world = vec4(skinned, 1.0);
  gl_Position = vec4(dot(world, kz_vs_constants[0]), dot(world, kz_vs_constants[1]), dot(world, kz_vs_constants[2]),
                     dot(world, kz_vs_constants[3]));
  float light = length(normal) > 0.0 ? abs(normalize(normal).z) : 1.0;
  v_colour = vec4(vec3(light), 1.0);
  vec4 uv = kz_vs_constants[37];
  v_uv = (kz_uv + uv.zw) * uv.xy;
}
