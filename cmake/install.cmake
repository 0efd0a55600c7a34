# What `cmake --install` lays out, every path relative to the install prefix:
#
#   lib/kv-pellix-engine/          the program's folder: the program with its
#                                  pictures (Image/), quelmar.rcc and the style
#                                  sheet, the three device libraries and both
#                                  firmware updater builds, which the program
#                                  finds beside itself
#   bin/kv-pellix-engine           a link to the program
#   lib/udev/rules.d/              the device-access rule
#   share/applications/            the desktop entry
#   share/icons/hicolor/scalable/apps/   its icon
set(KV_INSTALL_APPDIR lib/kv-pellix-engine)

install(TARGETS kv_pellix_engine RUNTIME DESTINATION ${KV_INSTALL_APPDIR})
foreach(library TARSISSRE Moravel_Wired IfVantyx)
  if(TARGET ${library})
    install(TARGETS ${library} LIBRARY DESTINATION ${KV_INSTALL_APPDIR})
  endif()
endforeach()
foreach(updater FlashMate FlashMateOlder)
  if(TARGET ${updater})
    install(TARGETS ${updater} RUNTIME DESTINATION ${KV_INSTALL_APPDIR})
  endif()
endforeach()

if(TARGET kv_resources)
  install(FILES ${CMAKE_BINARY_DIR}/bin/quelmar.rcc ${CMAKE_BINARY_DIR}/bin/quel_qss.qss
          DESTINATION ${KV_INSTALL_APPDIR})
  install(DIRECTORY ${CMAKE_BINARY_DIR}/bin/Image DESTINATION ${KV_INSTALL_APPDIR})
  install(FILES ${CMAKE_SOURCE_DIR}/resources/art/Image/QVN.ico.svg
          DESTINATION share/icons/hicolor/scalable/apps RENAME kv-pellix-engine.svg)
endif()

# The program reads its files from the folder of its real path, so the link on
# the search path serves as well as the program itself.
install(CODE "
  set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/kv-pellix-engine\")
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
  file(REMOVE \"\${link}\")
  file(CREATE_LINK ../${KV_INSTALL_APPDIR}/kv-pellix-engine \"\${link}\" SYMBOLIC)
  message(STATUS \"Installing: \${link}\")
")

install(FILES ${CMAKE_SOURCE_DIR}/packaging/60-kv-pellix.rules DESTINATION lib/udev/rules.d)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/kv-pellix-engine.desktop DESTINATION share/applications)
