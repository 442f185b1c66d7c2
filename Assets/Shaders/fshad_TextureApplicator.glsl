#version 330 core
// Plain sprite sampling for the shared model program. The palette arrays are
// declared so start-up can write them, but the shared program does not
// recolour: that would tint every scan-coloured sprite and particle.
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

void main() {
  vec4 texel = CanvasTexel(texture0, spriteCanvas, TexCoord);
  // Depth writes are on, so a transparent texel must not hide what is
  // drawn after it.
  if (texel.a < 0.004) discard;
  FragColor = texel;
}
