# Warnings on, and errors, for the project's own targets only.
# -Wrestrict is off: g++ 12 reports it falsely inside libstdc++'s string code at -O3.
function(volley_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror -Wno-restrict)
endfunction()
