# How hard the compiler works on each part of the program in optimised builds. The system maps a
# program's own file into memory a stretch at a time around each page it touches, so nearly all
# of the viewer's code is resident from its start: built -O3 throughout it was 44 kB, the
# largest part of what the viewer holds beyond what any program holds (the C library, the
# loader) and the text. So the program is built -O2 (27 kB), the few files in which a key's
# frame spends its time -O3 (their loops unrolled and vectorised, their helpers inlined), and
# the files that run at the start and the end, on a signal or for each key typed -Os.
string(REPLACE "-O3" "-O2" CMAKE_CXX_FLAGS_RELEASE "${CMAKE_CXX_FLAGS_RELEASE}")

# The one table, by path from the project's root.
set(lorimand_o3_sources
  # Every key redraws the page into video memory: its rows and their runs. End counts the
  # lines to the end of the text in a loop that -O3 vectorises (ten times as fast).
  src/display/page.cpp
  src/console/console.cpp
  src/navigation/moves.cpp
  src/pc/common/video/video_run.cpp
  src/pc/common/video/video_run_narrow.cpp
  src/pc/common/video/video_run_wide.cpp
  # The frame's plan, the choice of the row shift above all, and what is inlined into it.
  src/pc/terminal/renderer/render.cpp
  src/pc/terminal/renderer/row_shift.cpp
  # No program's memory holds these: the tests' machine and the benchmarks' own loops (the
  # plain C loop among them), built for speed as the earlier figures were.
  src/pc/memory/memory_machine.cpp
  bench/worst_scan.cpp
  bench/core_bench.cpp
  bench/render_bench.cpp)
set(lorimand_os_sources
  src/viewer/load.cpp
  src/console/read_word.cpp
  # The prompt's typing, a few hundred instructions a key beside the frame's thousands.
  src/pc/common/input/prompt_line.cpp
  src/pc/common/input/typed_line.cpp
  src/pc/common/input/text_line.cpp
  src/pc/common/input/ctrl_c.cpp
  # The terminal's session runs at the start, at the exit and on signals; its keys' decoding
  # beside the frame's thousands of instructions.
  src/pc/terminal/start.cpp
  src/pc/terminal/tty_modes.cpp
  src/pc/terminal/signals.cpp
  src/pc/terminal/handler_output.cpp
  src/pc/terminal/files.cpp
  src/pc/terminal/process.cpp
  src/pc/terminal/renderer/hand_back.cpp
  src/pc/terminal/input.cpp
  src/pc/terminal/keyboard.cpp
  src/pc/terminal/key_decoder.cpp
  src/pc/terminal/line_input.cpp)

# Every folder of the build below `dir`, itself included.
function(lorimand_build_folders out dir)
  set(folders ${dir})
  get_property(children DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(child IN LISTS children)
    lorimand_build_folders(below ${child})
    list(APPEND folders ${below})
  endforeach()
  set(${out} ${folders} PARENT_SCOPE)
endfunction()

# Called once at the end of the top-level list: a source's properties hold only in the folders
# they are set for, so the table goes to every folder whose targets may build the file.
function(lorimand_apply_optimisation)
  lorimand_build_folders(folders ${PROJECT_SOURCE_DIR})
  foreach(level -O3 -Os)
    string(REPLACE "-" "" key ${level})
    string(TOLOWER ${key} key)
    foreach(source IN LISTS lorimand_${key}_sources)
      set_property(SOURCE ${PROJECT_SOURCE_DIR}/${source} DIRECTORY ${folders} APPEND
        PROPERTY COMPILE_OPTIONS "$<$<CONFIG:Release,RelWithDebInfo>:${level}>")
    endforeach()
  endforeach()
endfunction()
