// Particles animated from their emission: each instance is one particle of
// stream 1 (quantised position and speed, direction in shorts, the payload
// pair: emission time and lifetime), drawn as a four-corner strip of a
// square facing the screen, 4 to 6 pixels across: stream 0's first four
// random words (0..32766) give each corner its share of the extra size. Registers: the view's columns 0-3, then 32 the time,
// 33 the viewport (width, height, 1 / width, 1 / height), 34 and 35 the
// quantisation's inverse scale and bias. A particle before its emission or
// past its lifetime is moved outside the clip volume.
uniform vec4 kz_vs_constants[256];
layout(location = 0) in vec4 kz_position;
layout(location = 1) in vec2 kz_payload;
layout(location = 2) in vec4 kz_random;
layout(location = 3) in vec4 kz_direction;
out vec4 v_colour;
void main() {
  float time = kz_vs_constants[32].x;
  vec4 viewport = kz_vs_constants[33];
  vec4 start = kz_position * kz_vs_constants[34] + kz_vs_constants[35];
  float age = time - kz_payload.x;
  vec3 p = start.xyz + kz_direction.xyz * (1.0 / 32767.0) * start.w * age;
  vec4 world = vec4(p, 1.0);
  vec4 clip = vec4(dot(world, kz_vs_constants[0]), dot(world, kz_vs_constants[1]), dot(world, kz_vs_constants[2]),
                   dot(world, kz_vs_constants[3]));
  vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1)) * 2.0 - 1.0;
  float half_size = 2.0 + kz_random.x / 32766.0;
  clip.xy += corner * half_size * 2.0 * viewport.zw * clip.w;
  bool alive = kz_payload.x >= 0.0 && age >= 0.0 && age <= kz_payload.y;
  gl_Position = alive ? clip : vec4(0.0, 0.0, 2.0, 1.0);
  v_colour = vec4(1.0);
}
