# Runs lupdate over the program's sources into TS: the translation file itself (target
# update_translations) or a scratch copy of it (the translations test).
# cmake -DLUPDATE=... -DSOURCE_DIR=... -DTS=... -P lupdate.cmake
set(folders app settings link control phonebook calls params download net sharing frame metrics server ui res tools programs)
set(paths "")
foreach(f IN LISTS folders)
  list(APPEND paths ${SOURCE_DIR}/${f})
endforeach()
execute_process(
  COMMAND ${LUPDATE} -silent -locations none -source-language de -target-language en
          -tr-function-alias QT_TRANSLATE_NOOP+=Tr -extensions cpp,h ${paths} -ts ${TS}
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "lupdate failed: ${rc}")
endif()
