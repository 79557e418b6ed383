# Speaks every line of a kzspeech list into <number>.wav of a folder.
#   cmake -DESPEAK=<espeak-ng> -DLIST=<list file> -DOUT=<folder> -P KzSpeakLines.cmake
file(MAKE_DIRECTORY "${OUT}")
file(STRINGS "${LIST}" entries)
foreach(entry IN LISTS entries)
  string(REPLACE "\t" ";" fields "${entry}")
  list(GET fields 0 number)
  list(GET fields 1 pitch)
  list(GET fields 2 speed)
  list(GET fields 3 text)
  execute_process(COMMAND "${ESPEAK}" -v en -p ${pitch} -s ${speed} -w "${OUT}/${number}.wav" "${text}"
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "espeak-ng could not speak \"${text}\"")
  endif()
endforeach()
