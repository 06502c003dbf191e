# CopyFiles against plain CopyFileA on the same files: build/win/bench_setup_copy.exe.
add_executable(bench_setup_copy ${CMAKE_CURRENT_LIST_DIR}/bench_setup_copy.cpp)
target_link_libraries(bench_setup_copy PRIVATE setup_win psapi)
