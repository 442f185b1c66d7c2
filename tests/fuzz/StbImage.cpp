// The image decoder compiled into the texture fuzz target, so the fuzzer
// sees its branches and the sanitizers check its reads; the game itself
// uses the system's copy, which these definitions stand in for here.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
