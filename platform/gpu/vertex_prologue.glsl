#version 330 core
uniform vec2 kz_half_pixel;
void kz_main();
void main() {
  kz_main();
  gl_Position.xy += kz_half_pixel * gl_Position.w;
  gl_Position.y = -gl_Position.y;
  gl_Position.z = gl_Position.z * 2.0 - gl_Position.w;
}
#define main kz_main
