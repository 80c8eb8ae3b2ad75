# How hard the compiler works on each part of the program in optimised builds. The system maps a
# program's own file into memory a stretch at a time around each page it touches, so nearly all
# of the viewer's code is resident from its start: built -O3 throughout it was 44 kB, the
# largest part of what the viewer holds beyond what any program holds (the C library, the
# loader) and the text. So the program is built -O2 (27 kB), the few files in which a key's
# frame spends its time -O3 (their loops unrolled and vectorised, their helpers inlined), and
# the files that run at the start and the end, on a signal or for each key typed -Os.
string(REPLACE "-O3" "-O2" CMAKE_CXX_FLAGS_RELEASE "${CMAKE_CXX_FLAGS_RELEASE}")

# lorimand_optimise(<-O3|-Os> source...), called in the directory of the targets that build the
# sources: a source's properties hold only there.
function(lorimand_optimise level)
  set_property(SOURCE ${ARGN} APPEND PROPERTY COMPILE_OPTIONS
    "$<$<CONFIG:Release,RelWithDebInfo>:${level}>")
endfunction()
