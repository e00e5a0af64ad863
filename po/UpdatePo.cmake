# Merges the template into every translation: new texts come in untranslated,
# changed ones fuzzy, and removed ones go.
foreach(po ${PO_FILES})
  execute_process(COMMAND ${MSGMERGE} --quiet --update --backup=none --add-location=file
    --sort-output ${po} ${POT} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "msgmerge failed on ${po}")
  endif()
  execute_process(COMMAND ${MSGATTRIB} --no-obsolete --output-file=${po} ${po}
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "msgattrib failed on ${po}")
  endif()
endforeach()
