// The same pixel shader without the error: the check accepts it.
uniform vec4 kz_pc[256];
out vec4 kz_target;
void main() {
  kz_target = vec4(kz_pc[0].xyz, 1.0);
}
