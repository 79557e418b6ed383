# Writes the data set's list of its own files, one name a line, into DIR as
# "datafiles.txt" (run after the data set is written): the program tells a
# package the set ships but that is gone from one it never shipped.
file(GLOB entries RELATIVE "${DIR}" "${DIR}/*")
list(SORT entries)
set(text "")
foreach(name IN LISTS entries)
  if(NOT IS_DIRECTORY "${DIR}/${name}" AND NOT name STREQUAL "datafiles.txt")
    string(APPEND text "${name}\n")
  endif()
endforeach()
file(WRITE "${DIR}/datafiles.txt.new" "${text}")
file(COPY_FILE "${DIR}/datafiles.txt.new" "${DIR}/datafiles.txt" ONLY_IF_DIFFERENT)
file(REMOVE "${DIR}/datafiles.txt.new")
