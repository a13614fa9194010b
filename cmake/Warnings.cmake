# Our own code builds with every common warning as an error.
function(starwake_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()
