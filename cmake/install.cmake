# A desktop install: the program, its resources, a menu entry and an icon.
install(TARGETS numbolo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${NUMBOLO_RES_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/numbolo)
install(FILES ${CMAKE_SOURCE_DIR}/assets/icon/numbolo.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/assets/icon/numbolo.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
