#version 330 core
// Afterimage trail of the first player's fighter, recoloured by its palette.
in vec2 TexCoord;
flat in int instance;
out vec4 FragColor;

const int MAX_AFTERIMAGES = 16;
const int PALETTE_SIZE = 32;
uniform sampler2D texture0;
uniform sampler2D afterimagetextures[MAX_AFTERIMAGES];
uniform vec4 afterimageCanvas[MAX_AFTERIMAGES];  // snapshot i's, as CanvasTexel takes it
uniform float fadeAmount;  // number of snapshots / 32
uniform vec4 scanColor[PALETTE_SIZE];
uniform float scanLeniency[PALETTE_SIZE];
uniform vec4 keyColor[PALETTE_SIZE];

// A sprite may be stored cut to the box around its pixels. `canvas` holds the
// whole canvas's width and height and the box's lower-left corner on it, in
// pixels; a zero width means the picture is its own canvas. The quad spans
// the canvas: the texel is found there as nearest filtering finds it, and
// fetched from the box; outside the box the canvas is transparent.
vec4 CanvasTexel(sampler2D picture, vec4 canvas, vec2 uv) {
  if (canvas.x <= 0.0) return texture(picture, uv);
  ivec2 onCanvas = clamp(ivec2(floor(uv * canvas.xy)), ivec2(0), ivec2(canvas.xy) - 1);
  ivec2 texel = onCanvas - ivec2(canvas.zw);
  if (any(lessThan(texel, ivec2(0))) || any(greaterThanEqual(texel, textureSize(picture, 0)))) return vec4(0.0);
  return texelFetch(picture, texel, 0);
}

// GLSL 3.30 allows only constant indices into sampler arrays.
vec4 SampleAfterimage(int k, vec4 canvas, vec2 uv) {
  switch (k) {
    case 0: return CanvasTexel(afterimagetextures[0], canvas, uv);
    case 1: return CanvasTexel(afterimagetextures[1], canvas, uv);
    case 2: return CanvasTexel(afterimagetextures[2], canvas, uv);
    case 3: return CanvasTexel(afterimagetextures[3], canvas, uv);
    case 4: return CanvasTexel(afterimagetextures[4], canvas, uv);
    case 5: return CanvasTexel(afterimagetextures[5], canvas, uv);
    case 6: return CanvasTexel(afterimagetextures[6], canvas, uv);
    case 7: return CanvasTexel(afterimagetextures[7], canvas, uv);
    case 8: return CanvasTexel(afterimagetextures[8], canvas, uv);
    case 9: return CanvasTexel(afterimagetextures[9], canvas, uv);
    case 10: return CanvasTexel(afterimagetextures[10], canvas, uv);
    case 11: return CanvasTexel(afterimagetextures[11], canvas, uv);
    case 12: return CanvasTexel(afterimagetextures[12], canvas, uv);
    case 13: return CanvasTexel(afterimagetextures[13], canvas, uv);
    case 14: return CanvasTexel(afterimagetextures[14], canvas, uv);
    case 15: return CanvasTexel(afterimagetextures[15], canvas, uv);
  }
  // Nothing to show: keeping texture0 out of this path keeps the program
  // within the 16 texture units every OpenGL 3.3 driver offers.
  return vec4(0.0);
}

vec4 Recolour(vec4 texel) {
  if (texel.a <= 0.0) return texel;
  for (int i = 0; i < PALETTE_SIZE; ++i) {
    vec3 d = abs(texel.rgb - scanColor[i].rgb);
    if (all(lessThanEqual(d, vec3(scanLeniency[i])))) return vec4(keyColor[i].rgb, texel.a);
  }
  return texel;
}

void main() {
  int count = int(round(fadeAmount * 32.0));
  // Instance j shows snapshot j, whose sprite sits at index count - 1 - j.
  vec4 texel = SampleAfterimage(count - 1 - instance, afterimageCanvas[clamp(instance, 0, MAX_AFTERIMAGES - 1)], TexCoord);
  if (texel.a < 0.004) discard;
  // The newest snapshot is drawn solid, older ones fade out along the trail.
  float fade = instance == 0 ? 1.0 : 0.6 * (1.0 - float(instance) / float(max(count, 1)));
  vec4 colour = Recolour(texel);
  if (colour.a * fade < 0.004) discard;
  FragColor = vec4(colour.rgb, colour.a * fade);
}
