# The main window on the largest collection, and start-up against notepad.exe.
add_executable(bench_mainwindow ${CMAKE_CURRENT_LIST_DIR}/bench_mainwindow.cpp ${CMAKE_SOURCE_DIR}/jotterwk/res/jotterwk.rc)
target_link_libraries(bench_mainwindow PRIVATE jotterwk_win psapi)
add_executable(bench_startup ${CMAKE_CURRENT_LIST_DIR}/bench_startup.cpp)
target_link_libraries(bench_startup PRIVATE common_win32 psapi)
