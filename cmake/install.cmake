# A desktop install: the program, its resources, a menu entry, an icon and the software-centre
# entry with screenshots of the game.
set(NUMBOLO_DESKTOP_DIR ${CMAKE_SOURCE_DIR}/assets/desktop)
set(NUMBOLO_SCREENSHOT_DIR ${CMAKE_BINARY_DIR}/screenshots)
file(MAKE_DIRECTORY ${NUMBOLO_SCREENSHOT_DIR})
set(NUMBOLO_SCREENSHOTS ${NUMBOLO_SCREENSHOT_DIR}/screenshot-title.png
    ${NUMBOLO_SCREENSHOT_DIR}/screenshot-menu.png ${NUMBOLO_SCREENSHOT_DIR}/screenshot-counting.png)
# Made by the game itself, headless, from a fresh save folder.
add_custom_command(
    OUTPUT ${NUMBOLO_SCREENSHOTS}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${NUMBOLO_SCREENSHOT_DIR}/save
    COMMAND ${CMAKE_COMMAND} -E make_directory ${NUMBOLO_SCREENSHOT_DIR}/save
    COMMAND ${CMAKE_COMMAND} -E env NUMBOLO_DATA_DIR=${NUMBOLO_SCREENSHOT_DIR}/save
            SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy $<TARGET_FILE:playscript>
            ${NUMBOLO_DESKTOP_DIR}/screenshots.play
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${NUMBOLO_SCREENSHOT_DIR}/save
    WORKING_DIRECTORY ${NUMBOLO_SCREENSHOT_DIR}
    DEPENDS playscript ${NUMBOLO_DESKTOP_DIR}/screenshots.play
    COMMENT "Screenshots for the software-centre entry")
add_custom_target(numbolo_screenshots ALL DEPENDS ${NUMBOLO_SCREENSHOTS})

install(TARGETS numbolo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${NUMBOLO_RES_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/numbolo)
install(FILES ${NUMBOLO_DESKTOP_DIR}/org.numbolo.Numbolo.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${NUMBOLO_DESKTOP_DIR}/org.numbolo.Numbolo.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${NUMBOLO_SCREENSHOTS} DESTINATION ${CMAKE_INSTALL_DATADIR}/numbolo/screenshots)
install(FILES ${NUMBOLO_DESKTOP_DIR}/numbolo.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
