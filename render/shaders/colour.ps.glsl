// Vertex colour times colour 0; no texture.
uniform vec4 kz_pc[256];
in vec4 v_colour;
in vec2 v_uv;
out vec4 kz_target;
void main() {
  kz_target = v_colour * kz_pc[0];
}
