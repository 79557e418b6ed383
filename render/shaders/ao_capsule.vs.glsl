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
  float k = floor(kz_colour.x * 255.0 + 0.5);
  // The blob's rows: 0-2 beyond the B end (its cap's edge), 3-5 across B
  // (where the cap meets the band), 6-8 across A, 9-11 beyond A, 12 the
  // middle; across the pill by the point's place in its row of three.
  float across = mod(k, 3.0) * 0.5;
  float along = k < 3.0 ? 0.0 : k < 6.0 ? 0.25 : k < 9.0 ? 0.75 : k < 12.0 ? 1.0 : 0.5;
  v_uv = vec2(across, along);
  v_intensity = kz_colour.y;
}
