# Cross-building the core and veltrix-replay for 64-bit Windows with Debian's mingw-w64 g++.
# The posix thread model, because --sweep runs on std::jthread; the win32 model has none.
# Linked statically (libstdc++, libgcc, winpthreads), so the .exe runs without DLLs beside it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VELTRIX_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_CXX_COMPILER ${VELTRIX_MINGW_TRIPLET}-g++-posix)

set(CMAKE_FIND_ROOT_PATH /usr/${VELTRIX_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Boost.Math is headers only and the same on every target: the analysis library borrows the
# host's (libboost-math-dev), which the root path above would hide.
set(VELTRIX_HOST_BOOST_HEADERS /usr/include/boost)
