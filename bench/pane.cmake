# The log pane against QPlainTextEdit: append speed, memory per line, RTF save.
add_executable(pane-bench pane_bench.cpp)
target_link_libraries(pane-bench PRIVATE orvane_logpane)
