# The layers and their modules, lowest first. A module may only depend on the ones above it.
vornask_module(platform_core platform/core DEPS SDL2::SDL2)
# librsvg's headers and compile flags only: the library is opened when an SVG is first drawn
# (RsvgLibrary); cairo is drawn with directly and linked.
add_library(vornask_rsvg_headers INTERFACE)
target_include_directories(vornask_rsvg_headers SYSTEM INTERFACE $<TARGET_PROPERTY:PkgConfig::RSVG,INTERFACE_INCLUDE_DIRECTORIES>)
target_compile_options(vornask_rsvg_headers INTERFACE $<TARGET_PROPERTY:PkgConfig::RSVG,INTERFACE_COMPILE_OPTIONS>)
target_link_libraries(vornask_rsvg_headers INTERFACE ${CMAKE_DL_LIBS})
vornask_module(platform_raster platform/raster
  DEPS platform_core vornask_rsvg_headers PkgConfig::CAIRO PkgConfig::FONTCONFIG PkgConfig::SDLX SDL2::SDL2)
vornask_module(platform_ui platform/ui DEPS platform_core platform_raster)
# libcurl's headers only: the library is opened when the network is first used (CurlLibrary).
add_library(vornask_curl_headers INTERFACE)
target_include_directories(vornask_curl_headers INTERFACE $<TARGET_PROPERTY:CURL::libcurl,INTERFACE_INCLUDE_DIRECTORIES>)
target_link_libraries(vornask_curl_headers INTERFACE ${CMAKE_DL_LIBS})
vornask_module(platform_system platform/system DEPS platform_core nlohmann_json::nlohmann_json vornask_curl_headers SDL2::SDL2)
target_compile_definitions(platform_system PUBLIC VORNASK_SOURCE_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets")
vornask_module(platform_audio platform/audio DEPS platform_core SDL2::SDL2)
vornask_module(platform_physics platform/physics DEPS platform_core box2d::box2d)
vornask_module(platform_assets platform/assets DEPS platform_raster platform_system)
vornask_module(assets_check assets DEPS platform_raster platform_system)
vornask_module(services services DEPS platform_core platform_system platform_audio platform_physics pugixml::pugixml)
vornask_module(platform_display platform/display DEPS platform_core)
vornask_module(platform_sdl platform/sdl DEPS platform_core platform_display platform_raster SDL2::SDL2)
vornask_module(platform_headless platform/headless DEPS platform_sdl TEST_DEPS platform_raster)
vornask_module(framework framework SCENES
  DEPS services platform_ui platform_audio platform_assets platform_system platform_core
  TEST_DEPS scene_harness)
# The scene harness every scene test plays through.
add_library(scene_harness STATIC ${PROJECT_SOURCE_DIR}/tests/support/SceneHarness.cpp)
target_include_directories(scene_harness PUBLIC ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
target_compile_options(scene_harness PRIVATE ${VORNASK_WARNINGS})
target_link_libraries(scene_harness PUBLIC framework platform_headless platform_raster GTest::gtest)
# One line per minigame (each in its own folder under src/minigames/).
include(cmake/minigames.cmake)
include(cmake/shell.cmake)
include(cmake/app.cmake)
include(cmake/install.cmake)
