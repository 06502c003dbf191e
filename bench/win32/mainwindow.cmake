# The main window on the largest collection, and start-up against notepad.exe.
add_executable(bench_mainwindow ${CMAKE_CURRENT_LIST_DIR}/bench_mainwindow.cpp ${CMAKE_SOURCE_DIR}/jotterwk/res/jotterwk.rc)
target_link_libraries(bench_mainwindow PRIVATE jotterwk_win psapi)
add_executable(bench_startup ${CMAKE_CURRENT_LIST_DIR}/bench_startup.cpp)
target_link_libraries(bench_startup PRIVATE common_win32 psapi)
# The start-up's floor: a bare window with the same libraries, manifest and icon.
add_executable(bench_bare_window WIN32 ${CMAKE_CURRENT_LIST_DIR}/bench_bare_window.cpp
                                       ${CMAKE_CURRENT_LIST_DIR}/bench_bare_window.rc)
target_link_libraries(bench_bare_window PRIVATE comctl32 shell32)
