# Building real-mode DOS .COM programs with the machine's own g++ and ld. CMake's compile and
# link rules would bring in the host's start files and libraries, so each object and the link
# are custom commands; the normal build makes them through a target per program.

# g++ compiles -m16 code as 32-bit code that runs in real mode (operand and address size
# prefixes). -march=i386 keeps out CMOV, which DOSBox 0.74 cannot run; the rest keeps out every
# library, unwind table and guard that a freestanding .COM cannot have. Arguments and small
# structures in registers and no frame pointer keep the program small: every program is built
# with the same flags, so the calling convention is one throughout.
set(LORIMAND_DOS_DIR ${CMAKE_CURRENT_LIST_DIR})
set(LORIMAND_DOS_FLAGS
  -std=c++20 -m16 -march=i386 -Os -ffreestanding -fno-exceptions -fno-rtti -nostdlib -fno-pic
  -fno-pie -fno-stack-protector -fcf-protection=none -fno-asynchronous-unwind-tables
  -fno-unwind-tables -fno-threadsafe-statics -fno-tree-loop-distribute-patterns
  -mpreferred-stack-boundary=2 -mregparm=3 -freg-struct-return -fomit-frame-pointer)
# The same flags for the lint, which checks the DOS sources outside the compilation database.
string(JOIN "\n" dos_flag_lines ${LORIMAND_DOS_FLAGS})
file(WRITE ${PROJECT_BINARY_DIR}/dos_flags.txt "${dos_flag_lines}\n")

# Sets ${ok} to whether g++ and ld can make DOS programs here, ${why} to the reason if not.
function(lorimand_dos_toolchain ok why)
  set(${ok} FALSE PARENT_SCOPE)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set(${why} "the C++ compiler is ${CMAKE_CXX_COMPILER_ID}, not g++" PARENT_SCOPE)
    return()
  endif()
  # The freestanding headers of ours, and nothing of the host's build flags (sanitizers, say).
  set(CMAKE_CXX_FLAGS "")
  set(CMAKE_REQUIRED_FLAGS "-m16 -march=i386 -ffreestanding -I${LORIMAND_DOS_DIR}/freestanding")
  set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
  include(CheckCXXSourceCompiles)
  check_cxx_source_compiles("#include <cstdint>\nuint16_t f(uint16_t x) { return x; }"
                            LORIMAND_DOS_COMPILER_TARGETS_M16)
  if(NOT LORIMAND_DOS_COMPILER_TARGETS_M16)
    set(${why} "${CMAKE_CXX_COMPILER} cannot compile with -m16" PARENT_SCOPE)
    return()
  endif()
  if(CMAKE_LINKER)
    set(LORIMAND_DOS_LD ${CMAKE_LINKER} CACHE FILEPATH "GNU ld for DOS programs")
  else()
    find_program(LORIMAND_DOS_LD NAMES ld ld.bfd)
  endif()
  if(LORIMAND_DOS_LD)
    execute_process(COMMAND ${LORIMAND_DOS_LD} -V OUTPUT_VARIABLE emulations ERROR_QUIET)
  endif()
  if(NOT emulations MATCHES "elf_i386")
    set(${why} "no GNU ld with the elf_i386 emulation" PARENT_SCOPE)
    return()
  endif()
  set(${ok} TRUE PARENT_SCOPE)
endfunction()

# lorimand_dos_program(<target> <output .COM> <sources...>): the sources with the start-up code
# and the block functions, linked into one flat image by the .COM linker script.
function(lorimand_dos_program target output)
  get_directory_property(warnings COMPILE_OPTIONS)
  set(sources ${LORIMAND_DOS_DIR}/start.S ${LORIMAND_DOS_DIR}/block_functions.cpp ${ARGN})
  set(objects)
  file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/${target}.dir)
  foreach(source IN LISTS sources)
    file(RELATIVE_PATH name ${PROJECT_SOURCE_DIR} ${source})
    string(REPLACE "/" "_" name ${name})
    set(object ${CMAKE_CURRENT_BINARY_DIR}/${target}.dir/${name}.o)
    add_custom_command(OUTPUT ${object}
      COMMAND ${CMAKE_CXX_COMPILER} ${LORIMAND_DOS_FLAGS} ${warnings}
              -I${LORIMAND_DOS_DIR}/freestanding -I${PROJECT_SOURCE_DIR}/src
              -MD -MT ${object} -MF ${object}.d -c ${source} -o ${object}
      DEPENDS ${source}
      DEPFILE ${object}.d
      COMMENT "DOS: compiling ${name}"
      VERBATIM)
    list(APPEND objects ${object})
  endforeach()
  get_filename_component(output_dir ${output} DIRECTORY)
  file(MAKE_DIRECTORY ${output_dir})
  add_custom_command(OUTPUT ${output}
    COMMAND ${LORIMAND_DOS_LD} -m elf_i386 -T ${LORIMAND_DOS_DIR}/com.ld
            -Map ${CMAKE_CURRENT_BINARY_DIR}/${target}.map -o ${output} ${objects}
    DEPENDS ${objects} ${LORIMAND_DOS_DIR}/com.ld
    COMMENT "DOS: linking ${output}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${output})
endfunction()
