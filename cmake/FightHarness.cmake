# The headless fight harness and the world reset it starts from: used by the
# tests, the benchmarks and the frame-data tool.
add_library(TorvaneWorldReset STATIC ${CMAKE_SOURCE_DIR}/tests/Support/WorldReset.cpp)
target_include_directories(TorvaneWorldReset PUBLIC ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(TorvaneWorldReset PUBLIC TorvaneGame)

add_library(TorvaneFightHarness STATIC ${CMAKE_SOURCE_DIR}/tests/Fight/FightHarness.cpp)
target_include_directories(TorvaneFightHarness PUBLIC ${CMAKE_SOURCE_DIR}/tests/Fight)
target_link_libraries(TorvaneFightHarness PUBLIC TorvaneGame TorvaneWorldReset)
