# The game executable, its tests and the benchmarks. Scenes register themselves from static
# initialisers, so libraries holding scenes are linked whole or the linker drops them.
file(GLOB VORNASK_APP_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/app/*.cpp)
list(REMOVE_ITEM VORNASK_APP_SOURCES ${PROJECT_SOURCE_DIR}/src/app/main.cpp)
add_library(vornask_app STATIC ${VORNASK_APP_SOURCES})
target_include_directories(vornask_app PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/src/app)
target_compile_options(vornask_app PRIVATE ${VORNASK_WARNINGS})
# Every module holding scenes (the framework, the shell, each minigame) links in directly, so all of
# their objects, registrations included, end up in the executables.
get_property(VORNASK_SCENE_MODULES GLOBAL PROPERTY VORNASK_SCENE_MODULES)
target_link_libraries(vornask_app PUBLIC ${VORNASK_SCENE_MODULES} platform_headless platform_sdl platform_ui platform_physics platform_assets platform_audio
                      platform_system platform_raster platform_display platform_core nlohmann_json::nlohmann_json)

add_executable(vornask ${PROJECT_SOURCE_DIR}/src/app/main.cpp)
target_compile_definitions(vornask PRIVATE VORNASK_VERSION="${PROJECT_VERSION}")
target_compile_options(vornask PRIVATE ${VORNASK_WARNINGS})
target_link_libraries(vornask PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,vornask_app>")
set_target_properties(vornask PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

file(GLOB VORNASK_APP_TESTS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/app/*.cpp)
if(VORNASK_APP_TESTS)
  add_executable(test_app ${VORNASK_APP_TESTS})
  target_compile_options(test_app PRIVATE ${VORNASK_WARNINGS})
  target_include_directories(test_app PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(test_app PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,vornask_app>" scene_harness GTest::gtest_main GTest::gmock)
  # Replays are checked on the real binary, as a person or CI runs it.
  target_compile_definitions(test_app PRIVATE VORNASK_BINARY="$<TARGET_FILE:vornask>")
  add_dependencies(test_app vornask)
  gtest_discover_tests(test_app DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endif()

file(GLOB VORNASK_BENCH_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/bench/*.cpp)
if(VORNASK_BENCH_SOURCES)
  add_executable(vornask_bench ${VORNASK_BENCH_SOURCES})
  target_compile_options(vornask_bench PRIVATE ${VORNASK_WARNINGS})
  target_link_libraries(vornask_bench PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,vornask_app>" benchmark::benchmark)
  # The bare SDL window the windowed start-up is set against.
  add_executable(vornask_bare_window ${PROJECT_SOURCE_DIR}/bench/bare/BareWindow.cpp)
  target_compile_options(vornask_bare_window PRIVATE ${VORNASK_WARNINGS})
  target_link_libraries(vornask_bare_window PRIVATE platform_sdl SDL2::SDL2)
  set_target_properties(vornask_bare_window PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  target_compile_definitions(vornask_bench PRIVATE VORNASK_BINARY="$<TARGET_FILE:vornask>"
                             VORNASK_BARE_WINDOW="$<TARGET_FILE:vornask_bare_window>")
  add_dependencies(vornask_bench vornask vornask_bare_window)
  set_target_properties(vornask_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
endif()
