# The English translation: rozadediz_en.ts (German is the source language) compiled with lrelease
# at build time and embedded in the core as :/translations/rozadediz_en.qm.
find_program(VELIN_LRELEASE lrelease HINTS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS} /usr/lib/qt6/bin
             DOC "Qt's lrelease (Debian: qt6-l10n-tools)")
find_program(VELIN_LUPDATE lupdate HINTS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS} /usr/lib/qt6/bin
             DOC "Qt's lupdate (Debian: qt6-l10n-tools)")
if(NOT VELIN_LRELEASE)
  message(FATAL_ERROR "lrelease not found: install qt6-l10n-tools (scripts/bootstrap)")
endif()
set(VELIN_TS ${CMAKE_CURRENT_SOURCE_DIR}/res/translations/rozadediz_en.ts)
set(VELIN_QM_DIR ${CMAKE_BINARY_DIR}/translations)
set(VELIN_QM ${VELIN_QM_DIR}/rozadediz_en.qm)
file(WRITE ${VELIN_QM_DIR}/velin_translations.qrc.in
     "<RCC><qresource prefix=\"/translations\"><file>rozadediz_en.qm</file></qresource></RCC>\n")
configure_file(${VELIN_QM_DIR}/velin_translations.qrc.in ${VELIN_QM_DIR}/velin_translations.qrc COPYONLY)
add_custom_command(OUTPUT ${VELIN_QM}
  COMMAND ${VELIN_LRELEASE} -silent ${VELIN_TS} -qm ${VELIN_QM}
  DEPENDS ${VELIN_TS} VERBATIM)
add_custom_command(OUTPUT ${VELIN_QM_DIR}/qrc_velin_translations.cpp
  COMMAND Qt6::rcc --name velin_translations -o ${VELIN_QM_DIR}/qrc_velin_translations.cpp
          ${VELIN_QM_DIR}/velin_translations.qrc
  DEPENDS ${VELIN_QM} ${VELIN_QM_DIR}/velin_translations.qrc WORKING_DIRECTORY ${VELIN_QM_DIR} VERBATIM)
set_source_files_properties(${VELIN_QM_DIR}/qrc_velin_translations.cpp PROPERTIES SKIP_AUTOGEN ON)
set(VELIN_TRANSLATION_SOURCES ${VELIN_QM_DIR}/qrc_velin_translations.cpp)
# Refreshes the .ts from the sources (new texts come in unfinished, vanished ones are marked).
if(VELIN_LUPDATE)
  add_custom_target(update_translations
    COMMAND ${CMAKE_COMMAND} -DLUPDATE=${VELIN_LUPDATE} -DSOURCE_DIR=${CMAKE_CURRENT_SOURCE_DIR} -DTS=${VELIN_TS}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/res/translations/lupdate.cmake VERBATIM)
endif()
