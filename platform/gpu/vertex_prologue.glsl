#version 330 core
uniform vec2 kz_half_pixel;
// The stereo eye (vertex register 255): signed separation, convergence.
uniform vec2 kz_stereo;
void kz_main();
void main() {
  kz_main();
  gl_Position.x += kz_stereo.x * (gl_Position.w - kz_stereo.y);
  gl_Position.xy += kz_half_pixel * gl_Position.w;
  gl_Position.y = -gl_Position.y;
  gl_Position.z = gl_Position.z * 2.0 - gl_Position.w;
}
#define main kz_main
