# The help viewer integration reaches a running viewer through a local socket.
find_package(Qt6 REQUIRED COMPONENTS Network)
target_link_libraries(${target} PUBLIC Qt6::Network)
