# Desktop integration, included by the top-level CMakeLists.txt: the menu entry, its icon and the
# shared files that seed a user's program directory (~/.local/share/rozadediz) on first start.

install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/res/rozadediz.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/res/icons/rozadediz.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps)
install(DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/res/share/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/rozadediz)

# The operator's guide, when the source tree has one at install time.
install(CODE "
  if(EXISTS \"${CMAKE_CURRENT_SOURCE_DIR}/res/help\")
    file(INSTALL \"${CMAKE_CURRENT_SOURCE_DIR}/res/help\"
         DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/rozadediz\")
  endif()
")
