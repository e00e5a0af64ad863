# Merges the template into every translation: new texts come in untranslated,
# changed ones fuzzy, and removed ones go.
foreach(po ${PO_FILES})
  # The template's date changes with every build; kept as it was, it would
  # make each update a change to every translation, and two people who add
  # texts at once would meet on that line.
  file(STRINGS ${po} created REGEX "^\"POT-Creation-Date: ")
  string(REGEX MATCH "POT-Creation-Date: [0-9: +-]+" created "${created}")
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
  if(created)
    file(READ ${po} text)
    string(REGEX REPLACE "POT-Creation-Date: [0-9: +-]+" "${created}" text "${text}")
    file(WRITE ${po} "${text}")
  endif()
endforeach()
