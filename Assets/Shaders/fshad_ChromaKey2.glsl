#version 330 core
// Palette recolouring for the second player's fighter and the previews.
in vec2 TexCoord;
out vec4 FragColor;

const int PALETTE_SIZE = 32;
uniform sampler2D texture0;
uniform vec4 spriteCanvas;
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

// The first scan colour within its leniency on every channel is replaced by
// the key colour of the same index; alpha is kept.
vec4 Recolour(vec4 texel) {
  if (texel.a <= 0.0) return texel;
  for (int i = 0; i < PALETTE_SIZE; ++i) {
    vec3 d = abs(texel.rgb - scanColor[i].rgb);
    if (all(lessThanEqual(d, vec3(scanLeniency[i])))) return vec4(keyColor[i].rgb, texel.a);
  }
  return texel;
}

void main() {
  vec4 texel = CanvasTexel(texture0, spriteCanvas, TexCoord);
  if (texel.a < 0.004) discard;
  FragColor = Recolour(texel);
}
