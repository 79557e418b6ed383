// A capsule's shadow vertex: x and z in tenths (16-bit), the point index
// and intensity bytes; registers from 32: 255 / range, the light direction
// (y and z exchanged), (Dx / Dy, Dz / Dy, 1, 0), the spread's values.
uniform vec4 kz_vs_constants[256];
layout(location = 0) in vec4 kz_position;
layout(location = 7) in vec4 kz_colour;
out vec2 v_uv;
out float v_intensity;
void main() {
  vec4 world = vec4(kz_position.x * 0.1, 0.0, kz_position.y * 0.1, 1.0);
  gl_Position = vec4(dot(world, kz_vs_constants[0]), dot(world, kz_vs_constants[1]), dot(world, kz_vs_constants[2]), dot(world, kz_vs_constants[3]));
  float k = kz_colour.x * 255.0;
  // Points 0-5 are the far end, 6-11 the near one, 12 the middle: across
  // the pill's width by the point's place in its row of three.
  float across = mod(k, 3.0) * 0.5;
  v_uv = vec2(across, k < 6.0 ? 0.0 : (k < 12.0 ? 1.0 : 0.5));
  v_intensity = kz_colour.y;
}
