// The same pixel shader without the error: the check accepts it.
uniform vec4 kz_ps_constants[256];
out vec4 kz_target;
void main() {
  kz_target = vec4(kz_ps_constants[0].xyz, 1.0);
}
