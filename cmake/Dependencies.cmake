# Every outside library comes from Debian's packages (see the README).
find_package(PkgConfig REQUIRED)
find_package(OpenGL REQUIRED)
find_package(Threads REQUIRED)
find_package(Freetype REQUIRED)
find_package(OpenAL REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
pkg_check_modules(GLFW3 REQUIRED IMPORTED_TARGET glfw3)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)

find_path(RAPIDJSON_INCLUDE_DIR rapidjson/document.h REQUIRED)
add_library(torvane_rapidjson INTERFACE)
target_include_directories(torvane_rapidjson SYSTEM INTERFACE ${RAPIDJSON_INCLUDE_DIR})

find_path(GLM_INCLUDE_DIR glm/glm.hpp REQUIRED)
add_library(torvane_glm INTERFACE)
target_include_directories(torvane_glm SYSTEM INTERFACE ${GLM_INCLUDE_DIR})
