# libFuzzer targets, one per loader (TANDREL_FUZZ, clang only). The engine and
# the game are compiled a second time for them with the fuzzer's coverage and
# the sanitizers; everything else of the build stays as it is. With
# TANDREL_FUZZ_COVERAGE they carry clang's source coverage instead, to report
# what a corpus reaches.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "TANDREL_FUZZ needs clang: cmake -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++")
endif()
if(TANDREL_FUZZ_COVERAGE)
  set(FUZZ_COMPILE -fprofile-instr-generate -fcoverage-mapping)
  set(FUZZ_LINK -fsanitize=fuzzer -fprofile-instr-generate)
else()
  set(FUZZ_COMPILE -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  set(FUZZ_LINK -fsanitize=fuzzer,address,undefined)
endif()

add_library(kengine_fuzz STATIC ${ENGINE_SOURCES})
target_include_directories(kengine_fuzz PUBLIC ${CMAKE_SOURCE_DIR}/Engine)
target_link_libraries(kengine_fuzz PUBLIC PkgConfig::SDL2 PkgConfig::MINIZIP PkgConfig::X11 PNG::PNG ZLIB::ZLIB)
add_library(tandrel_game_fuzz STATIC ${GAME_SOURCES})
target_include_directories(tandrel_game_fuzz PUBLIC ${CMAKE_SOURCE_DIR}/Source)
target_link_libraries(tandrel_game_fuzz PUBLIC kengine_fuzz)
target_compile_options(kengine_fuzz PRIVATE ${FUZZ_COMPILE})
target_compile_options(tandrel_game_fuzz PRIVATE ${FUZZ_COMPILE})

set(FUZZ_TARGETS levels archive png wav ini save text)
foreach(name ${FUZZ_TARGETS})
  add_executable(fuzz_${name} ${CMAKE_SOURCE_DIR}/fuzz/fuzz_${name}.cpp)
  target_link_libraries(fuzz_${name} PRIVATE tandrel_game_fuzz)
  target_compile_options(fuzz_${name} PRIVATE ${FUZZ_COMPILE})
  target_link_options(fuzz_${name} PRIVATE ${FUZZ_LINK})
  target_include_directories(fuzz_${name} PRIVATE ${CMAKE_SOURCE_DIR}/fuzz)
endforeach()
list(TRANSFORM FUZZ_TARGETS PREPEND fuzz_ OUTPUT_VARIABLE fuzz_executables)
add_custom_target(fuzz_targets DEPENDS ${fuzz_executables})

# Seeds in formats the built data lacks; a plain program.
add_executable(tandrel_fuzz_seeds ${CMAKE_SOURCE_DIR}/fuzz/make_seeds.cpp)
target_link_libraries(tandrel_fuzz_seeds PRIVATE PNG::PNG)
