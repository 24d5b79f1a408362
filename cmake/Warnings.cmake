# Warnings on, and errors, for the project's own targets only.
function(volley_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
endfunction()
