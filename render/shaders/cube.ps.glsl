// One face of a cube texture, the face colour 1's alpha byte names (0-5:
// +X, -X, +Y, -Y, +Z, -Z; others +X), at (u, v) of that face with row 0
// at the top, so a pass can draw any face flat (mip levels are made face
// by face). The directions are the cube-face directions of the textures.
uniform vec4 kz_ps_constants[256];
uniform samplerCube kz_sampler0;
in vec4 v_colour;
in vec2 v_uv;
out vec4 kz_target;
vec3 FaceDirection(int face, vec2 uv) {
  vec2 c = uv * 2.0 - 1.0;
  if (face == 1) return vec3(-1.0, -c.y, c.x);
  if (face == 2) return vec3(c.x, 1.0, c.y);
  if (face == 3) return vec3(c.x, -1.0, -c.y);
  if (face == 4) return vec3(c.x, -c.y, 1.0);
  if (face == 5) return vec3(-c.x, -c.y, -1.0);
  return vec3(1.0, -c.y, -c.x);
}
void main() {
  int face = int(kz_ps_constants[1].a * 255.0 + 0.5);
  vec4 texel = kz_ps_constants[2].x > 0.5 ? texture(kz_sampler0, FaceDirection(face, v_uv)) : vec4(1.0);
  kz_target = v_colour * kz_ps_constants[0] * texel;
}
