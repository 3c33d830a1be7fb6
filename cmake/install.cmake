# SPDX-License-Identifier: GPL-3.0-or-later
# A desktop install: the program, its resources, a menu entry, icons, a manual page, the licence
# and copyright files, and the software-centre entry with screenshots of the game.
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

# The software-centre entry. Its screenshots must be given as web addresses: a publisher names
# where they are served with -DNUMBOLO_SCREENSHOT_URL=https://...; without one the entry lists
# no screenshots rather than an address nobody serves. The pictures themselves are installed.
set(NUMBOLO_SCREENSHOT_URL "" CACHE STRING "Web folder that serves the installed screenshots")
function(numbolo_metainfo out url)
    file(READ ${NUMBOLO_DESKTOP_DIR}/org.numbolo.Numbolo.metainfo.xml.in text)
    if(url STREQUAL "")
        string(REGEX REPLACE "  <screenshots>.*</screenshots>\n" "" text "${text}")
    else()
        string(REPLACE "@NUMBOLO_SCREENSHOT_URL@" "${url}" text "${text}")
    endif()
    file(CONFIGURE OUTPUT ${out} CONTENT "${text}" @ONLY)
endfunction()
set(NUMBOLO_METAINFO ${CMAKE_BINARY_DIR}/desktop/org.numbolo.Numbolo.metainfo.xml)
numbolo_metainfo(${NUMBOLO_METAINFO} "${NUMBOLO_SCREENSHOT_URL}")
# The form with screenshots is validated too, with a documentation address (RFC 2606).
numbolo_metainfo(${CMAKE_BINARY_DIR}/desktop/with-screenshots/org.numbolo.Numbolo.metainfo.xml
                 "https://example.org/numbolo/screenshots")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${NUMBOLO_DESKTOP_DIR}/org.numbolo.Numbolo.metainfo.xml.in)

install(TARGETS numbolo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${NUMBOLO_RES_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/numbolo
        PATTERN ComicNeue-Bold.otf EXCLUDE)
# The font: a link to the system's own file (fonts-comic-neue), else the copy. The link is
# relative when the install shares the font's tree (a package for /usr), else absolute.
if(NUMBOLO_SYSTEM_FONT)
    install(CODE "
        set(fonts \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/numbolo/fonts\")
        set(target ${NUMBOLO_SYSTEM_FONT})
        if(target MATCHES \"^\${CMAKE_INSTALL_PREFIX}/\")
            file(RELATIVE_PATH target \"\${fonts}\" \"\${target}\")
        endif()
        file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${fonts}\")
        message(STATUS \"Linking: \$ENV{DESTDIR}\${fonts}/ComicNeue-Bold.otf -> \${target}\")
        file(CREATE_LINK \"\${target}\" \"\$ENV{DESTDIR}\${fonts}/ComicNeue-Bold.otf\" SYMBOLIC)")
else()
    install(FILES ${NUMBOLO_RES_DIR}/fonts/ComicNeue-Bold.otf
            DESTINATION ${CMAKE_INSTALL_DATADIR}/numbolo/fonts)
endif()
install(FILES ${NUMBOLO_DESKTOP_DIR}/org.numbolo.Numbolo.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${NUMBOLO_METAINFO}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${NUMBOLO_SCREENSHOTS} DESTINATION ${CMAKE_INSTALL_DATADIR}/numbolo/screenshots)
install(FILES ${NUMBOLO_DESKTOP_DIR}/numbolo.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size ${NUMBOLO_ICON_SIZES})
    install(FILES ${NUMBOLO_ICON_DIR}/${size}x${size}/numbolo.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${NUMBOLO_DESKTOP_DIR}/numbolo.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/COPYRIGHT
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
