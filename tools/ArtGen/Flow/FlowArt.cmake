# Flow art: effect frames, HUD, splash, menus, versus and stage.
# Included from tools/ArtGen/CMakeLists.txt, which defines ArtGenCore.
set(FLOWART_DIR ${CMAKE_CURRENT_LIST_DIR})

add_library(FlowArt STATIC
  ${FLOWART_DIR}/FlowArt.cpp
  ${FLOWART_DIR}/Canvas.cpp
  ${FLOWART_DIR}/Text.cpp
  ${FLOWART_DIR}/Labels.cpp
  ${FLOWART_DIR}/Particles.cpp
  ${FLOWART_DIR}/Hud.cpp
  ${FLOWART_DIR}/Screens.cpp
  ${FLOWART_DIR}/Bust.cpp
  ${FLOWART_DIR}/MenuArt.cpp
  ${FLOWART_DIR}/TrainingArt.cpp
  ${FLOWART_DIR}/EditorIcons.cpp
  ${FLOWART_DIR}/MoveLists.cpp)
target_include_directories(FlowArt PUBLIC ${FLOWART_DIR})
target_link_libraries(FlowArt PUBLIC ArtGenCore Freetype::Freetype nlohmann_json::nlohmann_json)
# Optimised even in debug builds: the generator paints a few million pixels.
target_compile_options(FlowArt PRIVATE -O2)

add_executable(FlowArtGen ${FLOWART_DIR}/FlowArtMain.cpp)
target_link_libraries(FlowArtGen PRIVATE FlowArt)
set_target_properties(FlowArtGen PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
