# Run by `cmake --install`: writes the desktop entry DESKTOP_SOURCE into the prefix, through
# DESKTOP_BUILD. Under /usr or /usr/local, whose bin is on every session's PATH, it starts `kanvela`;
# under any other prefix (~/.local) the program by its absolute path, as a new bin directory reaches
# the session's PATH only at the next login.
set(exec kanvela)
if(NOT CMAKE_INSTALL_PREFIX MATCHES "^/usr(/local)?/*$")
  set(exec "${CMAKE_INSTALL_PREFIX}/bin/kanvela")
  # Exec's own quoting: a literal % is doubled; a path with a character that the launcher's command
  # line reserves is quoted, with " ` $ and \ inside the quotes escaped.
  string(REPLACE "%" "%%" exec "${exec}")
  if(exec MATCHES "[ \t\"'\\\\><~|&;$*?#()`]")
    string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" exec "${exec}")
    set(exec "\"${exec}\"")
  endif()
  # Then the escape of every string value in the file, which a reader undoes first.
  string(REPLACE "\\" "\\\\" exec "${exec}")
endif()
file(READ "${DESKTOP_SOURCE}" entry)
string(REPLACE "\nExec=kanvela " "\nExec=${exec} " entry "${entry}")
file(WRITE "${DESKTOP_BUILD}" "${entry}")
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications" TYPE FILE
  FILES "${DESKTOP_BUILD}" RENAME kanvela.desktop)
