// A particle in plain white.
in vec4 v_colour;
out vec4 kz_target;
void main() { kz_target = v_colour; }
