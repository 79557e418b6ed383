// FXAA 3.11 (quality form, luma from green): registers from 32 in the
// FXAA material's order: 32 fxaaQualityRcpFrame, 33-34 the console frame
// options, 35-37 the console edge values, 38 fxaaQualitySubpix, 39
// fxaaQualityEdgeThreshold, 40 fxaaQualityEdgeThresholdMin; "tex" sampler 0.
uniform vec4 kz_ps_constants[256];
uniform sampler2D kz_sampler0;
in vec2 v_uv;
in vec2 v_screen;
out vec4 kz_target;
float L(vec2 uv) { return texture(kz_sampler0, uv).g; }
void main() {
  vec2 rcp = kz_ps_constants[32].xy;
  float subpix = kz_ps_constants[38].x, threshold = kz_ps_constants[39].x, threshold_min = kz_ps_constants[40].x;
  vec2 pos = v_uv;
  vec4 rgby = texture(kz_sampler0, pos);
  float lumaM = rgby.g;
  float lumaS = L(pos + vec2(0.0, rcp.y)), lumaE = L(pos + vec2(rcp.x, 0.0));
  float lumaN = L(pos - vec2(0.0, rcp.y)), lumaW = L(pos - vec2(rcp.x, 0.0));
  float rangeMax = max(max(max(lumaS, lumaE), max(lumaN, lumaW)), lumaM);
  float rangeMin = min(min(min(lumaS, lumaE), min(lumaN, lumaW)), lumaM);
  float range = rangeMax - rangeMin;
  if (range < max(threshold_min, rangeMax * threshold)) {
    kz_target = rgby;
    return;
  }
  float lumaNW = L(pos - rcp), lumaSE = L(pos + rcp);
  float lumaNE = L(pos + vec2(rcp.x, -rcp.y)), lumaSW = L(pos + vec2(-rcp.x, rcp.y));
  float lumaNS = lumaN + lumaS, lumaWE = lumaW + lumaE;
  float subpixRcpRange = 1.0 / range;
  float subpixNSWE = lumaNS + lumaWE;
  float edgeHorz1 = -2.0 * lumaM + lumaNS, edgeVert1 = -2.0 * lumaM + lumaWE;
  float lumaNESE = lumaNE + lumaSE, lumaNWNE = lumaNW + lumaNE;
  float edgeHorz2 = -2.0 * lumaE + lumaNESE, edgeVert2 = -2.0 * lumaN + lumaNWNE;
  float lumaNWSW = lumaNW + lumaSW, lumaSWSE = lumaSW + lumaSE;
  float edgeHorz4 = abs(edgeHorz1) * 2.0 + abs(edgeHorz2), edgeVert4 = abs(edgeVert1) * 2.0 + abs(edgeVert2);
  float edgeHorz3 = -2.0 * lumaW + lumaNWSW, edgeVert3 = -2.0 * lumaS + lumaSWSE;
  float edgeHorz = abs(edgeHorz3) + edgeHorz4, edgeVert = abs(edgeVert3) + edgeVert4;
  float subpixNWSWNESE = lumaNWSW + lumaNESE;
  float lengthSign = rcp.x;
  bool horzSpan = edgeHorz >= edgeVert;
  float subpixA = subpixNSWE * 2.0 + subpixNWSWNESE;
  if (!horzSpan) {
    lumaN = lumaW;
    lumaS = lumaE;
  } else {
    lengthSign = rcp.y;
  }
  float subpixB = (subpixA * (1.0 / 12.0)) - lumaM;
  float gradientN = lumaN - lumaM, gradientS = lumaS - lumaM;
  float lumaNN = lumaN + lumaM, lumaSS = lumaS + lumaM;
  bool pairN = abs(gradientN) >= abs(gradientS);
  float gradient = max(abs(gradientN), abs(gradientS));
  if (pairN) lengthSign = -lengthSign;
  float subpixC = clamp(abs(subpixB) * subpixRcpRange, 0.0, 1.0);
  vec2 posB = pos;
  vec2 offNP = horzSpan ? vec2(rcp.x, 0.0) : vec2(0.0, rcp.y);
  if (!horzSpan) posB.x += lengthSign * 0.5; else posB.y += lengthSign * 0.5;
  vec2 posN = posB - offNP, posP = posB + offNP;
  float subpixD = -2.0 * subpixC + 3.0;
  float lumaEndN = L(posN), lumaEndP = L(posP);
  float subpixE = subpixC * subpixC;
  if (!pairN) lumaNN = lumaSS;
  float gradientScaled = gradient * 0.25;
  float lumaMM = lumaM - lumaNN * 0.5;
  float subpixF = subpixD * subpixE;
  bool lumaMLTZero = lumaMM < 0.0;
  lumaEndN -= lumaNN * 0.5;
  lumaEndP -= lumaNN * 0.5;
  bool doneN = abs(lumaEndN) >= gradientScaled, doneP = abs(lumaEndP) >= gradientScaled;
  const float steps[11] = float[11](1.5, 2.0, 2.0, 2.0, 2.0, 4.0, 8.0, 1.0, 1.0, 1.0, 1.0);
  for (int i = 0; i < 7 && !(doneN && doneP); ++i) {
    if (!doneN) {
      posN -= offNP * steps[i];
      lumaEndN = L(posN) - lumaNN * 0.5;
      doneN = abs(lumaEndN) >= gradientScaled;
    }
    if (!doneP) {
      posP += offNP * steps[i];
      lumaEndP = L(posP) - lumaNN * 0.5;
      doneP = abs(lumaEndP) >= gradientScaled;
    }
  }
  float dstN = horzSpan ? pos.x - posN.x : pos.y - posN.y;
  float dstP = horzSpan ? posP.x - pos.x : posP.y - pos.y;
  bool goodSpanN = (lumaEndN < 0.0) != lumaMLTZero, goodSpanP = (lumaEndP < 0.0) != lumaMLTZero;
  float spanLength = dstP + dstN;
  bool directionN = dstN < dstP;
  float dst = min(dstN, dstP);
  bool goodSpan = directionN ? goodSpanN : goodSpanP;
  float subpixG = subpixF * subpixF;
  float pixelOffset = (dst * (-1.0 / spanLength)) + 0.5;
  float subpixH = subpixG * subpix;
  float pixelOffsetGood = goodSpan ? pixelOffset : 0.0;
  float pixelOffsetSubpix = max(pixelOffsetGood, subpixH);
  if (!horzSpan) pos.x += pixelOffsetSubpix * lengthSign; else pos.y += pixelOffsetSubpix * lengthSign;
  kz_target = vec4(texture(kz_sampler0, pos).rgb, lumaM);
}
