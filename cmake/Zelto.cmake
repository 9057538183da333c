# Build conventions shared by every folder.
#
# A folder builds one library from the .cpp files directly in it; tests, fuzz
# targets and benchmarks are found by their file names (see tests/, fuzz/,
# bench/), so adding a file never means editing a shared list.

set(ZELTO_WARNINGS -Wall -Wextra)

if(ZELTO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(ZELTO_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "ZELTO_FUZZ needs clang")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

set_property(GLOBAL PROPERTY ZELTO_LIBRARY_DIRS "")

# zelto_library(<target> <folder> [QT] [LINKS libs...])
function(zelto_library target dir)
  cmake_parse_arguments(ARG "QT" "" "LINKS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  file(GLOB qrcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.qrc)
  if(sources)
    add_library(${target} STATIC ${sources} ${qrcs})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_LINKS})
    target_compile_options(${target} PRIVATE ${ZELTO_WARNINGS})
    if(ARG_QT)
      set_target_properties(${target} PROPERTIES AUTOMOC ON AUTORCC ON)
    endif()
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_LINKS})
  endif()
  set_property(GLOBAL APPEND PROPERTY ZELTO_LIBRARY_DIRS "${dir}")
endfunction()

# zelto_program(<name> <main source> <library>)
function(zelto_program name main lib)
  if(EXISTS ${CMAKE_SOURCE_DIR}/${main})
    add_executable(${name} ${CMAKE_SOURCE_DIR}/${main})
    target_link_libraries(${name} PRIVATE ${lib})
    target_compile_options(${name} PRIVATE ${ZELTO_WARNINGS})
    set_target_properties(${name} PROPERTIES AUTOMOC ON RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  endif()
endfunction()

# The library a folder builds: "terminal/ssh" -> zelto_terminal_ssh.
function(zelto_library_of dir out)
  string(REPLACE "/" "_" name "${dir}")
  set(${out} zelto_${name} PARENT_SCOPE)
endfunction()
