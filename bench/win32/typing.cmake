# Typing into a large note against a small one in the real main window.
add_executable(bench_typing ${CMAKE_CURRENT_LIST_DIR}/bench_typing.cpp ${CMAKE_SOURCE_DIR}/jotterwk/res/jotterwk.rc)
target_link_libraries(bench_typing PRIVATE jotterwk_win)
