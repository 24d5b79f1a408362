# Warnings on, and errors, for the project's own targets only: the strict set (shadowing, narrowing
# and sign changes, C casts, non-virtual destructors of polymorphic bases, hidden overloads).
# -Wrestrict is off: g++ 12 reports it falsely inside libstdc++'s string code at -O3.
function(volley_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>
    -Wshadow -Wconversion -Wsign-conversion -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual)
endfunction()
