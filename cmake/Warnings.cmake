# The one place where compiler warnings are chosen; REELSTACK_WERROR turns them into errors (CI does).
function(reelstack_warnings target)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE
      $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual
                                 -Wimplicit-fallthrough -Wno-missing-field-initializers>)
    if(REELSTACK_WERROR)
      target_compile_options(${target} PRIVATE -Werror)
    endif()
  endif()
endfunction()
