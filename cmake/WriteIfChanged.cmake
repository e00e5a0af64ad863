# write_if_changed(FILE TEXT): writes TEXT to FILE unless it already holds
# exactly that, for the scripts that generate sources: rewriting an unchanged
# file would only make everything behind it rebuild.
function(write_if_changed file text)
  if(EXISTS "${file}")
    file(READ "${file}" old)
    if(old STREQUAL text)
      return()
    endif()
  endif()
  file(WRITE "${file}" "${text}")
endfunction()
