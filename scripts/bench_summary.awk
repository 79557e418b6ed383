# Each ratio's median over the least disturbed third of all repetitions in a
# samples file (see bench/bench_ratio.h), in the order the binaries print
# them: bash scripts/bench.sh runs it, and so can anyone on a samples file of
# their own: awk -F'\t' -f scripts/bench_summary.awk samples.tsv
!($1 in count) { order[++rows] = $1; count[$1] = 0 }
{
  goal[$1] = $2; note[$1] = $3
  k = split($4, v, " ")
  split($5, a, " ")
  split($6, b, " ")
  for (i = 1; i <= k; ++i) {
    c = ++count[$1]
    ratio[$1, c] = v[i] + 0; ours[$1, c] = (i in a) ? a[i] + 0 : 1; ref[$1, c] = (i in b) ? b[i] + 0 : 1
  }
}
END {
  for (r = 1; r <= rows; ++r) {
    w = order[r]; n = count[w]
    low = high = ratio[w, 1]; best_ours = ours[w, 1]; best_ref = ref[w, 1]
    for (i = 1; i <= n; ++i) {
      x = ratio[w, i]; if (x < low) low = x; if (x > high) high = x
      if (ours[w, i] < best_ours) best_ours = ours[w, i]
      if (ref[w, i] < best_ref) best_ref = ref[w, i]
    }
    # How far each repetition sits above the best one, each side counted
    # alike whatever its length; least disturbed first, ties in order.
    for (i = 1; i <= n; ++i) {
      q[i] = i
      score[i] = (best_ours > 0 ? ours[w, i] / best_ours : 1) + (best_ref > 0 ? ref[w, i] / best_ref : 1)
    }
    for (i = 2; i <= n; ++i) { x = q[i]; for (j = i - 1; j >= 1 && score[q[j]] > score[x]; --j) q[j + 1] = q[j]; q[j + 1] = x }
    f = int((n + 2) / 3)
    for (i = 1; i <= f; ++i) s[i] = ratio[w, q[i]]
    for (i = 2; i <= f; ++i) { x = s[i]; for (j = i - 1; j >= 1 && s[j] > x; --j) s[j + 1] = s[j]; s[j + 1] = x }
    m = f % 2 ? s[(f + 1) / 2] : (s[f / 2] + s[f / 2 + 1]) / 2
    printf "ratio %-58s %7.3f  [%.3f-%.3f, %d runs]  (%s)%s%s\n", w, m, low, high, n, goal[w], note[w] == "" ? "" : "  ", note[w]
  }
}
